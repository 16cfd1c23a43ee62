// Scene builders: each creates one scene's objects, sets their scene data and binds its buttons.
// Run-long managers are made once, by the start-up scene, through createRunManagers().
#pragma once
#include <functional>
#include <string>

#include "engine/Math.h"

namespace eng {
class World;
class GameObject;
class UiButton;
class UiRect;
}  // namespace eng
class GameManager;
class NextSlideHint;

// Build index 0: run-long managers, ad start-up, then loads build index 1.
void buildStartupScene();
// Build index 1, "start": the logo, then "main_menu" after a delay.
void buildStartScreen();
void buildMainMenuScene();     // "main_menu"
void buildLevelPacksScene();   // "level_packs"
void buildLevelSelectScene();  // "level_select"
void buildMainScene();         // "main", the puzzle
void buildEditorScene();       // "editor"

// Managers that survive every scene change, one group per subsystem; each group skips the
// managers that already exist.
void createRunManagers();
void createCoreManagers();          // CoreManager (catalogue), LevelManager, HintsTracker, SlideMaster
void createAudioManagers();         // SoundManager, EventsDispatcher
void createLocalizationManagers();  // LanguageManager
void createUiManagers();            // OneTimeFadeIn and the other menu-wide objects
void createServiceManagers();       // ads, social, consent
void createConsentManagers();       // the privacy pop-up and its string table
void createSocialManagers();        // rate prompt and panels, share chooser, their string table

// Run-long objects that must wait for the player's privacy choice (an ad layer's requests, say)
// go under this object: the consent panel keeps it hidden until a choice exists. Null before
// createConsentManagers() has run.
eng::GameObject* afterConsentRoot();
// AdsManager and Rewards (with the house network in builds with ads), HintsTrackerLegacy.
void createAdManagers();

// The puzzle scene's objects that the menu layer decorates (back key, pause pop-up fade, fades).
struct MainSceneParts {
  GameManager* gameManager = nullptr;
  eng::GameObject* canvas = nullptr;     // the scene's UI root
  eng::GameObject* pauseMenu = nullptr;  // hidden pause panel (Resume, PauseRestart, PauseMenu)
  eng::GameObject* winScreen = nullptr;  // hidden win panel (Next, Replay, WinMenu)
  eng::GameObject* winPanel = nullptr;   // the win screen's panel, and its title on it
  eng::GameObject* winTitle = nullptr;
  eng::UiRect* topBar = nullptr;  // the button bars, which the fly-off stays clear of
  eng::UiRect* bottomBar = nullptr;
  eng::GameObject* captions = nullptr;       // where added captions go, under the pause menu and win screen
  eng::GameObject* boosterLesson = nullptr;  // the booster lesson's hand; null when no level has one
  eng::GameObject* board = nullptr;          // backdrop + tiles holder root
  eng::UiButton* solveButton = nullptr;      // shows the solution (bound to the hint road by the ad layer)
  NextSlideHint* nextSlide = nullptr;        // the next-slide hint (its button bound by the ad layer too)
  eng::UiButton* nextSlideButton = nullptr;
};
// Called by buildMainScene() once its objects exist; defined by the menu layer.
void decorateMainScene(const MainSceneParts& parts);
// Called next: the puzzle's look and feel (tile legend, the arrival, the fly-off's stage, the win
// summary, the fast-forward light).
void dressPuzzleScene(const MainSceneParts& parts);
// The ad layer's share: the solve button's hints-left coin and its road through the rewarded
// offer once no hints are left.
void decorateMainSceneHints(const MainSceneParts& parts);
// One finished level for the ad cadence, then go (at once, or once the ad it brought has gone).
void leaveFinishedLevel(const std::function<void()>& go);

// A round Share button that offers the game through the share chooser, with its caption from the
// social table below it when captionSize > 0. Position and sizes in canvas units.
eng::GameObject* makeShareButton(eng::GameObject* parent, const std::string& name, eng::Vec2 anchor, eng::Vec3 position,
                                 float size, float captionSize);

// When set (by the run harness's --start-scene), the start-up scene loads this scene instead of
// build index 1, after the run-long managers exist.
void setStartSceneOverride(const std::string& sceneName);
// A friend's level code the start-up opens in the puzzle scene once the managers are made (a code
// refused is logged and the game starts as usual).
void setLevelCodeToOpen(const std::string& code);
const std::string& startSceneOverride();

// Registers every scene above with its name and build index.
void registerAllScenes(eng::World& world);
