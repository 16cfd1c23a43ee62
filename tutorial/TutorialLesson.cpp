/*
 * Turns a board into what a tutorial hand plays: the level's record is overlaid with the current
 * tiles, the solver answers it, and the first move becomes key frames in world positions.
 * TutorialScript writes these into the Tutorial on its own object, which plays them in a loop.
 * Either of the two can hide that object, which also ends the lesson's listening. The scan for the
 * first booster level stands apart and reads level files, not the loaded board.
 */
#include "tutorial/TutorialLesson.h"

#include <limits>
#include <vector>

#include "core/GameManager.h"
#include "core/model/LevelChoice.h"
#include "core/model/Constants.h"
#include "core/model/CoreManager.h"
#include "core/model/Level.h"
#include "core/model/LevelManager.h"
#include "core/model/LevelNames.h"
#include "core/model/Tile.h"
#include "core/solver/Solver.h"
#include "engine/Resources.h"
#include "tutorial/Tutorial.h"

// Works on a copy, so the level's own record keeps its tiles; a level without one starts from a
// default record. NextSlideHint also compares the result's GridPos to notice a slide.
LevelData boardAsItStands(const Level& level, const Board& board) {
  LevelData record = level.DataLevel ? *level.DataLevel : LevelData{};
  board.writeTo(record);
  return record;
}

// A rest is a key frame whose two ends are equal. None is removed at its end, so Tutorial repeats
// all three; both times must be above 0, since it divides by them.
std::vector<Tutorial::KeyFrame> slideStroke(eng::Vec3 from, eng::Vec3 to, float holdSeconds, float glideSeconds) {
  return {{from, from, holdSeconds, false, {}, false},
          {from, to, glideSeconds, false, {}, false},
          {to, to, holdSeconds, false, {}, false}};
}

std::optional<TeachingMove> findTeachingMove(const Level& level, const Board& onBoard,
                                             std::span<const TileFlags> flagsById, std::size_t maxStates) {
  if (!level.DataLevel) return std::nullopt;
  const LevelData board = boardAsItStands(level, onBoard);
  SolverLimits limits;
  limits.maxStates = maxStates;
  limits.maxSeconds = std::numeric_limits<double>::infinity();
  const SolveResult answer = solveLevel(board, flagsById, limits, &board.Solution);
  // Solved with no moves means the board needs no slide, and front() on an empty list would be
  // undefined.
  if (answer.status != SolveStatus::Solved || answer.moves.empty()) return std::nullopt;
  const SolveMove& m = answer.moves.front();
  return TeachingMove{m.fromX, m.fromY, m.toX, m.toY};
}

// Asked afresh at every scene build, never remembered: another assets folder has other levels,
// and reading the few files before the first booster costs far less than the scene's own build.
std::optional<std::pair<std::string, int>> firstBoosterLevel() {
  if (!LevelManager::Instance || !CoreManager::Instance) return std::nullopt;
  const std::vector<TileFlags> flags = CoreManager::Instance->CatalogueFlags();
  for (const std::string& pack : Constants::Difficulty) {
    const int count = LevelManager::Instance->LevelsOf(pack);
    for (int n = 1; n <= count; ++n) {
      const auto text = eng::Resources::loadText(levelResourcePath(pack, n));
      if (!text) continue;
      const LevelFileRead read = readLevelFile(*text, flags);
      if (!read.level) continue;
      for (int id : read.level->GridPos) {
        // The id indexes flags, so zero, negative and too large ids are dropped first: with 40
        // entries, 1 to 39 pass.
        if (id <= 0 || static_cast<std::size_t>(id) >= flags.size()) continue;
        const TileFlags& f = flags[static_cast<std::size_t>(id)];
        if (f.isAccelero && !f.isStart) return std::make_pair(pack, n);
      }
    }
  }
  return std::nullopt;
}

void TutorialScript::start() {
  // A designer's test play gets no lesson, whatever level the menus chose last; the hand itself
  // still serves the next-slide hint there, so the lesson is stopped here and not in the hand.
  if (LevelChoice::selected().isTestPlay()) {
    gameObject().setActive(false);
    return;
  }
  GameManager* gm = GameManager::instance;
  auto* tutorial = gameObject().getComponent<Tutorial>();
  if (!gm || !tutorial || !gm->tilesHolder) return;
  const eng::Vec3 holder = gm->tilesHolder->worldPosition();
  // One cell is one world unit: with the holder at (-2, -2, 0), cell (3, 1) lies at (1, -1, 0).
  auto cellWorld = [&](int x, int y) { return holder + eng::Vec3{static_cast<float>(x), static_cast<float>(y), 0}; };
  std::vector<Tutorial::KeyFrame> frames;
  if (showBooster) {
    for (int x = 0; x < gm->GridSize && frames.empty(); ++x)
      for (int y = 0; y < gm->GridSize && frames.empty(); ++y) {
        const Tile* t = gm->TilesGrid.at(x, y) ? gm->TilesGrid.at(x, y)->getComponent<Tile>() : nullptr;
        if (t && t->isAccelero)
          frames.push_back({cellWorld(x, y) + eng::Vec3{0, -0.35f, 0},
                            cellWorld(x, y) + eng::Vec3{0, 0.35f, 0},
                            glideSeconds,
                            false,
                            {},
                            false});
      }
  }
  const std::vector<TileFlags> flags =
      CoreManager::Instance ? CoreManager::Instance->CatalogueFlags() : std::vector<TileFlags>{};
  // Added after the booster glide if there is one: with the default times the loop is then 0.9 +
  // 0.35 + 0.9 + 0.35, about 2.5 seconds.
  if (auto move = findTeachingMove(gm->currentLevel, gm->board, flags, searchStates)) {
    for (const Tutorial::KeyFrame& k :
         slideStroke(cellWorld(move->fromX, move->fromY), cellWorld(move->toX, move->toY), holdSeconds, glideSeconds))
      frames.push_back(k);
  }
  if (frames.empty()) {
    gameObject().setActive(false);
    return;
  }
  tutorial->frames = std::move(frames);
  gameObject().setWorldPosition(tutorial->frames.front().from);
  // An object already hidden, as Tutorial's start does on another level, gets no listener, because
  // only hiding or destroying the object removes it.
  if (gameObject().activeInHierarchy() && !listening_) {
    GameManager::OnTileMove.add(this, &TutorialScript::endAtFirstMove);
    listening_ = true;
  }
}

void TutorialScript::endAtFirstMove() { gameObject().setActive(false); }

// The board's move event is class-wide and outlives the scene: the listener goes with the hand.
void TutorialScript::stopListening() {
  // Hiding and destroying both come here; the flag makes the second call do nothing.
  if (!listening_) return;
  GameManager::OnTileMove.remove(this, &TutorialScript::endAtFirstMove);
  listening_ = false;
}

void TutorialScript::onDisable() { stopListening(); }

void TutorialScript::onDestroy() { stopListening(); }

void TutorialHint::lateUpdate() {
  if (tutorial && label) label->setActive(tutorial->activeSelf());
}
