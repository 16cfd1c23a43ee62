// A level in memory: the record as it was read from its file, and the reading and writing of level
// files (shipped resources for the game, data-folder files for the editor). The board being played
// or edited is not here but in a Board (core/rules/Board.h), loaded from this record.
#pragma once
#include <optional>
#include <string>

#include "core/rules/Board.h"
#include "core/rules/LevelData.h"

class Level {
 public:
  using LevelData = ::LevelData;

  // The record as read or as it will be written; unset when no level could be read.
  std::optional<LevelData> DataLevel;

  // Reads level `number` of pack `difficulty` into obj: the data-folder file levelFileName() when
  // debug (the editor), else the shipped resource levelResourcePath() (core/model/LevelNames.h).
  // The file is checked whole (readLevelFile) against the run's catalogue; returns why it was
  // refused, or "" when the level was read.
  static std::string Load(Level& obj, const std::string& difficulty, int number, bool debug);
  // Writes obj.DataLevel, with the board's cells and side in it, to the data-folder file, replacing
  // any earlier one.
  static void Write(Level& obj, const Board& board, const std::string& difficulty, int number);

  void ClearSolution();
  void AppendToSolution(int num);
};
