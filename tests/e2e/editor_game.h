// The editor scene for the end-to-end tests: opened the way --start-scene does, with the editor's
// place and the user folder's files set up first, and played through the script road.
#pragma once
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/model/Tile.h"
#include "editor/LevelEditor.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Ui.h"
#include "tests/e2e/headless_game.h"
#include "ui/OneTimeFadeIn.h"

namespace e2e {

inline const TileCatalogueFlags& catalogue() {
  static const TileCatalogueFlags c = *loadTileCatalogue(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  return c;
}
inline int idOf(const std::string& name) { return catalogue().idOf(name); }

// The editor scene opened the way --start-scene does, with the given editor place in the prefs.
class Editor {
 public:
  explicit Editor(const std::string& tag, const std::string& pack = "", int level = 0,
                  const std::vector<std::pair<std::string, std::string>>& files = {}, int width = 540, int height = 960,
                  const std::string& language = "English")
      : game_(e2e::HeadlessGameOptions(tag).startIn("editor").screen(width, height).device(language)) {
    if (!pack.empty()) eng::Prefs::setString("LastEditDifficulty", pack);
    if (level > 0) eng::Prefs::setInt("LastEditedLevel" + (pack.empty() ? std::string("easy") : pack), level);
    for (const auto& [name, text] : files) eng::Resources::writeDataFile(name, text);
    // The privacy question was answered on an earlier start; its pop-up would sit over the board.
    eng::Prefs::setInt("gdprfirst", 0);
    eng::Prefs::setInt("gdprconsent", 0);
    game_.world().sceneLoaded.add(this, 1, [this](const std::string& scene, int) {
      if (scene == "editor") ++loads;
    });
    game_.start();
    // The run's first screen comes up from behind a fade that takes the presses until it is gone.
    ready_ =
        game_.settleIn("editor") && game_.runUntil([this] { return editor() != nullptr; }, 10) &&
        game_.runUntil(
            [] { return !OneTimeFadeIn::Instance || !OneTimeFadeIn::Instance->gameObject().activeInHierarchy(); }, 120);
    game_.frames(2);
  }
  ~Editor() { game_.world().sceneLoaded.remove(this, 1); }

  bool ready() const { return ready_; }
  e2e::HeadlessGame& game() { return game_; }
  LevelEditor* editor() { return game_.world().findObjectOfType<LevelEditor>(); }
  ::testing::AssertionResult play(const std::string& script) { return game_.play(script); }
  eng::UiButton* button(const std::string& name) {
    eng::GameObject* o = game_.shown(name);
    return o ? o->getComponent<eng::UiButton>() : nullptr;
  }
  std::string text(eng::UiText* t) { return t ? t->text() : std::string("<none>"); }
  int idAt(int x, int y) { return editor()->board.at(x, y); }
  Tile* tileAt(int x, int y) {
    eng::GameObject* o = editor()->LevelGrid.at(x, y);
    return o ? o->getComponent<Tile>() : nullptr;
  }
  std::string dataDir() { return eng::Resources::dataPath(); }
  // Builds the example pipe: start (0, 4), a pipe (0, 3), finish (0, 2), by taps and palette clicks.
  ::testing::AssertionResult buildExamplePipe() {
    return play("tap-cell 0 4\nclick Tile" + std::to_string(idOf("StartDown")) + "\ntap-cell 0 3\nclick Tile" +
                std::to_string(idOf("PipeVertical")) + "\ntap-cell 0 2\nclick Tile" + std::to_string(idOf("FinishUp")) +
                "\nwait 1\n");
  }
  // The script lines that put catalogue entry `name` in cell (x, y).
  static std::string place(const std::string& name, int x, int y) {
    return "tap-cell " + std::to_string(x) + " " + std::to_string(y) + "\nclick Tile" + std::to_string(idOf(name)) +
           "\n";
  }
  // The screen pixel of the centre of board cell (x, y).
  eng::Vec3 cellOnScreen(float x, float y) {
    eng::Camera* camera = eng::Camera::main();
    return camera->worldToScreenPoint(editor()->tilesHolder->localToWorld(eng::Vec3{x, y, 0}));
  }
  // Runs frames until the optimum's proof has ended; false after maxFrames.
  // The proof runs on its own thread, so frames alone say nothing about how long it has had: a
  // headless frame takes well under a millisecond. Frames run until it ends or maxSeconds pass.
  bool proofEnded(double maxSeconds = 60) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while (editor()->proofState == LevelEditor::ProofState::Running) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game_.frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  int loads = 0;

 private:
  e2e::HeadlessGame game_;
  bool ready_ = false;
};

}  // namespace e2e
