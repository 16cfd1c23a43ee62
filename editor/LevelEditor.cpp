// The editor's rules, in the order the designer meets them: load, select, replace, resize, trace,
// scramble, prove, save, play.
#include "editor/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/model/LevelChoice.h"
#include "editor/EditorWords.h"
#include "core/model/Constants.h"
#include "core/model/CoreManager.h"
#include "core/model/LevelNames.h"
#include "core/model/Tile.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "engine/transitions/SlideMaster.h"
#include "core/model/StoredRanges.h"

namespace {

// The save button's caption, and what it reads for a moment once a save reached the disk.

Tile* tileOf(eng::GameObject* object) { return object ? object->getComponent<Tile>() : nullptr; }

// A recorded object that is still on the board: one marked for destruction this frame no longer
// counts, so a replaced start tile cannot start a trace from the tile that replaced it.
eng::GameObject* alive(const eng::Ref<eng::GameObject>& ref) {
  eng::GameObject* o = ref.get();
  return o && !o->destroyed() ? o : nullptr;
}

int packIndexOf(const std::string& pack) {
  const auto& packs = Constants::Difficulty;
  for (std::size_t i = 0; i < packs.size(); ++i)
    if (packs[i] == pack) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- life

void LevelEditor::start() {
  board.clearMoves();
  // Whatever led here, a test play is over once the editor is back.
  LevelChoice::endTestPlay();
  difficulty = eng::Prefs::getString(kLastEditDifficulty, "easy");
  currentLevelNumber = eng::Prefs::getIntIn(LastEditedLevelKey(difficulty), 1, 1, stored::kLastLevelNumber);
  board.setCatalogue(CoreManager::Instance ? CoreManager::Instance->CatalogueFlags() : std::vector<TileFlags>{});
  LoadLevel(currentLevelNumber);
}

void LevelEditor::onDestroy() { proof_.cancel(); }

// ---------------------------------------------------------------- loading

void LevelEditor::SetAsideDamagedFile(const std::string& fileName, const std::string& damage) {
  const std::string aside = eng::Resources::keepDataFileAside(fileName);
  eng::engineLog("Editor: " + fileName + " is damaged (" + damage + "); " +
                 (aside.empty() ? "could not move it aside" : "kept it as " + aside) + " and opened a new level");
}

void LevelEditor::ReadLevelFile(int levelNumber) {
  const std::string file = levelFileName(difficulty, levelNumber);
  const std::optional<std::string> text = eng::Resources::readDataFile(file);
  std::optional<std::string> damage;
  // The game's one check of a level file, so the editor opens exactly what the game would play.
  if (text) {
    const LevelFileRead read = readLevelFile(*text, board.flags());
    if (!read.level) damage = read.problem;
  }
  std::string refused;
  if (!damage) refused = Level::Load(currentLevel, difficulty, levelNumber, true);
  if (text && !damage && !currentLevel.DataLevel) damage = refused.empty() ? "the level reader refused it" : refused;
  if (damage) {
    currentLevel = Level{};
    SetAsideDamagedFile(file, *damage);
  }
}

void LevelEditor::LoadLevel(int levelNumber) {
  if (scrambleButton) scrambleButton->interactable = false;
  if (saveButton) saveButton->interactable = true;
  scrambleMode = false;
  proof_.cancel();
  proofState = ProofState::None;
  optimumStale = false;
  proved_.reset();
  afterProof_ = AfterProof::Nothing;

  currentLevel = Level{};
  ReadLevelFile(levelNumber);
  // A new record's cells are unset: laid as the fill tile below, and marked never filled.
  if (!currentLevel.DataLevel) currentLevel.DataLevel.emplace(currentLevelGridSize);
  board.load(*currentLevel.DataLevel);

  for (eng::GameObject* o : LevelGrid.cells)
    if (o && !o->destroyed()) eng::destroy(o);
  const int n = currentLevel.DataLevel->LevelGrid;
  LevelGrid = Grid2D<eng::GameObject*>(n, nullptr);
  lastGridSize = static_cast<float>(currentLevelGridSize);
  currentLevelGridSize = n;

  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const bool neverFilled = board.at(x, y) == -1;
      if (neverFilled) board.set(x, y, fillTileID);
      eng::GameObject* placed = Place(LevelGrid, board.at(x, y), x, y);
      if (neverFilled) MarkNeverFilled(placed);
      Tile* t = tileOf(placed);
      if (t && t->IsStart() && !alive(startTile)) startTile = placed;
      if (t && t->IsFinish() && !alive(finishTile)) finishTile = placed;
    }
  }

  if (background) background->setLocalScale({static_cast<float>(n), static_cast<float>(n), 1});
  UpdateGridSize();
  ResetSelectedTile();
  UpdateText();

  tilesPath.assign(static_cast<std::size_t>(n * n), nullptr);
  if (!tilesPath.empty()) tilesPath[0] = alive(startTile);
  if (alive(startTile)) UpdatePath();

  eng::Prefs::setInt(LastEditedLevelKey(difficulty), currentLevelNumber);

  movesCount = 0;
  if (scrambleControls) scrambleControls->setActive(false);
  if (EditorSelectedTile) EditorSelectedTile->setActive(true);
  UpdateUI();
  UpdateOptimumText();
  UpdateButtons();
}

eng::Vec3 LevelEditor::CellWorld(int x, int y) const {
  const eng::Vec3 holder = tilesHolder ? tilesHolder->worldPosition() : eng::Vec3{};
  return holder + eng::Vec3{static_cast<float>(x), static_cast<float>(y), 0};
}

eng::GameObject* LevelEditor::Place(Grid2D<eng::GameObject*>& grid, int id, int x, int y) {
  // A level file may name a tile the catalogue does not have; the file check sets such files
  // aside, and this keeps a bad id that slipped through from indexing past the catalogue.
  if (!CoreManager::Instance || id < 0 || id >= static_cast<int>(CoreManager::Instance->Tiles.size())) id = fillTileID;
  if (!CoreManager::Instance || CoreManager::Instance->Tiles.empty()) return nullptr;
  Tile::SpawnTile(board, grid, x, y, id, CellWorld(x, y), tilesHolder);
  return grid.at(x, y);
}

void LevelEditor::UpdateText() {
  using editor_words::show, editor_words::worded;
  show(levelText, worded("editor_level", "Level:", std::to_string(currentLevelNumber)));
  // The pack by the name its card shows (its steppers say what the row is); one the game has no
  // name for by its file name.
  show(difficultyText, worded(("pack_" + difficulty).c_str(), difficulty));
  show(gridText, worded("editor_grid", "Grid size:", std::to_string(currentLevelGridSize)));
}

void LevelEditor::UpdateUI() {
  editor_words::show(movesCounter, editor_words::worded("editor_moves", "Moves:", std::to_string(movesCount)));
}

void LevelEditor::ResetSelectedTile() {
  selectedTile = LevelGrid.empty() ? nullptr : LevelGrid.at(0, 0);
  if (EditorSelectedTile && alive(selectedTile)) EditorSelectedTile->setWorldPosition(selectedTile->worldPosition());
}

// ---------------------------------------------------------------- controls

void LevelEditor::SaveLevel() { Save(); }

void LevelEditor::MarkNeverFilled(eng::GameObject* cell) const {
  if (!cell) return;
  if (auto* r = cell->getComponent<eng::SpriteRenderer>()) r->color.a = neverFilledAlpha;
  for (eng::GameObject* c : cell->children()) MarkNeverFilled(c);
}

bool LevelEditor::Save() {
  // The optimum stored must be the proved one; a save while the proof runs would store the count.
  if (proofState == ProofState::Running || scrambleMode) return false;
  // A record the game would refuse (two start tiles, a solution left from a larger grid, a count
  // taken below zero) is not written: opened again it would only be kept aside as damaged.
  LevelData record = currentLevel.DataLevel.value_or(LevelData(currentLevelGridSize));
  board.writeTo(record);
  const LevelFileRead check = readLevelFile(toJson(record), board.flags());
  if (!check.level) {
    RefuseSave(check.problem);
    return false;
  }
  // Only a proved optimum is written, so every saved level passes the level tool's check. One read
  // from the file, or one changed since its proof, is proved first; the proof's end saves.
  if (!ProvedLayoutIs(record)) {
    if (!StartProof()) {
      RefuseSave("the optimum cannot be proved here");
      return false;
    }
    afterProof_ = AfterProof::Save;
    UpdateOptimumText();
    UpdateButtons();
    return false;
  }
  Level::Write(currentLevel, board, difficulty, currentLevelNumber);
  // Play only what is on disk: the write may still have failed (the log says why).
  const std::optional<std::string> saved = eng::Resources::readDataFile(levelFileName(difficulty, currentLevelNumber));
  const bool onDisk = saved && *saved == toJson(*currentLevel.DataLevel);
  // The designer sees that it worked on the button pressed, also when the save followed a proof.
  if (onDisk && saveLabel) {
    editor_words::show(saveLabel, editor_words::worded("editor_saved", "Saved"));
    savedSignLeft_ = savedSignSeconds;
  }
  return onDisk;
}

void LevelEditor::RefuseSave(const std::string& why, const std::string& shown) {
  eng::engineLog("Editor: " + levelFileName(difficulty, currentLevelNumber) + " not saved: " + why);
  // The reason comes from the level's check and the proof, which speak English.
  editor_words::show(optimumText, editor_words::worded("editor_not_saved", "Not saved:", shown.empty() ? why : shown));
}

bool LevelEditor::ProvedLayoutIs(const LevelData& record) const {
  return proofState == ProofState::Proved && proved_ && proved_->LevelGrid == record.LevelGrid &&
         proved_->GridPos == record.GridPos;
}

std::optional<LevelData> LevelEditor::ShareableRecord() const {
  if (scrambleMode || proofState != ProofState::Proved || optimumStale || !currentLevel.DataLevel) return std::nullopt;
  LevelData record = *currentLevel.DataLevel;
  board.writeTo(record);
  if (!ProvedLayoutIs(record)) return std::nullopt;
  return record;
}

void LevelEditor::ReloadScene() { eng::SceneManager::loadScene("editor"); }

void LevelEditor::ReloadLevel() { ReloadScene(); }

void LevelEditor::NextLevel() {
  currentLevelNumber += 1;
  eng::Prefs::setInt(LastEditedLevelKey(difficulty), currentLevelNumber);
  ReloadScene();
}

void LevelEditor::PreviousLevel() {
  if (currentLevelNumber <= 1) return;
  currentLevelNumber -= 1;
  eng::Prefs::setInt(LastEditedLevelKey(difficulty), currentLevelNumber);
  ReloadScene();
}

void LevelEditor::IncreaseGrid() {
  if (currentLevelGridSize >= maximumGridSize) return;
  currentLevelGridSize += 1;
  UpdateGridSize();
  UpdateText();
}

void LevelEditor::DecreaseGrid() {
  if (!(minimumGridSize < currentLevelGridSize)) return;
  currentLevelGridSize -= 1;
  UpdateGridSize();
  UpdateText();
}

void LevelEditor::DifficultyIncrease() {
  const int i = packIndexOf(difficulty);
  if (i < static_cast<int>(Constants::Difficulty.size()) - 1)
    difficulty = Constants::Difficulty[static_cast<std::size_t>(i + 1)];
  eng::Prefs::setString(kLastEditDifficulty, difficulty);
  ReloadScene();
}

void LevelEditor::DifficultyDecrease() {
  const int i = packIndexOf(difficulty);
  if (i > 0) difficulty = Constants::Difficulty[static_cast<std::size_t>(i - 1)];
  eng::Prefs::setString(kLastEditDifficulty, difficulty);
  ReloadScene();
}

void LevelEditor::TestPlay() {
  if (proofState == ProofState::Running || scrambleMode) return;
  if (!Save()) {
    // The save waits for a proof: the play follows it.
    if (afterProof_ == AfterProof::Save) {
      afterProof_ = AfterProof::TestPlay;
      return;
    }
    eng::engineLog("Editor: " + levelFileName(difficulty, currentLevelNumber) +
                   " could not be saved; the test play is off");
    return;
  }
  eng::Prefs::setString(kLastEditDifficulty, difficulty);
  LevelChoice::beginTestPlay(difficulty, currentLevelNumber, currentLevelGridSize);
  SlideMaster::GoOnTo("main");
}

void LevelEditor::Leave() { SlideMaster::GoBackTo("main_menu"); }

// ---------------------------------------------------------------- tiles

void LevelEditor::ChangeTile(int newID) {
  if (!CoreManager::Instance || newID < 0 || newID >= static_cast<int>(CoreManager::Instance->Tiles.size())) return;
  if (!alive(selectedTile) && !LevelGrid.empty()) selectedTile = LevelGrid.at(0, 0);
  eng::GameObject* previous = alive(selectedTile);
  if (previous == nullptr) return;
  const eng::Vec3 local = previous->localPosition();
  const int x = static_cast<int>(local.x);
  const int y = static_cast<int>(local.y);
  if (!LevelGrid.inside(x, y) || !board.inside(x, y)) return;

  eng::GameObject* copy = eng::instantiate(*CoreManager::Instance->Tiles[static_cast<std::size_t>(newID)],
                                           previous->worldPosition(), tilesHolder);
  Tile* t = tileOf(copy);
  if (t) t->Initialize(-1);
  selectedTile = copy;
  if (t && t->IsStart() && !alive(startTile)) {
    startTile = copy;
  } else if (t && t->IsFinish() && !alive(finishTile)) {
    finishTile = copy;
  }
  eng::destroy(previous);
  board.set(x, y, newID);
  LevelGrid.at(x, y) = copy;
  LayoutChanged();
  // Without a recorded start there is no pipe: the trace ends at once and scramble goes off, so a
  // level whose start was replaced cannot be scrambled on the strength of an older trace.
  UpdatePath();
}

// ---------------------------------------------------------------- grid size

void LevelEditor::UpdateGridSize() {
  FitCamera();
  const float d = (lastGridSize - static_cast<float>(currentLevelGridSize)) * 0.5f;
  if (tilesHolder) tilesHolder->setLocalPosition(tilesHolder->localPosition() + eng::Vec3{d, d, 0});
  lastGridSize = static_cast<float>(currentLevelGridSize);
  ResizeGrid(LevelGrid, currentLevelGridSize);
}

void LevelEditor::FitCamera() {
  eng::Camera* camera = eng::Camera::main();
  if (!camera) return;
  // Half the view's height is the side, so the board fills the middle half of a portrait screen.
  // On a screen taller than that the board's sides would be cut off: the view then grows until
  // the board and its frame fit the width.
  const float side = static_cast<float>(currentLevelGridSize);
  float size = side;
  const int w = eng::Screen::width();
  const int h = eng::Screen::height();
  if (w > 0 && h > 0)
    size = std::max(size, side * boardWidthShare * static_cast<float>(h) / (2.0f * static_cast<float>(w)));
  camera->orthographicSize = size;
  const plat::SafeInsets in = eng::Screen::safeInsets();
  const float unit = eng::Canvas::scaleFactor();
  const float bottom = in.bottom + boardBottomUnits * unit;
  const float top = static_cast<float>(h) - in.top - boardTopUnits * unit;
  const float bandWidth = static_cast<float>(w) - in.left - in.right;
  const float pixelsPerCell = std::min(top - bottom, bandWidth) / (side * boardWidthShare);
  if ((boardTopUnits > 0 || boardBottomUnits > 0) && pixelsPerCell > 0) {
    camera->orthographicSize = static_cast<float>(h) / (2 * pixelsPerCell);
    // Aimed so the board's centre lands in the middle of the band.
    const float dx = in.left + bandWidth / 2 - static_cast<float>(w) / 2;
    const float dy = (top + bottom) / 2 - static_cast<float>(h) / 2;
    const float z = camera->gameObject().worldPosition().z;
    camera->gameObject().setWorldPosition({boardCentre.x - dx / pixelsPerCell, boardCentre.y - dy / pixelsPerCell, z});
  }
  fittedWidth_ = w;
  fittedHeight_ = h;
}

void LevelEditor::ResizeGrid(Grid2D<eng::GameObject*>& grid, int newSize) {
  const int old = static_cast<int>(std::floor(std::sqrt(static_cast<double>(grid.cellCount()))));
  board.resize(newSize);
  auto copyOf = [&](eng::GameObject* source) -> eng::GameObject* {
    if (source == nullptr || source->destroyed()) return nullptr;
    return eng::instantiate(*source, source->worldPosition(), tilesHolder);
  };
  if (newSize != old) {
    Grid2D<eng::GameObject*> fresh(newSize, nullptr);
    const int keep = std::min(old, newSize);
    for (int x = 0; x < keep; ++x) {
      for (int y = 0; y < keep; ++y) {
        eng::GameObject* copy = copyOf(grid.at(x, y));
        fresh.at(x, y) = copy;
        if (newSize > old) {
          Tile* t = tileOf(copy);
          if (t && t->IsStart() && !alive(startTile)) startTile = copy;
          if (t && t->IsFinish() && !alive(finishTile)) finishTile = copy;
        }
      }
    }
    if (newSize > old) {
      // The added cells show the fill tile but count as empty.
      auto fill = [&](int x, int y) {
        MarkNeverFilled(Place(fresh, fillTileID, x, y));
        board.set(x, y, 0);
      };
      for (int y = 0; y < newSize; ++y) fill(newSize - 1, y);
      for (int x = 0; x < newSize - 1; ++x) fill(x, newSize - 1);
    }
    for (eng::GameObject* o : grid.cells)
      if (o && !o->destroyed()) eng::destroy(o);
    grid = std::move(fresh);
    // The copies replace the recorded start and finish; the pipe must be traced again before it
    // can be scrambled.
    if (scrambleButton && !scrambleMode) scrambleButton->interactable = false;
    if (!scrambleMode) LayoutChanged();
  }
  if (background) background->setLocalScale({static_cast<float>(newSize), static_cast<float>(newSize), 1});
  ResetSelectedTile();
}

// ---------------------------------------------------------------- the trace

void LevelEditor::UpdatePath() {
  const int s = currentLevel.DataLevel ? currentLevel.DataLevel->LevelGrid : currentLevelGridSize;
  const std::size_t entries = static_cast<std::size_t>(std::max(s, 0)) * static_cast<std::size_t>(std::max(s, 0));
  eng::GameObject* start = alive(startTile);
  tilesPath.assign(entries, nullptr);
  if (!tilesPath.empty()) tilesPath[0] = start;
  pathCurrent = start;
  auto incomplete = [&] {
    if (scrambleButton) scrambleButton->interactable = false;
    UpdateButtons();
  };
  if (start == nullptr) return incomplete();
  const int N = currentLevelGridSize;
  const eng::Vec3 p = start->localPosition();
  const int sx = eng::roundToInt(p.x);
  const int sy = eng::roundToInt(p.y);
  if (!board.inside(sx, sy) || board.size() != N) return incomplete();

  const TracedPath traced = board.traceFrom(sx, sy);
  for (std::size_t i = 1; i < traced.cells.size(); ++i) {
    eng::GameObject* next = LevelGrid.cells[static_cast<std::size_t>(traced.cells[i])];
    if (i < tilesPath.size()) tilesPath[i] = next;
    pathCurrent = next;
  }
  // The record's side bounds the path: a longer one ends incomplete, as on the board.
  const bool reachedFinish = traced.complete && traced.cells.size() <= entries && alive(finishTile) != nullptr &&
                             pathCurrent == alive(finishTile);
  if (!reachedFinish) return incomplete();

  currentLevel.ClearSolution();
  for (eng::GameObject* tile : tilesPath) {
    if (tile == nullptr) continue;
    const eng::Vec3 q = tile->localPosition();
    const Tile* t = tileOf(tile);
    currentLevel.AppendToSolution(eng::roundToInt(q.x) * N + eng::roundToInt(q.y));
    currentLevel.AppendToSolution(t ? t->ID : -1);
  }
  if (scrambleButton) scrambleButton->interactable = true;
  UpdateButtons();
}

// ---------------------------------------------------------------- the per-frame step

bool LevelEditor::FirstTouch(eng::Vec3& screenPoint, bool mouseNeedsPress) const {
  if (eng::Input::touchCount() > 0) {
    screenPoint = eng::Input::getTouch(0).position;
    return true;
  }
  // A mouse has no touches; its press stands in for the first touch, or the desktop editor could
  // never pick a cell.
  const bool mouse = mouseNeedsPress ? eng::Input::getMouseButtonDown(0) : eng::Input::getMouseButton(0);
  if (!mouse) return false;
  screenPoint = eng::Input::mousePosition();
  return true;
}

eng::GameObject* LevelEditor::TileUnder(const eng::Vec3& screenPoint) {
  eng::Camera* camera = eng::Camera::main();
  if (!camera || !tilesHolder) return nullptr;
  const eng::Vec3 world = camera->screenToWorldPoint(screenPoint);
  rayHit = eng::Physics2D::raycast({world.x, world.y});
  eng::GameObject* hit = rayHit.gameObject();
  if (hit == nullptr || hit->parent() != tilesHolder) return nullptr;
  // The object standing in the hit cell answers, whichever of two overlapping objects the ray
  // found: a cell has exactly one object in the grid.
  const eng::Vec3 p = hit->localPosition();
  const int x = eng::roundToInt(p.x);
  const int y = eng::roundToInt(p.y);
  if (LevelGrid.inside(x, y) && LevelGrid.at(x, y) && !LevelGrid.at(x, y)->destroyed()) return LevelGrid.at(x, y);
  return hit;
}

void LevelEditor::update() {
  if (savedSignLeft_ > 0) {
    savedSignLeft_ -= eng::Time::unscaledDeltaTime();
    if (savedSignLeft_ <= 0) editor_words::show(saveLabel, editor_words::worded("editor_save", "Save"));
  }
  // A window resized by the player gets the view fitted again.
  if (eng::Screen::width() != fittedWidth_ || eng::Screen::height() != fittedHeight_) FitCamera();
  if (proofState == ProofState::Running) {
    // The proof's end shows on screen; the window has to keep looking for it.
    eng::World::current().keepAwake();
    if (std::optional<SolveResult> result = proof_.take()) ApplyProof(std::move(*result));
  }

  if (scrambleMode) {
    ScrambleStep();
    return;
  }
  if (!(eng::Input::getMouseButtonDown(0) || eng::Input::touchCount() > 0)) return;
  // A press on a control is the control's, even where the board lies under it.
  if (eng::Input::pointerOverUi()) return;
  eng::Vec3 point;
  if (!FirstTouch(point, true)) return;
  if (eng::GameObject* tile = TileUnder(point)) {
    selectedTile = tile;
    if (EditorSelectedTile) EditorSelectedTile->setWorldPosition(tile->worldPosition());
  }
}

// ---------------------------------------------------------------- scramble mode

void LevelEditor::toggleScramble() {
  if (!scrambleMode) {
    proof_.cancel();
    proofState = ProofState::None;
    proved_.reset();
    afterProof_ = AfterProof::Nothing;
    if (saveButton) saveButton->interactable = false;
    scrambleMode = true;
    if (scrambleControls) scrambleControls->setActive(true);
    if (EditorSelectedTile) EditorSelectedTile->setActive(false);
    movesCount = 0;
    UpdateUI();
  } else {
    if (currentLevel.DataLevel) currentLevel.DataLevel->optimumMoves = movesCount;
    scrambleMode = false;
    if (saveButton) saveButton->interactable = true;
    if (scrambleControls) scrambleControls->setActive(false);
    if (EditorSelectedTile) EditorSelectedTile->setActive(true);
    StartProof();
  }
  scrambleDrag.isDrag = scrambleDrag.inMove = tileMovedDelay = false;
  UpdateOptimumText();
  UpdateButtons();
}

bool LevelEditor::SpaceIsEmpty(const eng::Vec3& positionToCheck) const {
  // The board's own bounds test on the position, then the shared emptiness rule on the cell.
  const float n = static_cast<float>(currentLevelGridSize);
  if (positionToCheck.x < 0 || positionToCheck.y < 0 || !(positionToCheck.x < n) || !(positionToCheck.y < n))
    return false;
  if (board.size() != currentLevelGridSize) return false;
  return board.isFree(eng::roundToInt(positionToCheck.x), eng::roundToInt(positionToCheck.y));
}

void LevelEditor::MoveTileObject(eng::GameObject* tile, int fromX, int fromY, int toX, int toY) {
  if (LevelGrid.inside(toX, toY)) LevelGrid.at(toX, toY) = tile;
  if (LevelGrid.inside(fromX, fromY)) LevelGrid.at(fromX, fromY) = nullptr;
}

void LevelEditor::ScrambleStep() {
  TileSlide& drag = scrambleDrag;
  if (!eng::Input::getMouseButton(0) || tileMovedDelay) {
    drag.isDrag = false;
    drag.inMove = false;
  } else {
    eng::Vec3 pointer;
    const bool touching = FirstTouch(pointer, false);
    // A drag that began on a tile stays that tile's while the finger is down, even where the
    // finger leaves the cell before the drag is long enough: a phone's cells can be smaller than
    // twice the drag threshold.
    eng::GameObject* hit = !touching ? nullptr : drag.isDrag ? dragTile_.get() : TileUnder(pointer);
    const Tile* t = tileOf(hit);
    // An empty cell's piece is movable in the catalogue (it only marks a hole); sliding it would
    // count a move that changes nothing, so only real tiles slide.
    const bool slidable = t && t->IsMovable() && t->ID != 0;
    if (slidable) {
      if (!drag.isDrag) {
        drag.press(hit, pointer);
        dragTile_ = hit;
      } else if (drag.inMove) {
        // Unlike the puzzle's, the press is spent either way: the next slide needs a new press.
        if (SpaceIsEmpty(drag.moveEndPosition)) ApplySlide();
        drag.isDrag = false;
        drag.inMove = false;
        tileMovedDelay = true;
      } else {
        drag.aimAt(pointer);
      }
    }
  }
  if (eng::Input::getMouseButtonUp(0)) tileMovedDelay = false;
}

void LevelEditor::ApplySlide() {
  eng::GameObject* moveTile = scrambleDrag.moveTile;
  const eng::Vec3 moveEndPosition = scrambleDrag.moveEndPosition;
  if (moveTile == nullptr || moveTile->destroyed()) return;
  const int sx = eng::roundToInt(scrambleDrag.moveStartPosition.x);
  const int sy = eng::roundToInt(scrambleDrag.moveStartPosition.y);
  const int ex = eng::roundToInt(moveEndPosition.x);
  const int ey = eng::roundToInt(moveEndPosition.y);
  eng::GameObject* placeholder = LevelGrid.inside(ex, ey) ? LevelGrid.at(ex, ey) : nullptr;
  if (!board.slide(sx, sy, ex, ey)) return;
  MoveTileObject(moveTile, sx, sy, ex, ey);
  moveTile->setLocalPosition(moveEndPosition);
  // The empty cell's piece trades places with the tile instead of hiding under it: every cell
  // keeps one object, so the cell the tile left can still be picked and filled.
  if (placeholder && placeholder != moveTile && LevelGrid.inside(sx, sy)) {
    placeholder->setLocalPosition({static_cast<float>(sx), static_cast<float>(sy), placeholder->localPosition().z});
    LevelGrid.at(sx, sy) = placeholder;
  }
  movesCount += 1;
  UpdateUI();
}

void LevelEditor::Undo() {
  const std::optional<BoardMoves::Undone> undone = board.undo();
  if (!undone) return;
  lastMove = undone->move;
  // A tile changed by the palette since the slide, or a grid shrunk past it, is not the slide's
  // board: the move is dropped and every tile stays.
  if (!undone->restored) return;
  const auto [fx, fy] = lastMove.from;
  const auto [tx, ty] = lastMove.to;
  eng::GameObject* tile = LevelGrid.inside(tx, ty) ? LevelGrid.at(tx, ty) : nullptr;
  eng::GameObject* placeholder = LevelGrid.inside(fx, fy) ? LevelGrid.at(fx, fy) : nullptr;
  if (tile) tile->setLocalPosition({static_cast<float>(fx), static_cast<float>(fy), 0});
  MoveTileObject(tile, tx, ty, fx, fy);
  if (placeholder && placeholder != tile && LevelGrid.inside(tx, ty)) {
    placeholder->setLocalPosition({static_cast<float>(tx), static_cast<float>(ty), placeholder->localPosition().z});
    LevelGrid.at(tx, ty) = placeholder;
  }
  movesCount -= 1;
  UpdateUI();
  if (!scrambleMode) LayoutChanged();
}

// ---------------------------------------------------------------- the proof

bool LevelEditor::StartProof() {
  if (!currentLevel.DataLevel || board.flags().empty()) return false;
  LevelData layout = *currentLevel.DataLevel;
  board.writeTo(layout);
  proofResult = SolveResult{};
  proofState = ProofState::Running;
  proving_ = layout;
  proof_.start(std::move(layout), board.flags(), proofLimits);
  return true;
}

void LevelEditor::LayoutChanged() {
  if (proofState == ProofState::Running) proof_.cancel();
  proofState = ProofState::None;
  proved_.reset();
  optimumStale = true;
  // A save or play asked for before the change waited for the proof of another layout.
  afterProof_ = AfterProof::Nothing;
  UpdateOptimumText();
  UpdateButtons();
}

void LevelEditor::ApplyProof(SolveResult result) {
  proofResult = std::move(result);
  switch (proofResult.status) {
    case SolveStatus::Solved:
      proofState = ProofState::Proved;
      if (currentLevel.DataLevel) {
        currentLevel.DataLevel->optimumMoves = proofResult.optimum;
        // The path of an optimal solved layout: the designer's own when it is one of them.
        currentLevel.DataLevel->Solution = proofResult.solution;
      }
      break;
    case SolveStatus::LimitExceeded:
      proofState = ProofState::LimitHit;
      break;
    case SolveStatus::Unsolvable:
    case SolveStatus::InvalidLevel:
      proofState = ProofState::Failed;
      break;
  }
  const std::string why = proofResult.message.empty() ? "unsolvable" : proofResult.message;
  const AfterProof next = std::exchange(afterProof_, AfterProof::Nothing);
  if (proofState == ProofState::Proved) {
    proved_ = proving_;
    optimumStale = false;
  } else if (next == AfterProof::Nothing) {
    eng::engineLog("Editor: the optimum of " + levelFileName(difficulty, currentLevelNumber) + " is not proved (" +
                   why + "); the scramble count " + std::to_string(movesCount) + " stays");
  }
  UpdateOptimumText();
  UpdateButtons();
  if (next == AfterProof::Nothing) return;
  // The line under the board is narrow: it names the reason alone.
  if (proofState != ProofState::Proved) return RefuseSave("the optimum is not proved (" + why + ")", why);
  if (next == AfterProof::Save)
    Save();
  else
    TestPlay();
}

void LevelEditor::UpdateOptimumText() {
  if (!optimumText) return;
  using editor_words::worded;
  const int kept = currentLevel.DataLevel ? currentLevel.DataLevel->optimumMoves : movesCount;
  std::string line;
  switch (proofState) {
    case ProofState::None:
      line = scrambleMode   ? ""
             : optimumStale ? worded("editor_optimum_unproved", "Optimum: not proved")
                            : worded("editor_optimum", "Optimum:", std::to_string(kept));
      break;
    case ProofState::Running:
      line = worded("editor_proving", "Proving optimum...");
      break;
    case ProofState::Proved:
      line = worded("editor_optimum", "Optimum:", std::to_string(proofResult.optimum));
      break;
    case ProofState::LimitHit:
      line = worded("editor_limit_kept", "Search limit hit, kept:", std::to_string(kept));
      break;
    case ProofState::Failed:
      line = worded("editor_unproved_kept", "Not proved, kept:", std::to_string(kept));
      break;
  }
  editor_words::show(optimumText, line);
}

void LevelEditor::UpdateButtons() {
  const bool proving = proofState == ProofState::Running;
  if (saveButton) saveButton->interactable = !scrambleMode && !proving;
  if (testPlayButton) testPlayButton->interactable = !scrambleMode && !proving;
  editor_words::show(scrambleLabel, scrambleMode ? editor_words::worded("editor_scramble_done", "Done")
                                                 : editor_words::worded("editor_scramble", "Scramble"));
  if (paletteGroup) paletteGroup->interactable = !scrambleMode;
  for (eng::UiButton* b : editingOnlyButtons)
    if (b) b->interactable = !scrambleMode;
  // Leaving scramble mode must stay possible even when the pipe no longer reaches the finish.
  if (scrambleButton && scrambleMode) scrambleButton->interactable = true;
}
