// The "main" scene, the puzzle: what a visual editor would store as scene data. Camera and
// backdrop, the board frame ("TilesHolder") with its ball, the top bar with the level and move
// counters, the board buttons, the pause menu, the win screen, and the tutorials. Every tunable a
// designer would touch is named below with the reason for its value.
#include <map>
#include <string>
#include <vector>

#include "ui/making/GeneratedPlay.h"
#include "app/scenes/LevelMakingScreen.h"
#include "app/scenes/MenuKit.h"
#include "ui/making/MoreLevels.h"
#include "app/scenes/Scenes.h"
#include "audio/AnimationEvents.h"
#include "audio/StarAudio.h"
#include "core/AnimatedSolve.h"
#include "core/BoardCursor.h"
#include "core/GameManager.h"
#include "core/SolveButton.h"
#include "core/WinStars.h"
#include "core/model/CoreManager.h"
#include "core/model/GeneratedLevels.h"
#include "core/model/LevelChoice.h"
#include "core/model/LevelNames.h"
#include "core/rules/Calendar.h"
#include "core/rules/LevelData.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "tutorial/NextSlideHint.h"
#include "tutorial/Tutorial.h"
#include "tutorial/TutorialLesson.h"
#include "ui/DisableMeScript.h"
#include "ui/ViewBackdrop.h"
#include "ui/puzzle/BoardWells.h"
#include "ui/puzzle/FlightDressing.h"
#include "core/model/StoredRanges.h"

namespace {

// ---------------------------------------------------------------- tunables

// Slide timing: the tile's step, in cells per frame, grows by frame time / ratio every frame, so
// after t seconds it has covered about t^2 / (2 * ratio * frame time) cells. At 60 Hz, 1.0 takes a
// cell in 11 frames (0.18 s): a brisk push the eye can still follow. (A ratio of a few hundredths
// would finish in two frames and read as a jump.)
constexpr float kRatioTileAnim = 1.0f;
// Drag distance before a direction is chosen, in inches: a tenth of an inch ignores a trembling
// finger yet a one-cell drag on a phone (about a third of an inch) clears it easily.
constexpr float kDragThresholdInches = 0.1f;
// Ball speed in curve points per second. A straight tile holds 150 points: 400 rounds up to 7
// points a frame at 60 Hz, about a third of a second per tile, quick enough to watch, slow enough
// to follow the pipe.
constexpr int kBallSpeed = 400;
// After fast-forward: 25 points a frame, a tile in six frames.
constexpr int kBallSpeedFastForward = 1500;
// Level-end flight in seconds: long enough to enjoy the tiles leaving, short enough not to wait.
constexpr float kTimeToComplete = 1.2f;
// Fly-off curves: tiles spread sideways 0.8 cells per column step and fall three drops below
// their row. The drop grows with the board, whose view grows with it: half a cell per row plus
// half a cell takes even the top row, swollen and turned, past the bottom edge of the screen.
constexpr float kXDisplace = 0.8f;
constexpr float kYDisplacePerRow = 0.5f;
constexpr float kYDisplaceBase = 0.5f;
// Swelling per frame during the flight, until a tile is 1.4 times its size (about 13 frames).
constexpr eng::Vec3 kEndAnimScaleFactor{0.03f, 0.03f, 0};
// World position of the board frame's cell (0, 0) for a 5 x 5 board, so the board's centre is
// (2.5, 2.5). The camera looks 0.3 units above it: the board, half the screen tall, sits a little
// low, leaving the room above it to the top bar and the tutorial hint.
constexpr eng::Vec3 kTilesHolderRest{0.5f, 0.5f, 0};
constexpr eng::Vec3 kCameraPosition{2.5f, 2.8f, -10};
// The backdrop overhangs the cells by 3 % of the board on each side, a frame around the wells.
constexpr float kBackdropSize = 1.06f;
// Ball sprite size: the pearl fills 90 % of its image, so 0.5 gives a ball 45 % of a cell wide.
constexpr float kBallSize = 0.5f;
// Empty-cell wells, a little smaller than a cell so the backdrop shows between them.
constexpr float kWellSize = 0.94f;
// Tutorial hand: 1.1 cells tall reads as a hand without hiding the tile it points at.
constexpr float kHandSize = 1.1f;
// Tutorial timing: pause on the tile, glide to the empty cell, pause there.
constexpr float kTutorialHoldSeconds = 0.35f;
// Largest search the tutorial may run to find the slide its hand shows.
constexpr std::size_t kTutorialSearchStates = 200000;
constexpr float kTutorialGlideSeconds = 0.9f;
// Win screen: the panel takes a third of a second to pop in; the stars start right after it and
// follow each other at 0.15 s, close enough to read as one cheer, apart enough to hear three.
constexpr float kWinPanelSeconds = 0.6f;
constexpr float kStarsShowSeconds = 0.35f;
constexpr float kStarStaggerSeconds = 0.15f;
// The solve button's attention pulse: 12 % larger at its peak, once every 1.4 s.
constexpr float kAttentionScale = 1.12f;
constexpr float kAttentionPeriodSeconds = 1.4f;

// The daily's date under its name is words, not a number: smaller than the counters' 104.
constexpr float kDateFontSize = 72;

// Drawing orders in the world (tiles use 1 to 3 and the shown solution 11 to 13).
constexpr int kOrderGradient = -100;
constexpr int kOrderBackdrop = -10;
constexpr int kOrderWells = -5;
// The ball rides over the shown solution too: the hint must not hide where the ball waits.
constexpr int kOrderBall = 14;
constexpr int kOrderHand = 30;
constexpr int kOrderKeyCursor = 16;  // over the tiles and the ball, under the tutorial's hand
// Orders per tile in the fly-off: wider than a tile's own three (body, pipe, booster mark).
constexpr int kFlightBand = 4;

// ---------------------------------------------------------------- palette

constexpr eng::Color kCameraClear = eng::Color::hex(0x1B2A3A);
constexpr eng::Color kCream = eng::Color::hex(0xF3E9D2);
constexpr eng::Color kWhite = eng::Color::white();
constexpr eng::Color kGold = eng::Color::hex(0xF9C74F);
constexpr eng::Color kWell = eng::Color::hex(0xD8E0EA);  // tints the well sprite toward #243749
constexpr eng::Color kDim = eng::Color::hex(0x0B1118, 0.62f);
// The shown solution: the solved board as a gold ghost over the real one, its pipe in the finish
// ring's coral, so it reads as a hint layer and not as tiles the player could take.
constexpr eng::Color kSolutionTile = eng::Color::hex(0xFFD978);
constexpr eng::Color kSolutionPath = eng::Color::hex(0xE4573D);

// ---------------------------------------------------------------- texts

// The English of every key the scene shows: what a label says when the scene is built without the
// run's string table (bare test boots). With the table, the translated label takes over.
const std::map<std::string, std::string>& texts() {
  static const std::map<std::string, std::string> table = {
      {"moves", "Moves"},
      {"level", "Level"},
      {"paused", "Paused"},
      {"resume", "Resume"},
      {"restart", "Restart"},
      {"menu", "Menu"},
      {"level_complete", "Level Complete!"},
      {"next", "Next"},
      {"replay", "Replay"},
      {"tutorial_slide", "Slide a tile into the empty space to connect the pipe"},
      {"tutorial_booster", "Boosters lift the ball upward"},
      {"next_slide_too_long",
       "This board is too tangled to find the next slide quickly. Show the whole solution instead?"},
      {"next_slide_show_solution", "Show solution"},
      {"next_slide_not_now", "Not now"},
  };
  return table;
}

std::string textOf(const std::string& key) {
  auto it = texts().find(key);
  return it == texts().end() ? key : it->second;
}

// ---------------------------------------------------------------- building blocks

eng::SpriteAsset sprite(const std::string& name) { return eng::Resources::loadSprite("Sprites/" + name); }

eng::GameObject* worldSprite(const std::string& name, eng::GameObject* parent, const eng::Vec3& localPosition,
                             const std::string& spriteName, eng::Vec2 size, int order, eng::Color color = kWhite) {
  eng::GameObject* o = eng::createObject(name, parent);
  o->setLocalPosition(localPosition);
  o->addComponentConfigured<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
    r.sprite = sprite(spriteName);
    r.size = size;
    r.sortingOrder = order;
    r.color = color;
  });
  return o;
}

// A translated label named after its key (tests and the menu layer find labels so); a bare test
// boot without the string table shows the English.
eng::GameObject* label(eng::GameObject* parent, const std::string& key, eng::Vec2 anchor, eng::Vec3 position,
                       eng::Vec2 size, const menu::LabelStyle& style) {
  return menu::makeLabel(parent, "Label_" + key, key, anchor, position, size, style, textOf(key));
}

eng::UiText* counter(eng::GameObject* parent, const std::string& name, eng::Vec3 position, eng::Color color,
                     const std::string& shown) {
  auto* t = menu::makeNumberLabel(parent, name, menu::kBottom, position, {300, 130}, 104)->getComponent<eng::UiText>();
  t->color = color;
  t->setText(shown);
  return t;
}

// Panels and wide buttons stretch their art over the rect; only the round buttons and the stars
// keep their drawing's proportions.
eng::GameObject* panel(eng::GameObject* parent, const std::string& name, const std::string& face, eng::Vec2 anchor,
                       eng::Vec3 position, eng::Vec2 size, bool catchesPresses) {
  eng::GameObject* o = menu::makeImage(parent, name, sprite(face), anchor, position, size, catchesPresses);
  o->getComponent<eng::UiImage>()->preserveAspect = false;
  return o;
}

// A dimmed layer over the whole screen that takes every press, under a pop-up's panel.
eng::GameObject* dimLayer(eng::GameObject* parent, const std::string& name) {
  eng::GameObject* o = eng::createObject(name, parent);
  o->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.stretch = true;
    r.bleed = true;
  });
  o->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
    i.color = kDim;
    i.raycastTarget = true;
  });
  o->addComponent<eng::CanvasGroup>();
  return o;
}

eng::UiButton* sceneButton(eng::GameObject* parent, const std::string& name, const std::string& face, eng::Vec2 anchor,
                           eng::Vec3 position, eng::Vec2 size, std::function<void()> onClick) {
  eng::GameObject* o = menu::makeButton(parent, name, sprite(face), anchor, position, size, std::move(onClick));
  auto* b = o->getComponent<eng::UiButton>();
  b->colors.normal = kWhite;
  b->colors.highlighted = eng::Color::hex(0xF4F4F4);
  b->colors.pressed = eng::Color::hex(0xC9CED6);
  // Unusable buttons fade back rather than grey out, so the bars keep their colours.
  b->colors.disabled = eng::Color::hex(0xFFFFFF, 0.35f);
  return b;
}

eng::UiButton* wideButton(eng::GameObject* parent, const std::string& name, const std::string& face,
                          const std::string& key, eng::Vec3 position, eng::Vec2 size, std::function<void()> onClick) {
  eng::UiButton* b = sceneButton(parent, name, face, menu::kCentre, position, size, std::move(onClick));
  b->gameObject().getComponent<eng::UiImage>()->preserveAspect = false;
  label(&b->gameObject(), key, menu::kCentre, {0, 6, 0}, {size.x - 80, size.y - 50}, {.fontSize = 64, .color = kWhite});
  return b;
}

// The board size of the level the scene is about to load (the controller reads the same choice
// when it starts); a 5 x 5 board, the layout's own, when the file cannot be read.
int selectedBoardSize() {
  if (const int side = LevelChoice::testPlayBoardSide(); side > 0) return side;
  const std::string pack = LevelChoice::selectedPack();
  const int n = LevelChoice::selectedNumber();
  if (auto made = generated::find(pack, n)) return made->LevelGrid;
  if (auto file = eng::Resources::loadText(levelResourcePath(pack, n)))
    if (CoreManager::Instance)
      if (auto read = readLevelFile(*file, CoreManager::Instance->CatalogueFlags()); read.level)
        return read.level->LevelGrid;
  return 5;
}

std::shared_ptr<eng::AnimatorController> controllerOf(std::shared_ptr<eng::AnimationClip> clip) {
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->clips.push_back(std::move(clip));
  return controller;
}

// The solve button's attention pulse; its first pose is the button at rest.
std::shared_ptr<eng::AnimatorController> attentionAnimation() {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = "Attention";
  clip->length = kAttentionPeriodSeconds;
  clip->loop = true;
  clip->tracks.push_back({"",
                          eng::AnimProperty::ScaleUniform,
                          {{0, 1}, {0.25f, kAttentionScale}, {0.5f, 1}, {kAttentionPeriodSeconds, 1}}});
  return controllerOf(clip);
}

// The win screen's opening: the panel pops in, then the star hook shows the earned stars, which
// pop in one after the other on their own timelines.
std::shared_ptr<eng::AnimatorController> winAnimation(AnimationEvents* hook) {
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = "WinOpen";
  clip->length = kWinPanelSeconds;
  clip->tracks.push_back({"", eng::AnimProperty::Alpha, {{0, 0}, {0.2f, 1}}});
  clip->tracks.push_back({"Panel", eng::AnimProperty::ScaleUniform, {{0, 0.7f}, {0.2f, 1.05f}, {0.32f, 1}}});
  clip->events.push_back({kStarsShowSeconds, [hook](eng::GameObject&) { hook->TriggerStarAnimation(); }});
  return controllerOf(clip);
}

// One earned star coming into view: it waits its turn in the row, overshoots and settles, and
// chimes as it pops, so three stars ring out one after the other, each a step higher.
std::shared_ptr<eng::AnimatorController> starAnimation(int index, StarAudio* chime) {
  const float t0 = kStarStaggerSeconds * static_cast<float>(index);
  auto clip = std::make_shared<eng::AnimationClip>();
  clip->name = "StarAppear";
  clip->length = t0 + 0.22f;
  clip->tracks.push_back(
      {"", eng::AnimProperty::ScaleUniform, {{0, 0}, {t0, 0}, {t0 + 0.12f, 1.25f}, {t0 + 0.22f, 1}}});
  clip->events.push_back({t0, [chime](eng::GameObject&) { chime->PlayStarAudio(); }});
  return controllerOf(clip);
}

}  // namespace

void buildMainScene() {
  // A made level the run no longer holds is made again, behind a screen of its own so no frame
  // waits for it; one that cannot be leaves for the packs rather than open an empty board.
  ChosenLevelMaking making;
  switch (LevelChoice::selected().isTestPlay() ? ChosenLevel::Held : chosenLevelNeeds(making)) {
    case ChosenLevel::Held:
      break;
    case ChosenLevel::ToMake:
      buildLevelMakingScreen(making);
      return;
    case ChosenLevel::CannotBeMade:
      eng::SceneManager::loadScene("level_packs");
      return;
  }
  // --- world ---
  eng::GameObject* cameraObject = eng::createObject("Main Camera");
  cameraObject->setWorldPosition(kCameraPosition);
  cameraObject->addComponentConfigured<eng::Camera>([](eng::Camera& c) {
    c.orthographicSize = 5;
    c.backgroundColor = kCameraClear;
  });
  eng::GameObject* gradient = worldSprite("Gradient", nullptr, {kCameraPosition.x, kCameraPosition.y, 0},
                                          "ui/background", {12, 20}, kOrderGradient);
  gradient->addComponent<ViewBackdrop>();

  eng::GameObject* board = eng::createObject("Board");
  eng::GameObject* backdrop = worldSprite("background", board, {2.5f, 2.5f, 0}, "board_backdrop",
                                          {kBackdropSize, kBackdropSize}, kOrderBackdrop);
  eng::GameObject* holder = eng::createObject("TilesHolder", board);
  holder->setLocalPosition(kTilesHolderRest);
  eng::GameObject* ball = worldSprite("Ball", holder, {}, "ball", {kBallSize, kBallSize}, kOrderBall);
  eng::GameObject* keyCursor = worldSprite("KeyboardCursor", holder, {}, "cursor", {1, 1}, kOrderKeyCursor);
  keyCursor->setActive(false);
  // The marker template for the debug modes lives under the board so it dies with the scene.
  eng::GameObject* debugMarker = eng::World::current().createObject("DebugMarker", board, true);
  debugMarker->addComponentConfigured<eng::SpriteRenderer>([](eng::SpriteRenderer& r) {
    r.sprite = sprite("debug_marker");
    r.sortingOrder = 20;
  });

  // --- user interface ---
  eng::GameObject* canvas = eng::createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  canvas->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });

  // Buttons call the scene's controller; it is made last, once everything it refers to exists.
  auto call = [](void (GameManager::*op)()) {
    return [op] {
      if (GameManager::instance) (GameManager::instance->*op)();
    };
  };

  // Rects are placed by their centres, in units of the 1080 x 1920 reference screen.
  eng::GameObject* top = panel(canvas, "TopBar", "ui/panel", menu::kTop, {0, -186, 0}, {1000, 300}, false);
  // A right-to-left reader meets the bar mirrored, as the menus and the win panel are: the way home
  // and the level first on the right, the moves and the pause button on the left.
  sceneButton(top, "Menu", "btn_menu", menu::mirroredAnchor(menu::kLeft), {menu::mirroredX(115), 4, 0}, {170, 170},
              call(&GameManager::ReturnToMenu));
  eng::UiButton* pauseButton = sceneButton(top, "Pause", "btn_pause", menu::mirroredAnchor(menu::kRight),
                                           {menu::mirroredX(-115), 4, 0}, {170, 170}, call(&GameManager::Pause));
  eng::GameObject* levelBox = menu::makeRect(top, "LevelBox", menu::kCentre, {menu::mirroredX(-160), 0, 0}, {300, 240});
  // The day's puzzle is headed by its name over its date: a number there would read as a level's.
  const LevelChoice choice = LevelChoice::selected();
  const bool daily = choice.kind == LevelChoice::Kind::Daily;
  label(levelBox, daily ? "pack_daily" : "level", menu::kTop, {0, -64, 0}, {300, 92},
        {.fontSize = 46, .color = kCream});
  eng::UiText* levelCount = counter(levelBox, "LevelCount", {0, 95, 0}, kWhite, std::to_string(choice.shownNumber()));
  if (daily) {
    const CalendarDate date = dateFromDays(choice.number);
    levelCount->fontSize = kDateFontSize;
    levelCount->shrinkToFit = true;
    menu::showMonthDay(*levelCount, date.year, date.month, date.day);
  }
  eng::GameObject* movesBox = menu::makeRect(top, "MovesBox", menu::kCentre, {menu::mirroredX(160), 0, 0}, {300, 240});
  label(movesBox, "moves", menu::kTop, {0, -64, 0}, {300, 92}, {.fontSize = 46, .color = kCream});
  eng::UiText* movesCount = counter(movesBox, "MovesCount", {0, 95, 0}, kGold, "0");

  // Tutorial hints sit between the top bar and the board.
  auto hint = [&](const std::string& key) {
    eng::GameObject* o =
        label(canvas, key, menu::kTop, {0, -422, 0}, {940, 160}, {.fontSize = 50, .color = kCream, .wrap = true});
    o->setActive(false);
    return o;
  };
  eng::GameObject* slideHint = hint("tutorial_slide");
  eng::GameObject* boosterHint = hint("tutorial_booster");
  // Captions the scene's dressing adds later go here, under the pause menu and the win screen.
  eng::GameObject* captions = eng::createObject("Captions", canvas);
  captions->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });

  eng::GameObject* bottom = menu::makeRect(canvas, "BottomBar", menu::kBottom, {0, 180, 0}, {1000, 220});
  // Five round buttons across the bar; a thumb still finds each one.
  const float spacing = 196;
  const eng::Vec2 round{176, 176};
  eng::UiButton* restart = sceneButton(bottom, "Restart", "btn_restart", menu::kCentre, {-2 * spacing, 0, 0}, round,
                                       call(&GameManager::ReloadLevel));
  eng::UiButton* undo =
      sceneButton(bottom, "Undo", "btn_undo", menu::kCentre, {-1 * spacing, 0, 0}, round, call(&GameManager::Undo));
  // The hint road decides what a press of either hint does (a hint, or the offer when none are
  // left), so the ad layer binds both buttons.
  eng::UiButton* nextSlide = sceneButton(bottom, "NextSlide", "btn_blank", menu::kCentre, {0, 0, 0}, round, nullptr);
  menu::makeImage(&nextSlide->gameObject(), "Hand", sprite("hand"), menu::kCentre, {8, -6, 0}, {112, 112});
  eng::GameObject* spinner =
      menu::makeImage(&nextSlide->gameObject(), "Searching", sprite("fx_ring"), menu::kCentre, {}, {168, 168});
  spinner->setActive(false);
  eng::UiButton* solve = sceneButton(bottom, "Solve", "btn_solve", menu::kCentre, {1 * spacing, 0, 0}, round, nullptr);
  AnimatedSolve* animatedSolve = solve->gameObject().addComponentConfigured<AnimatedSolve>(
      [](AnimatedSolve& a) { a.myController = attentionAnimation(); });
  solve->gameObject().addComponent<SolveButton>();
  eng::UiButton* fast = sceneButton(bottom, "FastForward", "btn_fastforward", menu::kCentre, {2 * spacing, 0, 0}, round,
                                    call(&GameManager::FastForward));

  // --- pause menu ---
  eng::GameObject* pause = dimLayer(canvas, "PauseMenu");
  // Resume fades the menu out; the fade gives the board its input back and time its pace.
  auto* closer = pause->addComponentConfigured<DisableMeScript>([](DisableMeScript& d) { d.UIUNPAUSE = true; });
  eng::GameObject* pausePanel = panel(pause, "Panel", "board_backdrop", menu::kCentre, {}, {860, 900}, true);
  label(pausePanel, "paused", menu::kTop, {0, -145, 0}, {760, 150}, {.fontSize = 92, .color = kWhite});
  wideButton(pausePanel, "Resume", "ui/button_wide", "resume", {0, 90, 0}, {620, 190}, [closer] { closer->Disable(); });
  wideButton(pausePanel, "PauseRestart", "ui/button_wide_secondary", "restart", {0, -120, 0}, {620, 190},
             call(&GameManager::ReloadLevel));
  wideButton(pausePanel, "PauseMenu", "ui/button_wide_secondary", "menu", {0, -330, 0}, {620, 190},
             call(&GameManager::ReturnToMenu));
  pause->setActive(false);

  // --- win screen (the summary of moves, target and best stars sits between the stars and Next) ---
  eng::GameObject* win = dimLayer(canvas, "WinScreen");
  // Centred in the room the two bars leave (1294 units on the reference screen, the bar under the
  // board a little lower than the one over it) with a margin, so it never covers the dimmed top bar.
  eng::GameObject* winPanel = panel(win, "Panel", "board_backdrop", menu::kCentre, {0, -23, 0}, {880, 1250}, true);
  eng::GameObject* winTitle =
      label(winPanel, "level_complete", menu::kTop, {0, -135, 0}, {780, 150}, {.fontSize = 84, .color = kWhite});
  eng::GameObject* starRow = menu::makeRect(winPanel, "Stars", menu::kTop, {0, -345, 0}, {780, 260});
  WinStars* winStars = win->addComponent<WinStars>();
  for (int i = 0; i < 3; ++i) {
    // The middle star stands a little higher and larger, as a podium.
    const float size = i == 1 ? 240.0f : 200.0f;
    const float lift = i == 1 ? 30.0f : 0.0f;
    eng::GameObject* slot = menu::makeImage(starRow, "Star" + std::to_string(i + 1), sprite("star_empty"),
                                            menu::kCentre, {(static_cast<float>(i) - 1) * 250, lift, 0}, {size, size});
    eng::GameObject* full = eng::createObject("Full", slot);
    full->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.stretch = true; });
    full->addComponentConfigured<eng::UiImage>([](eng::UiImage& im) {
      im.sprite = sprite("star_full");
      im.raycastTarget = false;
      im.preserveAspect = true;
    });
    // Hidden at zero size: its own animation grows it once the star hook shows it.
    full->setLocalScale({0, 0, 1});
    StarAudio* chime = full->addComponent<StarAudio>();
    full->addComponentConfigured<eng::Animator>([&](eng::Animator& a) { a.controller = starAnimation(i, chime); });
    full->setActive(false);
    winStars->stars[static_cast<std::size_t>(i)] = full;
  }
  AnimationEvents* starHook =
      win->addComponentConfigured<AnimationEvents>([&](AnimationEvents& e) { e.starHolder = win; });
  // The win screen is left once: a quick second tap while the slide covers the screen would
  // otherwise announce leaving the level (and finishing the pack) twice.
  auto leaveOnce = [win, call](void (GameManager::*op)()) {
    return [win, op = call(op)] {
      auto* group = win->getComponent<eng::CanvasGroup>();
      if (group && !group->interactable) return;
      if (group) group->interactable = false;
      // Every way off the win screen ends one level for the ad cadence; an ad it brings up
      // comes first, over the still win screen, and the way on follows once it has gone.
      leaveFinishedLevel(op);
    };
  };
  eng::UiButton* next = wideButton(winPanel, "Next", "ui/button_wide", "next", {0, -130, 0}, {620, 190},
                                   leaveOnce(&GameManager::NextLevel));
  // Past a pack's end, Next makes the pack's next level; the ring shows while it is made.
  eng::GameObject* nextRing =
      menu::makeImage(&next->gameObject(), "Making", sprite("fx_ring"), menu::kRight, {-70, 6, 0}, {110, 110});
  nextRing->setActive(false);
  next->gameObject().addComponentConfigured<MoreLevels>([&](MoreLevels& m) { m.spinner = nextRing; });
  goOnPastPacksThroughMoreLevels();
  wideButton(winPanel, "Replay", "ui/button_wide_secondary", "replay", {0, -330, 0}, {620, 170},
             leaveOnce(&GameManager::ReloadLevel));
  wideButton(winPanel, "WinMenu", "ui/button_wide_secondary", "menu", {0, -515, 0}, {620, 170},
             leaveOnce(&GameManager::ReturnToMenu));
  win->addComponentConfigured<eng::Animator>([&](eng::Animator& a) { a.controller = winAnimation(starHook); });
  win->setActive(false);

  // --- the controller ---
  eng::GameObject* controller = eng::createObject("GameManager");
  GameManager* gm = controller->addComponentConfigured<GameManager>([&](GameManager& g) {
    g.tilesHolder = holder;
    g.background = backdrop;
    g.ballObject = ball;
    g.DebugObject = debugMarker;
    g.movesCountText = movesCount;
    g.levelCountText = daily ? nullptr : levelCount;
    g.flight.xdisplace = kXDisplace;
    g.flight.ydisplace = kYDisplaceBase + kYDisplacePerRow * static_cast<float>(selectedBoardSize());
    g.slide.dragTreshold = kDragThresholdInches;
    g.slide.ratioTileAnim = kRatioTileAnim;
    g.ballRun.ballSpeed = kBallSpeed;
    g.ballRun.ballSpeedFastForward = kBallSpeedFastForward;
    g.flight.timeToComplete = kTimeToComplete;
    g.flight.endAnimScaleFactor = kEndAnimScaleFactor;
    g.solutionOverlay.solutionTileColor = kSolutionTile;
    g.solutionOverlay.solutionPathColor = kSolutionPath;
    g.fastButton = fast;
    g.undoButton = undo;
    g.anSol = animatedSolve;
    g.winScreen = win;
    g.pauseMenu = pause;
  });
  controller->addComponentConfigured<BoardCursor>([&](BoardCursor& c) {
    c.game = gm;
    c.marker = keyCursor;
    c.anchor = pauseButton;
    c.shortcuts = {{plat::Key::Z, undo},      {plat::Key::R, restart}, {plat::Key::H, solve},
                   {plat::Key::N, nextSlide}, {plat::Key::F, fast},    {plat::Key::P, pauseButton}};
  });
  board->addComponentConfigured<BoardWells>([&](BoardWells& w) {
    w.game = gm;
    w.well = sprite("tile_empty");
    w.size = kWellSize;
    w.sortingOrder = kOrderWells;
    w.color = kWell;
  });
  board->addComponentConfigured<FlightDressing>([&](FlightDressing& f) {
    f.game = gm;
    f.band = kFlightBand;
  });

  // --- tutorials (after the controller, so their scripts see the loaded board) ---
  auto tutorial = [&](const std::string& name, const std::string& pack, int level, bool booster,
                      eng::GameObject* label) {
    eng::GameObject* hand = eng::createObject(name);
    // The object is the fingertip; the image hangs below it (the tip is at 95 % of its height).
    worldSprite("Hand", hand, {0.05f, -0.45f * kHandSize, 0}, "hand", {kHandSize, kHandSize}, kOrderHand);
    hand->addComponentConfigured<Tutorial>([&](Tutorial& t) {
      t.levelGroup = pack;
      t.levelNumber = level;
      // A resting key frame until the script is written from the board at scene start.
      t.frames = {Tutorial::KeyFrame{}};
    });
    hand->addComponentConfigured<TutorialScript>([&](TutorialScript& s) {
      s.showBooster = booster;
      s.holdSeconds = kTutorialHoldSeconds;
      s.glideSeconds = kTutorialGlideSeconds;
      s.searchStates = kTutorialSearchStates;
    });
    controller->addComponentConfigured<TutorialHint>([&](TutorialHint& h) {
      h.tutorial = hand;
      h.label = label;
    });
    return hand;
  };
  tutorial("TutorialSlide", "easy", 1, false, slideHint);

  // --- the next-slide hint: the tutorial's hand on the first slide of a shortest answer ---
  eng::GameObject* hintHand = eng::createObject("NextSlideHand");
  worldSprite("Hand", hintHand, {0.05f, -0.45f * kHandSize, 0}, "hand", {kHandSize, kHandSize}, kOrderHand);
  hintHand->addComponent<Tutorial>();
  hintHand->setActive(false);
  eng::GameObject* tooLong = dimLayer(canvas, "NextSlideTooLong");
  eng::GameObject* tooLongPanel = panel(tooLong, "Panel", "board_backdrop", menu::kCentre, {}, {860, 900}, true);
  label(tooLongPanel, "next_slide_too_long", menu::kTop, {0, -210, 0}, {740, 260},
        {.fontSize = 50, .color = kCream, .wrap = true});
  NextSlideHint* nextSlideHint = controller->addComponentConfigured<NextSlideHint>([&](NextSlideHint& h) {
    h.hand = hintHand;
    h.spinner = spinner;
    h.budgetNote = tooLong;
    h.holdSeconds = kTutorialHoldSeconds;
    h.glideSeconds = kTutorialGlideSeconds;
  });
  wideButton(tooLongPanel, "ShowSolutionInstead", "ui/button_wide", "next_slide_show_solution", {0, -60, 0}, {620, 190},
             [nextSlideHint] { nextSlideHint->OverlayInstead(); });
  wideButton(tooLongPanel, "NotNow", "ui/button_wide_secondary", "next_slide_not_now", {0, -270, 0}, {620, 190},
             [nextSlideHint] { nextSlideHint->CloseNote(); });
  tooLong->setActive(false);
  eng::GameObject* boosterLesson = nullptr;
  if (auto boosterLevel = firstBoosterLevel())
    boosterLesson = tutorial("TutorialBooster", boosterLevel->first, boosterLevel->second, true, boosterHint);

  MainSceneParts parts;
  parts.gameManager = gm;
  parts.canvas = canvas;
  parts.pauseMenu = pause;
  parts.winScreen = win;
  parts.winPanel = winPanel;
  parts.winTitle = winTitle;
  parts.topBar = top->getComponent<eng::UiRect>();
  parts.bottomBar = bottom->getComponent<eng::UiRect>();
  parts.captions = captions;
  parts.boosterLesson = boosterLesson;
  parts.board = board;
  parts.solveButton = solve;
  parts.nextSlide = nextSlideHint;
  parts.nextSlideButton = nextSlide;
  decorateMainScene(parts);
  dressPuzzleScene(parts);
  decorateMainSceneHints(parts);
}
