// Scene builders: each creates one scene's objects, sets their scene data and binds its buttons.
// Run-long managers are made once, by the start-up scene, through createRunManagers().
#pragma once

namespace eng {
class World;
}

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

// Registers every scene above with its name and build index.
void registerAllScenes(eng::World& world);
