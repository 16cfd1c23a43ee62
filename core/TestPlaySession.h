// A level from the editor played in the puzzle scene. While it is active the board reads the level
// from the user folder instead of the shipped packs, keeps the result out of the packs' progress
// (the stars are shown, not stored), and its way out (win screen, menu) leads back to the editor.
// Class-wide so it crosses the scene change; the editor sets it and clears it when it opens again.
#pragma once
#include <string>

struct TestPlaySession {
  static inline bool active = false;
  static inline std::string difficulty;  // pack of the editor's level
  static inline int level = 1;
  static inline int boardSize = 5;  // side of the saved level, for the scene's layout
  // The scene the way out leads to.
  static inline std::string returnScene = "editor";

  static void begin(const std::string& pack, int number, int side) {
    active = true;
    difficulty = pack;
    level = number;
    boardSize = side;
  }
  static void end() { active = false; }
};
