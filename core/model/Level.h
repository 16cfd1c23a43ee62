// A level in memory: the working board as a 2D grid of tile ids plus the record it was read from,
// and the reading and writing of level files (shipped resources for the game, data-folder files
// for the editor).
#pragma once
#include <optional>
#include <string>

#include "core/model/Grid2D.h"
#include "core/rules/LevelData.h"

class Level {
 public:
  using LevelData = ::LevelData;

  // The working board [x, y]; the game's moves and the editor update it.
  Grid2D<int> GridPos;
  // The record as read or as it will be written; unset when no level could be read.
  std::optional<LevelData> DataLevel;

  // Reads level `number` of pack `difficulty` into obj: the data-folder file levelFileName() when
  // debug (the editor), else the shipped resource levelResourcePath() (core/model/LevelNames.h).
  // The file is checked whole (readLevelFile) against the run's catalogue; returns why it was
  // refused, or "" when the level was read.
  static std::string Load(Level& obj, const std::string& difficulty, int number, bool debug);
  // Writes obj.DataLevel (rebuilt from obj.GridPos) to the data-folder file, replacing any earlier one.
  static void Write(Level& obj, const std::string& difficulty, int number);

  // Builds GridPos from the record's list; returns the record unchanged.
  LevelData ConvertLevelToEditor(const LevelData& l);
  // Writes GridPos back into the record's list and sets its LevelGrid.
  void ConvertEditorToLevel(LevelData& l) const;
  // New newSize x newSize board keeping the overlapping lower-left cells; the rest become 0 (empty).
  void ResizeGrid(int newSize);
  void ClearSolution();
  void AppendToSolution(int num);
};
