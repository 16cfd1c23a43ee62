// Level files: shipped resources for the game, data-folder files for the editor, both the same
// JSON record; and the conversions between the record's flat list and the 2D working board.
#include "core/model/Level.h"

#include "core/model/GeneratedLevels.h"

#include <algorithm>
#include <cmath>

#include "core/model/LevelNames.h"
#include "core/model/CoreManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
// Side of the square whose cell count is count, to the nearest integer.
int sideOf(std::size_t count) { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(count)))); }
}  // namespace

std::string Level::Load(Level& obj, const std::string& difficulty, int number, bool debug) {
  if (!debug) {
    if (std::optional<LevelData> made = generated::find(difficulty, number)) {
      obj.ConvertLevelToEditor(*made);
      obj.DataLevel = std::move(made);
      return "";
    }
  }
  const std::string resource = levelResourcePath(difficulty, number);
  std::string text;
  if (debug) {
    const std::string file = levelFileName(difficulty, number);
    std::optional<std::string> read = eng::Resources::readDataFile(file);
    if (!read) {
      DDebug::Log(eng::Resources::dataPath() + "/" + file + " Could not find file.");
      return "cannot read the file";
    }
    text = std::move(*read);
  } else {
    text = eng::Resources::loadText(resource).value_or(std::string());
  }
  if (text.empty()) return "cannot read the file";

  const std::vector<TileFlags> flags =
      CoreManager::Instance ? CoreManager::Instance->CatalogueFlags() : std::vector<TileFlags>{};
  LevelFileRead read = readLevelFile(text, flags);
  // A damaged file reads as no level, as a missing one does: the scene reports it and stays empty.
  if (!read.level) {
    eng::engineLog("Level file " + (debug ? levelFileName(difficulty, number) : resource) +
                   " refused: " + read.problem);
    return read.problem;
  }
  obj.ConvertLevelToEditor(*read.level);
  obj.DataLevel = std::move(read.level);
  return "";
}

void Level::Write(Level& obj, const std::string& difficulty, int number) {
  if (!obj.DataLevel) obj.DataLevel.emplace(obj.GridPos.size());
  obj.ConvertEditorToLevel(*obj.DataLevel);
  const std::string file = levelFileName(difficulty, number);
  if (!eng::Resources::writeDataFile(file, toJson(*obj.DataLevel))) {
    DDebug::LogError("Level could not be written: " + file);
    return;
  }
  DDebug::Log("Level Written at: " + eng::Resources::dataPath() + "/" + file);
}

Level::LevelData Level::ConvertLevelToEditor(const LevelData& l) {
  const int n = sideOf(l.GridPos.size());
  GridPos = Grid2D<int>(n, 0);
  for (int x = 0; x < n; ++x) {
    for (int y = 0; y < n; ++y) {
      const std::size_t k = static_cast<std::size_t>(x) * static_cast<std::size_t>(n) + static_cast<std::size_t>(y);
      // A list shorter than its square leaves the missing cells empty instead of reading past it.
      GridPos.at(x, y) = k < l.GridPos.size() ? l.GridPos[k] : 0;
    }
  }
  return l;
}

void Level::ConvertEditorToLevel(LevelData& l) const {
  const int n = sideOf(GridPos.cells.size());
  l.GridPos.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
  for (int x = 0; x < n; ++x)
    for (int y = 0; y < n; ++y) l.GridPos[static_cast<std::size_t>(x * n + y)] = GridPos.at(x, y);
  l.LevelGrid = n;
}

void Level::ResizeGrid(int newSize) {
  Grid2D<int> resized(newSize, 0);
  const int keep = std::min(GridPos.size(), resized.size());
  for (int x = 0; x < keep; ++x)
    for (int y = 0; y < keep; ++y) resized.at(x, y) = GridPos.at(x, y);
  GridPos = std::move(resized);
}

void Level::ClearSolution() {
  if (DataLevel) DataLevel->Solution.clear();
}

void Level::AppendToSolution(int num) {
  if (DataLevel) DataLevel->Solution.push_back(num);
}
