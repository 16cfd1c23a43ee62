// The board controller's rules, in the order a frame runs them. Positions of tiles are local
// positions under the tile holder (one unit per cell); pointer positions are screen pixels.
#include "core/GameManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/AnimatedSolve.h"
#include "core/HintsTracker.h"
#include "core/model/LevelChoice.h"
#include "core/model/Constants.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/model/LevelManager.h"
#include "core/model/Tile.h"
#include "core/rules/SlideRules.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "core/input/InputManager.h"
#include "platform/AsciiCase.h"
#include "engine/transitions/SlideMaster.h"
#include "core/model/WinRecord.h"

namespace {

// Where a test play's way out (win screen, menu) leads: the editor it came from.
constexpr const char* kTestPlayReturnScene = "editor";

Tile* tileOf(eng::GameObject* object) { return object ? object->getComponent<Tile>() : nullptr; }

int levelsOf(const std::string& difficulty) {
  return LevelManager::Instance ? LevelManager::Instance->LevelsOf(plat::asciiLower(difficulty)) : 0;
}

}  // namespace

// ---------------------------------------------------------------- life

void GameManager::awake() {
  if (instance != nullptr && instance != this && !instance->gameObject().destroyed()) {
    eng::destroyImmediate(&gameObject());
    return;
  }
  instance = this;
}

void GameManager::onDestroy() {
  if (resizeSubscribed_ && eng::World::exists())
    eng::World::current().screenResized.remove(this, &GameManager::OnScreenResized);
  resizeSubscribed_ = false;
  if (instance == this) instance = nullptr;
}

void GameManager::FitCamera() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  float size = static_cast<float>(GridSize);
  const int w = eng::Screen::width();
  const int h = eng::Screen::height();
  if (w > 0 && static_cast<float>(h) / static_cast<float>(w) > 1.8f) size += 1;
  // A window narrower than a phone would cut the outer columns off: there the view grows until the
  // board and a sliver of its frame fit across. Screens up to 20:9 never reach this.
  if (w > 0)
    size = std::max(
        size, (0.5f * static_cast<float>(GridSize) + kBoardSideMargin) * static_cast<float>(h) / static_cast<float>(w));
  camera->orthographicSize = size;
}

void GameManager::OnScreenResized(int /*width*/, int /*height*/) {
  if (hasLevel) FitCamera();
}

void GameManager::start() {
  UI_PAUSE.releaseAll();
  slide.fitThreshold(eng::Screen::dpi());
  board.clearMoves();
  UpdateUndo();
  UpdateFastButton();
  ResumeTime();
  if (const LevelChoice chosen = LevelChoice::selected(); chosen.isTestPlay()) {
    // The editor's level, not the pack choice of the menus.
    Difficulty = chosen.pack;
    LevelNumber = chosen.number;
  } else {
    Difficulty = LevelChoice::selectedPack();
    LevelNumber = LevelChoice::selectedNumber();
  }
  LoadLevel();
  UpdateUI();
  if (!resizeSubscribed_) {
    eng::World::current().screenResized.add(this, &GameManager::OnScreenResized);
    resizeSubscribed_ = true;
  }
}

// ---------------------------------------------------------------- set-up

void GameManager::LoadLevel() {
  if (hasLevel) DestroyObjectArray(TilesGrid, -1, -1);
  currentLevel = Level{};
  board = Board{};
  hasLevel = true;
  // A test play reads the designer's file from the user folder, never the shipped level of that name.
  Level::Load(currentLevel, Difficulty, LevelNumber, LevelChoice::selected().isTestPlay());
  if (!currentLevel.DataLevel) {
    DDebug::Log("LEVEL NOT FOUND! #" + std::to_string(LevelNumber));
    return;
  }
  const LevelData& record = *currentLevel.DataLevel;
  const int n = record.LevelGrid;
  TilesGrid = Grid2D<eng::GameObject*>(n, nullptr);
  flight.layOut(n);
  GridSize = n;
  board.load(record);
  // A file whose list is not N x N would index past the working board; such a level stays empty.
  if (board.size() != n) {
    DDebug::LogError("Level grid does not match its size #" + std::to_string(LevelNumber));
    return;
  }

  board.setCatalogue(CoreManager::Instance ? CoreManager::Instance->CatalogueFlags() : std::vector<TileFlags>{});
  const int catalogueSize = static_cast<int>(board.flags().size());

  startTile = finish = farthestTile = nullptr;
  const eng::Vec3 holderWorld = tilesHolder ? tilesHolder->worldPosition() : eng::Vec3{};
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const auto fx = static_cast<float>(x);
      const auto fy = static_cast<float>(y);
      const int id = board.at(x, y);
      if (id == 0) continue;
      // Ids outside the catalogue come only from a damaged file; the cell is treated as empty.
      if (id < 0 || id >= catalogueSize) {
        board.set(x, y, 0);
        continue;
      }
      Tile::SpawnTile(board, TilesGrid, x, y, id, holderWorld + eng::Vec3{fx, fy, 0}, tilesHolder);
      eng::GameObject* placed = TilesGrid.at(x, y);
      Tile* t = tileOf(placed);
      if (t && t->IsStart()) {
        startTile = placed;
      } else if (t && t->IsFinish()) {
        finish = placed;
      }
      if (farthestTile == nullptr ||
          farthestTile->localPosition().x + farthestTile->localPosition().y < static_cast<float>(x + y)) {
        farthestTile = placed;
      }
    }
  }

  tilesPath.assign(static_cast<std::size_t>(n * n), nullptr);
  if (!tilesPath.empty()) tilesPath[0] = startTile;
  if (ballObject && startTile) ballObject->setLocalPosition(startTile->localPosition());
  if (background) background->setLocalScale({static_cast<float>(n), static_cast<float>(n), 1});
  FitCamera();
  if (tilesHolder) {
    const float shift = static_cast<float>(5 - GridSize) * 0.5f;
    tilesHolder->setLocalPosition(tilesHolder->localPosition() + eng::Vec3{shift, shift, 0});
  }
  const eng::Vec3 movedHolder = tilesHolder ? tilesHolder->worldPosition() : eng::Vec3{};

  if ((DEBUG || DEBUG_PATH) && DebugObject) {
    DebugGrid = Grid2D<eng::GameObject*>(n, nullptr);
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        eng::GameObject* marker = eng::instantiate(
            *DebugObject, movedHolder + eng::Vec3{static_cast<float>(x), static_cast<float>(y), 0}, tilesHolder);
        marker->setActive(false);
        DebugGrid.at(x, y) = marker;
      }
    }
  }

  solutionOverlay.build(record.Solution, GridSize, movedHolder, tilesHolder, catalogueSize);

  levelBeginAnim = true;
}

void GameManager::UpdateUI() {
  if (movesCountText) movesCountText->setText(std::to_string(movesCount));
  // The day's puzzle has no number to show: its scene heads it with its date and leaves this unset.
  if (levelCountText) levelCountText->setText(std::to_string(Choice().shownNumber()));
}

void GameManager::DestroyObjectArray(Grid2D<eng::GameObject*>& obj, int i, int j) {
  if (i == -1 || j == -1) i = static_cast<int>(std::sqrt(static_cast<double>(obj.cellCount())));
  const int limit = std::min(i, obj.size());
  for (int k = 0; k < limit; ++k) {
    for (int l = 0; l < limit; ++l) {
      if (obj.at(k, l) && !obj.at(k, l)->destroyed()) eng::destroy(obj.at(k, l));
      obj.at(k, l) = nullptr;
    }
  }
}

// ---------------------------------------------------------------- the per-frame step

void GameManager::update() {
  if (UI_PAUSE) return;
  // The begin wave, a slide and the ball are stepped here, and each can have a frame in which
  // nothing visible changes (the wave between two tiles): the window must not fall asleep in it.
  if (levelBeginAnim || slide.tileAnim || ballRun.ballAnim) eng::World::current().keepAwake();
  if (levelBeginAnim) {
    BeginAnimationStep();
    return;
  }
  EndAnimationDebugTrigger();
  BallStep();
  SlideAnimationStep();
  if (InputManager::GetMouseButton(0) && !ballRun.ballAnim && !slide.tileAnim && !levelEndAnim && !levelBeginAnim)
    DragStep();
  if (InputManager::GetMouseButtonUp(0)) slide.release();
  if (DEBUG) DebugMarkersStep();
}

void GameManager::DragStep() {
  const eng::Vec3 pointer = InputManager::mousePosition();
  eng::Camera* camera = eng::Camera::main();
  const eng::Vec3 world = camera ? camera->screenToWorldPoint(pointer) : pointer;
  slide.rayHit = eng::Physics2D::raycast({world.x, world.y});

  if (slide.isDrag && !slide.moved) {
    if (slide.inMove) {
      slide.commitAim(SpaceIsEmpty(slide.moveEndPosition));
      if (slide.tileAnim) OnTileMove();
    } else {
      slide.aimAt(pointer);
    }
  }

  if (slide.rayHit && solutionOverlay.solutionShown) solutionOverlay.hide();

  if (slide.rayHit) {
    eng::GameObject* hit = slide.rayHit.gameObject();
    Tile* t = tileOf(hit);
    if (t && t->movable && slide.canPress() && !InputManager::PressTakenByUi()) slide.press(hit, pointer);
  }
}

void GameManager::SlideAnimationStep() {
  const std::optional<TileSlide::Landing> landed = slide.step(eng::Time::deltaTime());
  if (!landed) return;
  if (board.slide(landed->fromX, landed->fromY, landed->toX, landed->toY)) {
    MoveTileObject(slide.moveTile, landed->fromX, landed->fromY, landed->toX, landed->toY);
    UpdatePath();
    slide.settle();
    ++movesCount;
    UpdateUI();
    UpdateUndo();
  } else {
    // A scripted move the rules refuse (onto a tile, a fixed tile) shows its slide and goes back.
    slide.goBack();
  }
  slide.finish();
}

void GameManager::DebugMarkersStep() {
  if (DebugGrid.empty()) return;
  for (int x = 0; x < DebugGrid.size(); ++x)
    for (int y = 0; y < DebugGrid.size(); ++y)
      if (eng::GameObject* m = DebugGrid.at(x, y)) m->setActive(board.inside(x, y) && board.at(x, y) != 0);
}

// ---------------------------------------------------------------- sliding

bool GameManager::SpaceIsEmpty(const eng::Vec3& positionToCheck) const {
  if (positionToCheck.x < 0) return false;
  if (!(positionToCheck.y < static_cast<float>(GridSize))) return false;
  if (!(positionToCheck.x < static_cast<float>(GridSize))) return false;
  if (positionToCheck.y < 0) return false;
  return board.isFree(eng::roundToInt(positionToCheck.x), eng::roundToInt(positionToCheck.y));
}

void GameManager::MoveTileObject(eng::GameObject* tile, int fromX, int fromY, int toX, int toY) {
  if (TilesGrid.inside(toX, toY)) TilesGrid.at(toX, toY) = tile;
  if (TilesGrid.inside(fromX, fromY)) TilesGrid.at(fromX, fromY) = nullptr;
}

bool GameManager::AcceptsSlide() const {
  return hasLevel && !UI_PAUSE && !ballRun.ballAnim && !slide.tileAnim && !levelEndAnim && !levelBeginAnim &&
         !slide.movetileDelay && !slide.isDrag;
}

eng::GameObject* GameManager::MovableTileAt(int x, int y) const {
  if (!TilesGrid.inside(x, y)) return nullptr;
  eng::GameObject* tile = TilesGrid.at(x, y);
  if (!tile || tile->destroyed()) return nullptr;
  const Tile* t = tileOf(tile);
  return t && t->movable ? tile : nullptr;
}

bool GameManager::KeyboardSlide(int x, int y, int dx, int dy) {
  eng::GameObject* tile = MovableTileAt(x, y);
  if (!tile || !AcceptsSlide()) return false;
  const eng::Vec3 target{static_cast<float>(x + dx), static_cast<float>(y + dy), 0};
  if (!SpaceIsEmpty(target)) return false;
  if (solutionOverlay.solutionShown) solutionOverlay.hide();
  // The same hand-over a drag makes once it has chosen its cell: the slide step does the rest.
  const float z = tile->localPosition().z;
  slide.start(tile, {static_cast<float>(x), static_cast<float>(y), z}, {target.x, target.y, z});
  OnTileMove();
  return true;
}

void GameManager::FakeMove(const eng::Vec3& moveStartPositionWorld, const eng::Vec3& moveEndPositionLocal) {
  const eng::RaycastHit2D hit = eng::Physics2D::raycast({moveStartPositionWorld.x, moveStartPositionWorld.y});
  if (!hit) return;
  eng::GameObject* tile = hit.gameObject();
  eng::engineLog(slide.dragTile ? slide.dragTile->name() : std::string("Null"));
  slide.newPosition = moveEndPositionLocal;
  const eng::Vec3 p = tile->localPosition();
  slide.start(tile, {static_cast<float>(eng::roundToInt(p.x)), static_cast<float>(eng::roundToInt(p.y)), p.z},
              moveEndPositionLocal);
  slide.isDrag = false;
  OnTileMove();
}

// ---------------------------------------------------------------- path and ball

void GameManager::UpdatePath() {
  if (DEBUG || DEBUG_PATH) {
    for (eng::GameObject* m : DebugGrid.cells)
      if (m) m->setActive(false);
  }
  pathCurrent = startTile;
  if (startTile == nullptr || board.empty()) return;
  const eng::Vec3 s = startTile->localPosition();
  const int sx = eng::roundToInt(s.x);
  const int sy = eng::roundToInt(s.y);
  if (!board.inside(sx, sy)) return;

  const TracedPath traced = board.traceFrom(sx, sy);
  int length = 1;
  for (std::size_t i = 1; i < traced.cells.size(); ++i) {
    const int cell = traced.cells[i];
    eng::GameObject* next = TilesGrid.cells[static_cast<std::size_t>(cell)];
    if (static_cast<std::size_t>(length) < tilesPath.size()) tilesPath[static_cast<std::size_t>(length)] = next;
    pathCurrent = next;
    if (DEBUG_PATH && !DebugGrid.empty()) {
      if (eng::GameObject* m = DebugGrid.cells[static_cast<std::size_t>(cell)]) m->setActive(true);
    }
    ++length;
  }
  if (!traced.complete) return;

  const auto pipeEnd = tilesPath.begin() + std::min<std::ptrdiff_t>(length, std::ssize(tilesPath));
  if (!ballRun.roll(std::vector<eng::GameObject*>(tilesPath.begin(), pipeEnd))) return;
  UpdateFastButton();
  UpdateUndo();
  OnBallRolling();
}

void GameManager::BallStep() {
  if (!ballRun.step(eng::Time::deltaTime(), ballObject, OnBallOnAcceleroTile)) return;
  OnBallFinish();
  OnLevelWin(LevelNumber, Difficulty);
  // The win's unlock is on disk now; its stars go with it, so a game killed in the flight does
  // not come back with the level won but starless.
  StoreWinResult();
  BeginEndAnimation();
}

void GameManager::FastForward() {
  if (ballRun.fastForward()) OnBallAccelero();
}

void GameManager::UpdateFastButton() {
  if (fastButton) fastButton->interactable = ballRun.ballAnim;
}

void GameManager::ShowWinScreen() {
  StoreWinResult();
  if (LevelNumber == levelsOf(Difficulty) && !LevelChoice::selected().isTestPlay())
    OnPackFinish(LevelNumber, Difficulty);
  UI_PAUSE.hold(this);
  if (winScreen) winScreen->setActive(true);
}

void GameManager::StoreWinResult() {
  earnedStars = recordWin(Choice(), currentLevel.DataLevel ? currentLevel.DataLevel->optimumMoves : 0, movesCount);
}

LevelChoice GameManager::Choice() const {
  return LevelChoice::played(Difficulty, LevelNumber, LevelChoice::selected().isTestPlay());
}

// ---------------------------------------------------------------- undo

void GameManager::Undo() {
  if (!board.moves().empty() && !UndoLocked()) {
    const std::optional<BoardMoves::Undone> undone = board.undo();
    lastMove = undone->move;
    if (undone->restored) {
      const auto& [fx, fy] = lastMove.from;
      const auto& [tx, ty] = lastMove.to;
      eng::GameObject* tile = TilesGrid.inside(tx, ty) ? TilesGrid.at(tx, ty) : nullptr;
      if (tile) tile->setLocalPosition({static_cast<float>(fx), static_cast<float>(fy), 0});
      MoveTileObject(tile, tx, ty, fx, fy);
    }
    --movesCount;
    UpdateUI();
  }
  UpdateUndo();
}

bool GameManager::UndoLocked() const {
  // Besides the rolling ball, a running slide and a finished pipe refuse too: taking a tile back
  // under a slide could put two tiles in one cell, and after the ball's run it would tear the
  // flying board apart.
  return ballRun.ballAnim || slide.tileAnim || levelEndAnim || ballRun.laid();
}

void GameManager::UpdateUndo() {
  // The button offers exactly what Undo() would do, so a refused press cannot light it again.
  if (undoButton) undoButton->interactable = !board.moves().empty() && !UndoLocked();
}

// ---------------------------------------------------------------- solution

void GameManager::ShowSolution() {
  if (solutionOverlay.solutionShown) {
    solutionOverlay.hide();
    return;
  }
  if (anSol) anSol->MarkOldPlayer();
  solutionOverlay.show();
  // A designer checking a level spends none of the player's hints.
  if (!LevelChoice::selected().isTestPlay()) HintsTracker::hintsCount = HintsTracker::hintsCount - 1;
}

// ---------------------------------------------------------------- animations

void GameManager::BeginAnimationStep() {
  levelBeginAnim = flight.beginStep(TilesGrid, ballObject, farthestTile, TilePop);
}

void GameManager::EndAnimationDebugTrigger() {
  if (!DEBUG_END_ANIMATION) return;
  DEBUG_END_ANIMATION = false;
  BeginEndAnimation();
}

void GameManager::BeginEndAnimation() {
  startCoroutine(flight.fly(TilesGrid, ballObject, [this] { EndAnimationEnd(); }));
  levelEndAnim = true;
}

void GameManager::EndAnimationEnd() {
  levelEndAnim = false;
  ShowWinScreen();
}

// ---------------------------------------------------------------- flow

void GameManager::NextLevel() {
  if (anSol) anSol->MarkOldPlayer();
  OnLevelChange(LevelNumber, Difficulty);
  if (LevelChoice::selected().isTestPlay()) {
    LeaveTestPlay();
    return;
  }
  if (const std::string base = generated::endlessBase(Difficulty); !base.empty() && generated::goOnPastPack) {
    generated::goOnPastPack(base);
    return;
  }
  if (LevelNumber + 1 > levelsOf(Difficulty)) {
    // The day's puzzle and a friend's level are one level each, not the end of a pack: back to the
    // cards without the fanfare, and no pack's keys written.
    if (Difficulty != generated::kDailyPack && Choice().kind != LevelChoice::Kind::Friend)
      OnPackFinish(LevelNumber, Difficulty);
    SlideMaster::GoBackTo("level_packs");
  } else {
    LevelChoice::selectNumber(LevelNumber + 1);
    SlideMaster::GoOnTo("main");
  }
}

void GameManager::ReloadLevel() {
  // The ball has arrived and the tiles are flying off: the win is the player's even if the win
  // screen never opens.
  if (levelEndAnim) StoreWinResult();
  OnLevelChange(LevelNumber, Difficulty);
  eng::SceneManager::loadScene("main");
}

void GameManager::Pause() {
  // The scene slide runs on game time: stopping it under the moving panel would leave the panel
  // across the screen above the pause menu, taking every tap. The slide ends in half a second.
  if (SlideMaster::slideInProgress) return;
  if (pauseMenu) pauseMenu->setActive(true);
  // Held by the menu's panel: its closer lets go of it (DisableMeScript).
  UI_PAUSE.hold(pauseMenu);
  eng::Time::setTimeScale(0);
}

void GameManager::ResumeTime() { eng::Time::setTimeScale(1); }

void GameManager::ReturnToMenu() {
  if (levelEndAnim) StoreWinResult();
  OnLevelChange(LevelNumber, Difficulty);
  ResumeTime();
  if (LevelChoice::selected().isTestPlay()) {
    LeaveTestPlay();
    return;
  }
  SlideMaster::GoBackTo("main_menu");
}

void GameManager::LeaveTestPlay() {
  // Back to the editor at the same level; the editor ends the session when it opens.
  SlideMaster::GoBackTo(kTestPlayReturnScene);
}
