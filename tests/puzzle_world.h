// The puzzle scene on the headless backend, for the board and tutorial tests: the real "main"
// scene builder, the real tile catalogue, and level files written by the test into a temporary
// assets folder (or the shipped assets). Pointer helpers press on board cells in screen pixels,
// so every test takes the player's road: platform input, the pointer facade, the drag step.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/LevelChoice.h"
#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "core/HintsTracker.h"
#include "core/model/CoreManager.h"
#include "core/model/LevelNames.h"
#include "core/model/Tile.h"
#include "core/rules/LevelData.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "core/input/InputManager.h"
#include "platform/headless/HeadlessBackend.h"
#include "engine/transitions/SlideMaster.h"

namespace puzzle {

// Catalogue ids used by the fixtures (assets/tiles.json order).
enum Id : int {
  kEmpty = 0,
  kVertical = 1,
  kHorizontal = 2,
  kCornerTopLeft = 3,
  kCornerTopRight = 4,
  kCornerBottomLeft = 5,
  kCornerBottomRight = 6,
  kStartDown = 7,
  kStartLeft = 8,
  kStartRight = 9,
  kFinishUp = 11,
  kFinishDown = 12,
  kFinishLeft = 13,
  kFinishRight = 14,
  kStone = 27,
  kCrate = 28,
};

inline std::string shippedAssets() { return PELLWAY_SOURCE_ASSETS; }

// A board written row by row from the top, as it looks on screen: rows[0] is y = N - 1.
inline LevelData boardFromRows(const std::vector<std::vector<int>>& rows, int optimumMoves = 1,
                               std::vector<int> solution = {}) {
  const int n = static_cast<int>(rows.size());
  LevelData d(n);
  for (int row = 0; row < n; ++row) {
    const int y = n - 1 - row;
    for (int x = 0; x < n; ++x)
      d.GridPos[static_cast<std::size_t>(x * n + y)] = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
  }
  d.optimumMoves = optimumMoves;
  d.Solution = std::move(solution);
  return d;
}

class PuzzleWorld {
 public:
  // levels: the "test" pack's files by number; when empty, the shipped assets are used instead.
  explicit PuzzleWorld(const std::map<int, LevelData>& levels, const std::string& pack = "test", int level = 1,
                       int width = 360, int height = 640) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("pellway-puzzle-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "user");
    plat::BackendConfig config;
    config.width = width;
    config.height = height;
    config.userDir = (dir_ / "user").string();
    if (levels.empty()) {
      config.dataDir = shippedAssets();
    } else {
      std::filesystem::create_directories(dir_ / "assets" / "Levels" / pack);
      std::filesystem::copy_file(shippedAssets() + "/tiles.json", dir_ / "assets" / "tiles.json");
      for (const auto& [n, data] : levels) {
        std::ofstream out(dir_ / "assets" / "Levels" / pack / levelFileName(pack, n));
        out << toJson(data);
      }
      config.dataDir = (dir_ / "assets").string();
    }
    InputManager::IsFaking = false;
    SlideMaster::slideInProgress = false;
    backend_ = plat::makeHeadlessBackend(config);
    world_ = std::make_unique<eng::World>(backend_->platform());
    registerAllScenes(*world_);
    // A bare start-up scene: only the puzzle's own run-long managers, then straight to the board.
    world_->registerScene("puzzle_boot", 100, [] { createCoreManagers(); });
    world_->loadSceneNow("puzzle_boot");
    world_->runFrame();  // the managers start here, as they do in the start-up scene
    LevelChoice::selectPack(pack);
    LevelChoice::selectNumber(level);
    world_->loadSceneNow("main");
  }
  ~PuzzleWorld() {
    world_.reset();
    backend_.reset();
    InputManager::IsFaking = false;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PuzzleWorld(const PuzzleWorld&) = delete;
  PuzzleWorld& operator=(const PuzzleWorld&) = delete;

  eng::World& world() { return *world_; }
  plat::HeadlessBackend& backend() { return *backend_; }
  GameManager& gm() { return *GameManager::instance; }

  void frame(int count = 1) {
    for (int i = 0; i < count; ++i) world_->runFrame();
  }
  // Runs frames until the begin wave is over (the board takes input from then on).
  int skipBeginAnimation(int limit = 200) {
    int frames = 0;
    frame();  // the scene's start() calls and the first wave step
    ++frames;
    while (GameManager::instance && GameManager::instance->levelBeginAnim && frames < limit) {
      frame();
      ++frames;
    }
    return frames;
  }

  // Screen pixels of a board cell's centre.
  eng::Vec3 cellPixels(float x, float y) {
    eng::GameObject* holder = gm().tilesHolder;
    return eng::Camera::main()->worldToScreenPoint(holder->localToWorld({x, y, 0}));
  }
  eng::Vec3 cellWorld(float x, float y) { return gm().tilesHolder->localToWorld({x, y, 0}); }

  void press(const eng::Vec3& p) { backend_->pointerPress(p.x, p.y); }
  void moveTo(const eng::Vec3& p) { backend_->pointerMove(p.x, p.y); }
  void release() { backend_->pointerRelease(); }

  // A whole slide of the tile in cell (x, y) by one cell, with the pointer, until it has arrived.
  void slide(int x, int y, int dx, int dy) {
    const eng::Vec3 a = cellPixels(static_cast<float>(x), static_cast<float>(y));
    const eng::Vec3 b = cellPixels(static_cast<float>(x + dx), static_cast<float>(y + dy));
    press(a);
    frame();
    moveTo(b);
    frame();  // aims
    frame();  // starts
    for (int i = 0; i < 120 && (gm().slide.tileAnim || gm().slide.movetileDelay); ++i) frame();
    release();
    frame();
  }

  eng::GameObject* tileAt(int x, int y) { return gm().TilesGrid.at(x, y); }
  int idAt(int x, int y) { return gm().board.at(x, y); }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<plat::HeadlessBackend> backend_;
  std::unique_ptr<eng::World> world_;
};

// Counts raisings of a game event for as long as it lives.
class EventCounter {
 public:
  explicit EventCounter(GameManager::GameEvent& e) : event_(&e) {
    event_->add(this, 1, [this] { ++count; });
  }
  ~EventCounter() { event_->remove(this, 1); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;
  int count = 0;

 private:
  GameManager::GameEvent* event_;
};

}  // namespace puzzle
