// The "editor" scene: what a visual editor would store as scene data. The board in the puzzle's
// own frame and tile art with a gold selection frame; above it the level, pack and grid-size
// steppers with their labels; below it the moves and optimum line, the tile palette (every
// catalogue entry, eight to a row) and the controls (save, scramble, undo, reload, test play).
// The camera's view follows the grid size and the screen, so the board, from 4 x 4 to 10 x 10,
// fills the band the controls leave between them, inside a phone's safe area.
#include <algorithm>
#include <string>

#include "BuildSettings.h"
#include "app/scenes/FriendLevels.h"
#include "app/scenes/LanguageFonts.h"
#include "app/scenes/MenuKit.h"
#include "app/scenes/PopUpKit.h"
#include "app/scenes/Scenes.h"
#include "audio/ButtonSoundExtenstion.h"
#include "core/model/CoreManager.h"
#include "editor/EditorWords.h"
#include "editor/LevelCodePanel.h"
#include "editor/LevelEditor.h"
#include "editor/SelectorScript.h"
#include "engine/Camera.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "ui/GridLayout.h"
#include "ui/KeyPressHandler.h"
#include "ui/PopUpBackKey.h"
#include "ui/ViewBackdrop.h"

namespace {

// ---------------------------------------------------------------- tunables

// The board frame as in the puzzle: cell (0, 0) of a 5 x 5 board at (0.5, 0.5), the board's centre
// at (2.5, 2.5), where the camera looks; other sizes move the holder so the centre stays.
constexpr eng::Vec3 kTilesHolderRest{0.5f, 0.5f, 0};
constexpr eng::Vec3 kCameraPosition{2.5f, 2.5f, -10};
constexpr float kBackdropSize = 1.06f;
// The selection frame: a little larger than a cell, its bars a twentieth of a cell thick.
constexpr float kFrameSize = 1.04f;
constexpr float kFrameBar = 0.06f;
// Drag distance before a scramble slide picks its direction: a tenth of an inch, as on the board,
// or 10 pixels on a screen that reports no density.
constexpr float kDragInches = 0.1f;
constexpr float kDragPixelsWithoutDpi = 10;
// The proof's budget: the largest shipped level needs under a million states; four million
// (about 250 MiB) proves every layout a designer would call fair and stops the others in seconds.
constexpr std::size_t kProofStates = 4'000'000;
constexpr std::size_t kProofBytes = std::size_t{512} << 20;
constexpr double kProofSeconds = 20;
// Every control is at least 132 canvas units across: 44 CSS pixels, a fingertip, on a 360-wide
// phone, whose width is the canvas's 1080 units. Palette: all 29 entries in four rows of eight
// under the board, nearly edge to edge.
constexpr float kTouchUnits = 132;
constexpr int kPaletteColumns = 8;
constexpr float kPaletteCell = kTouchUnits;
constexpr float kPaletteGap = 2;
constexpr float kPaletteTop = 700;  // canvas units above the bottom edge
// Top band rows (canvas units below the top edge) and the bottom line and controls.
constexpr float kTopBand = 470;
// The back button takes the top left corner (150 units wide, 120 in from the edge): the band
// starts clear of it and its rows centre on the rest of the width, so no stepper lies under it.
constexpr float kTopBandLeft = 215;   // canvas units from the back button's edge of the screen
constexpr float kTopBandMargin = 20;  // from the other edge
constexpr float kTopBandWidth = eng::kCanvasReferenceWidth - kTopBandLeft - kTopBandMargin;
constexpr float kTopBandShift = (kTopBandLeft - kTopBandMargin) / 2;  // its centre from the screen's
constexpr float kRowLevel = -100;
constexpr float kRowPack = -240;
constexpr float kRowGrid = -380;
constexpr float kStepperX = 300;
constexpr float kStepperSize = kTouchUnits;
constexpr float kStatusY = 734;
// Five pills in a row leave each a fifth of the width; at the art's own shape that is a sliver of
// a button, so the pill is drawn taller than its art to stay a fingertip high.
constexpr float kControlsY = 82;
constexpr eng::Vec2 kControlSize{196, kTouchUnits};
constexpr float kControlStep = 206;
// Small enough that each language's word for every control fits a pill a fifth of the width.
constexpr float kControlFont = 34;
// The board keeps to the band between the top band and the status line.
constexpr float kBoardTop = kTopBand + 24;
constexpr float kBoardBottom = kStatusY + 40;

// The level-code pill fills what the palette's last row leaves (three cells with the shipped
// catalogue); the panel it opens sits over the editor's own canvas.
constexpr int kCodeCanvasOrder = 50;
constexpr eng::Vec2 kCodeCard{940, 1260};
constexpr eng::Color kRefusalColor = eng::Color::hex(0xFFB37A);
constexpr eng::Color kFieldColor = eng::Color::hex(0x0E1822);
// Read by the catalogue when the scene is built; the count the layout was drawn for otherwise.
constexpr int kShippedCatalogueEntries = 29;

// Drawing orders in the world (tiles use 1 to 3).
constexpr int kOrderGradient = -100;
constexpr int kOrderBackdrop = -10;
constexpr int kOrderFrame = 8;

constexpr eng::Color kCameraClear = eng::Color::hex(0x1B2A3A);

eng::SpriteAsset sprite(const std::string& name) { return eng::Resources::loadSprite("Sprites/" + name); }

eng::GameObject* worldSprite(const std::string& name, eng::GameObject* parent, const eng::Vec3& localPosition,
                             const eng::SpriteAsset& image, eng::Vec2 size, int order,
                             eng::Color color = eng::Color::white()) {
  eng::GameObject* o = eng::createObject(name, parent);
  o->setLocalPosition(localPosition);
  o->addComponentConfigured<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
    r.sprite = image;
    r.size = size;
    r.sortingOrder = order;
    r.color = color;
  });
  return o;
}

// A gold frame of four bars around the selected cell.
eng::GameObject* selectionFrame(eng::GameObject* parent) {
  eng::GameObject* frame = eng::createObject("EditorSelectedTile", parent);
  const float half = kFrameSize / 2 - kFrameBar / 2;
  worldSprite("Top", frame, {0, half, 0}, {}, {kFrameSize, kFrameBar}, kOrderFrame, menu::kGold);
  worldSprite("Bottom", frame, {0, -half, 0}, {}, {kFrameSize, kFrameBar}, kOrderFrame, menu::kGold);
  worldSprite("Left", frame, {-half, 0, 0}, {}, {kFrameBar, kFrameSize}, kOrderFrame, menu::kGold);
  worldSprite("Right", frame, {half, 0, 0}, {}, {kFrameBar, kFrameSize}, kOrderFrame, menu::kGold);
  return frame;
}

eng::UiText* plainLabel(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                        eng::Vec2 size, float fontSize, eng::Color color, const std::string& content) {
  // Room for the tallest line of any language's face (Arabic's and the CJK faces' run far taller
  // than the Latin one), so a line shrinks only to fit its width, as the menus' labels do.
  size.y = std::max(size.y, 2.0f * fontSize);
  eng::GameObject* o = menu::makeNumberLabel(parent, name, anchor, position, size, fontSize);
  auto* t = o->getComponent<eng::UiText>();
  t->color = color;
  t->shrinkToFit = true;
  t->setText(content);
  return t;
}

// A round stepper button with a sign on it.
eng::UiButton* stepper(eng::GameObject* parent, const std::string& name, float x, float y, const std::string& sign,
                       std::function<void()> action) {
  eng::GameObject* b = menu::makeButton(parent, name, sprite("btn_blank"), menu::kTop, {x, y, 0},
                                        {kStepperSize, kStepperSize}, std::move(action));
  plainLabel(b, "Sign", menu::kCentre, {0, 4, 0}, {kStepperSize, kStepperSize}, 54, menu::kWhite, sign);
  return b->getComponent<eng::UiButton>();
}

struct Control {
  eng::UiButton* button = nullptr;
  eng::UiText* caption = nullptr;
};

// A pill at the bottom with a caption; primary actions teal, the others slate. The row reads from
// the right for a right-to-left reader, as the band over the board does.
Control control(eng::GameObject* parent, const std::string& name, int slot, bool primary, const char* key,
                const std::string& english, std::function<void()> action) {
  eng::GameObject* b = menu::makeButton(
      parent, name, menu::sprite(primary ? "button_wide" : "button_wide_secondary"), menu::kBottom,
      {menu::mirroredX((static_cast<float>(slot) - 2) * kControlStep), kControlsY, 0}, kControlSize, std::move(action));
  if (auto* i = b->getComponent<eng::UiImage>()) i->preserveAspect = false;
  Control c;
  c.button = b->getComponent<eng::UiButton>();
  c.caption = plainLabel(b, "Caption", menu::kCentre, {0, 4, 0}, {kControlSize.x - 24, kControlSize.y - 16},
                         kControlFont, menu::kWhite, "");
  editor_words::show(c.caption, editor_words::worded(key, english));
  return c;
}

// A caption from the game's string table, in the language's face; English without a table.
eng::GameObject* translated(eng::GameObject* parent, const std::string& name, const std::string& key,
                            eng::Vec3 position, eng::Vec2 size, float fontSize, eng::Color color, bool wrap,
                            const std::string& english) {
  menu::LabelStyle style;
  style.fontSize = fontSize;
  style.color = color;
  style.wrap = wrap;
  return menu::makeLabel(parent, name, key, menu::kCentre, position, size, style, english);
}

eng::UiButton* codeButton(eng::GameObject* parent, const std::string& name, bool primary, const std::string& key,
                          const std::string& english, eng::Vec3 position, eng::Vec2 size, float fontSize,
                          std::function<void()> action) {
  eng::GameObject* b = menu::makeButton(parent, name, menu::sprite(primary ? "button_wide" : "button_wide_secondary"),
                                        menu::kCentre, position, size, std::move(action));
  if (auto* i = b->getComponent<eng::UiImage>()) i->preserveAspect = false;
  translated(b, "Caption", key, {0, 4, 0}, {size.x - 60, size.y - 30}, fontSize, menu::kWhite, false, english);
  return b->getComponent<eng::UiButton>();
}

// The pop-up of level codes: share this level; type or paste a friend's code, then play or edit it.
void buildCodePanel(LevelCodePanel* codes) {
  eng::GameObject* canvas = eng::createObject("CodeCanvas");
  canvas->addComponentConfigured<eng::Canvas>([](eng::Canvas& c) { c.sortingOrder = kCodeCanvasOrder; });
  canvas->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  eng::GameObject* card = nullptr;
  eng::GameObject* shell = popup::makeShell(canvas, "CodePanel", kCodeCard, card);
  translated(card, "CodeTitle", "editor_level_code", {0, 540, 0}, {820, 110}, 62, menu::kCream, false, "Level code");
  codes->shareButton = codeButton(card, "CodeShare", true, "code_share", "Share level", {0, 400, 0}, {700, 140}, 50,
                                  [codes] { codes->ShareLevel(); });
  codes->shareNote =
      translated(card, "CodeShareNote", "code_share_unproved", {0, 280, 0}, {840, 90}, 30, menu::kMutedCream, true,
                 "Scramble or save the level to prove its optimum, then share it.");

  eng::GameObject* box = menu::makeImage(card, "CodeField", {}, menu::kCentre, {0, 120, 0}, {840, 170});
  if (auto* i = box->getComponent<eng::UiImage>()) i->color = kFieldColor;
  // The code is Latin letters and digits in every language: the Latin face.
  codes->field = plainLabel(box, "CodeText", menu::kCentre, {0, 0, 0}, {800, 150}, 44, menu::kWhite, "");
  codes->field->wrap = true;
  codes->field->fontFamily = fonts::kDefault;
  codes->fieldHint = codes->typing ? translated(box, "CodeHint", "code_hint_type", {0, 0, 0}, {800, 110}, 38,
                                                menu::kMutedCream, false, "Type or paste a code")
                                   : translated(box, "CodeHint", "code_hint_paste", {0, 0, 0}, {800, 110}, 38,
                                                menu::kMutedCream, false, "Copy a code, then press Paste");
  codeButton(card, "CodePaste", false, "code_paste", "Paste", {0, -50, 0}, {460, 120}, 44, [codes] { codes->Paste(); });
  // Filled by the panel, in the language's face, with whichever sentence applies.
  codes->message = plainLabel(card, "CodeMessage", menu::kCentre, {0, -190, 0}, {860, 130}, 34, kRefusalColor, "");
  codes->message->wrap = true;
  codes->message->gameObject().setActive(false);
  codes->openingButtons = {codeButton(card, "CodePlay", true, "play", "Play", {menu::mirroredX(-210), -350, 0},
                                      {400, 140}, 48, [codes] { codes->Play(); }),
                           codeButton(card, "CodeEdit", true, "code_edit", "Edit", {menu::mirroredX(210), -350, 0},
                                      {400, 140}, 48, [codes] { codes->Edit(); })};
  codeButton(card, "CodeClose", false, "code_close", "Close", {0, -510, 0}, {420, 110}, 40,
             [codes] { codes->Close(); });
  shell->addComponentConfigured<PopUpBackKey>([codes](PopUpBackKey& b) { b.onBack = [codes] { codes->Close(); }; });
  codes->panel = shell;
  shell->setActive(false);
}

}  // namespace

void buildEditorScene() {
  // --- world ---
  eng::GameObject* cameraObject = eng::createObject("Main Camera");
  cameraObject->setWorldPosition(kCameraPosition);
  cameraObject->addComponentConfigured<eng::Camera>([](eng::Camera& c) {
    c.orthographicSize = 5;
    c.backgroundColor = kCameraClear;
  });
  worldSprite("Gradient", nullptr, {kCameraPosition.x, kCameraPosition.y, 0}, sprite("ui/background"), {12, 20},
              kOrderGradient)
      ->addComponent<ViewBackdrop>();
  eng::GameObject* board = eng::createObject("Board");
  eng::GameObject* backdrop = worldSprite("background", board, {2.5f, 2.5f, 0}, sprite("board_backdrop"),
                                          {kBackdropSize, kBackdropSize}, kOrderBackdrop);
  eng::GameObject* holder = eng::createObject("TilesHolder", board);
  holder->setLocalPosition(kTilesHolderRest);
  eng::GameObject* frame = selectionFrame(board);

  // The controller first, so the controls can be bound to it; its scene references are filled in
  // below, before its scene start reads them.
  eng::GameObject* controller = eng::createObject("LevelEditor");
  LevelEditor* editor = controller->addComponentConfigured<LevelEditor>([&](LevelEditor& e) {
    e.tilesHolder = holder;
    e.background = backdrop;
    e.EditorSelectedTile = frame;
    e.fillTileID = 0;  // added cells show the empty-cell piece, as they count as empty
    e.boardTopUnits = kBoardTop;
    e.boardBottomUnits = kBoardBottom;
    e.boardCentre = {kCameraPosition.x, kCameraPosition.y, 0};
    const float dpi = eng::Screen::dpi();
    e.scrambleDrag.dragTreshold = dpi > 0 ? kDragInches * dpi : kDragPixelsWithoutDpi;
    e.proofLimits.maxStates = kProofStates;
    e.proofLimits.maxMemoryBytes = kProofBytes;
    e.proofLimits.maxSeconds = kProofSeconds;
    e.proofLimits.lowerBound = true;
  });
  auto call = [editor](void (LevelEditor::*op)()) { return [editor, op] { (editor->*op)(); }; };

  // --- user interface ---
  KeyPressHandler* handler = menu::makeBackKeyHandler();
  eng::GameObject* screen = eng::createObject("EditorCanvas");
  screen->addComponent<eng::Canvas>();
  screen->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });

  // Away from the back button, which a right-to-left reader finds at the top right.
  const float bandX = menu::mirroredX(kTopBandShift);
  eng::GameObject* top = menu::makeImage(screen, "TopBar", sprite("ui/panel"), menu::kTop, {bandX, -24, 0},
                                         {kTopBandWidth, kTopBand - 24});
  if (auto* r = top->getComponent<eng::UiRect>()) r->pivot = {0.5f, 1.0f};
  if (auto* i = top->getComponent<eng::UiImage>()) i->preserveAspect = false;
  editor->levelText =
      plainLabel(screen, "LevelText", menu::kTop, {bandX, kRowLevel, 0}, {440, 96}, 50, menu::kWhite, "");
  editor->difficultyText =
      plainLabel(screen, "DifficultyText", menu::kTop, {bandX, kRowPack, 0}, {440, 96}, 50, menu::kCream, "");
  editor->gridText = plainLabel(screen, "GridText", menu::kTop, {bandX, kRowGrid, 0}, {440, 96}, 50, menu::kCream, "");
  const float down = bandX - kStepperX, up = bandX + kStepperX;
  stepper(screen, "EditorPreviousLevel", down, kRowLevel, "\u25C0", call(&LevelEditor::PreviousLevel));
  stepper(screen, "EditorNextLevel", up, kRowLevel, "\u25B6", call(&LevelEditor::NextLevel));
  stepper(screen, "EditorPackDown", down, kRowPack, "\u25C0", call(&LevelEditor::DifficultyDecrease));
  stepper(screen, "EditorPackUp", up, kRowPack, "\u25B6", call(&LevelEditor::DifficultyIncrease));
  eng::UiButton* gridDown =
      stepper(screen, "EditorGridDown", down, kRowGrid, "\u2212", call(&LevelEditor::DecreaseGrid));
  eng::UiButton* gridUp = stepper(screen, "EditorGridUp", up, kRowGrid, "+", call(&LevelEditor::IncreaseGrid));

  // The line under the board: the scramble count and what the proof made of it.
  editor->movesCounter = plainLabel(screen, "MovesCounter", menu::kBottom, {menu::mirroredX(-255), kStatusY, 0},
                                    {480, 64}, 44, menu::kGold, "");
  editor->optimumText = plainLabel(screen, "OptimumText", menu::kBottom, {menu::mirroredX(255), kStatusY, 0}, {500, 64},
                                   44, menu::kCream, "");

  // The palette: a model button in a grid container; SelectorScript copies it per catalogue entry.
  constexpr float kPaletteWidth = kPaletteColumns * kPaletteCell + (kPaletteColumns - 1) * kPaletteGap;
  eng::GameObject* palette = menu::makeRect(screen, "Palette", menu::kBottom, {0, kPaletteTop, 0}, {kPaletteWidth, 0});
  if (auto* r = palette->getComponent<eng::UiRect>()) r->pivot = {0.5f, 1.0f};
  palette->addComponentConfigured<GridLayout>([](GridLayout& g) {
    g.columns = kPaletteColumns;
    g.cellSize = {kPaletteCell, kPaletteCell};
    g.spacing = {kPaletteGap, kPaletteGap};
  });
  auto* paletteGroup = palette->addComponent<eng::CanvasGroup>();
  eng::GameObject* model =
      menu::makeButton(palette, "AddTile", {}, menu::kTop, {}, {kPaletteCell, kPaletteCell}, nullptr);
  if (auto* i = model->getComponent<eng::UiImage>()) i->preserveAspect = false;
  eng::GameObject* overlay = eng::createObject("Overlay", model);
  overlay->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
  overlay->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) { i.raycastTarget = false; });
  palette->addComponentConfigured<SelectorScript>([&](SelectorScript& s) {
    s.levelEditor = controller;
    s.addTileIdentity = model;
  });

  // The controls. Undo is the one scramble control: it shows only while scrambling.
  Control save = control(screen, "EditorSave", 0, true, "editor_save", "Save", call(&LevelEditor::SaveLevel));
  editor->saveButton = save.button;
  editor->saveLabel = save.caption;
  Control scramble =
      control(screen, "EditorScramble", 1, true, "editor_scramble", "Scramble", call(&LevelEditor::toggleScramble));
  editor->scrambleButton = scramble.button;
  editor->scrambleLabel = scramble.caption;
  eng::GameObject* scrambleControls = menu::makeRect(screen, "ScrambleControls", menu::kCentre, {}, {0, 0});
  if (auto* r = scrambleControls->getComponent<eng::UiRect>()) r->stretch = true;
  control(scrambleControls, "EditorUndo", 2, false, "editor_undo", "Undo", call(&LevelEditor::Undo));
  editor->scrambleControls = scrambleControls;
  editor->reloadButton =
      control(screen, "EditorReload", 3, false, "editor_reload", "Reload", call(&LevelEditor::ReloadLevel)).button;
  editor->testPlayButton =
      control(screen, "EditorTestPlay", 4, true, "play", "Play", call(&LevelEditor::TestPlay)).button;

  // Changing tiles or the grid while scrambling would break the scramble the proof is about.
  editor->paletteGroup = paletteGroup;
  editor->editingOnlyButtons = {gridDown, gridUp};

  // Level codes: the pill in the palette's last row opens their panel.
  LevelCodePanel* codes = controller->addComponentConfigured<LevelCodePanel>([&](LevelCodePanel& c) {
    c.editor = editor;
    c.gamePage = build::gamePage;
#ifdef __EMSCRIPTEN__
    // A phone's page has no keyboard to type a code with: it comes in through the clipboard.
    c.typing = false;
#endif
    c.play = [](SharedLevelOpen opened, const std::string& code) {
      holdOpenedFriendLevel(std::move(opened), code);
      playHeld();
    };
  });
  const int entries = CoreManager::Instance && !CoreManager::Instance->Tiles.empty()
                          ? static_cast<int>(CoreManager::Instance->Tiles.size())
                          : kShippedCatalogueEntries;
  const int used = entries % kPaletteColumns;
  // The cells the last row leaves; a full last row would leave none, so the pill takes a row of its own.
  const int span = used == 0 ? kPaletteColumns : kPaletteColumns - used;
  const int row = entries / kPaletteColumns;
  const float spanWidth = span * kPaletteCell + (span - 1) * kPaletteGap;
  const float x = kPaletteWidth / 2 - spanWidth / 2;
  const float y = kPaletteTop - row * (kPaletteCell + kPaletteGap) - kPaletteCell / 2;
  eng::GameObject* pill =
      menu::makeButton(screen, "EditorLevelCode", menu::sprite("button_wide_secondary"), menu::kBottom, {x, y, 0},
                       {spanWidth, kPaletteCell}, [codes] { codes->Open(); });
  if (auto* i = pill->getComponent<eng::UiImage>()) i->preserveAspect = false;
  translated(pill, "Caption", "editor_level_code", {0, 4, 0}, {spanWidth - 60, kPaletteCell - 36}, 44, menu::kWhite,
             false, "Level code");
  buildCodePanel(codes);

  menu::makeBackButton(screen, handler, "main_menu");
}
