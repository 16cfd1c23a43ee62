// Level files: shipped resources for the game, data-folder files for the editor, both the same
// JSON record.
#include "core/model/Level.h"

#include "core/model/GeneratedLevels.h"

#include "core/model/LevelNames.h"
#include "core/model/CoreManager.h"
#include "engine/Log.h"
#include "engine/Resources.h"

// A held generated level is looked up first and bypasses the file check; debug skips that lookup.
// obj.DataLevel is assigned only on success, so a reused obj keeps its earlier record after a
// refusal, and callers must go by the returned text.
std::string Level::Load(Level& obj, const std::string& difficulty, int number, bool debug) {
  if (!debug) {
    if (std::optional<LevelData> made = generated::find(difficulty, number)) {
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
    // A resource that yields nothing becomes empty text, so it shares the refusal below with an
    // empty file.
    text = eng::Resources::loadText(resource).value_or(std::string());
  }
  if (text.empty()) return "cannot read the file";

  // With no catalogue awake the file is checked against an empty list of flags.
  const std::vector<TileFlags> flags =
      CoreManager::Instance ? CoreManager::Instance->CatalogueFlags() : std::vector<TileFlags>{};
  LevelFileRead read = readLevelFile(text, flags);
  // A damaged file reads as no level, as a missing one does: the scene reports it and stays empty.
  if (!read.level) {
    eng::engineLog("Level file " + (debug ? levelFileName(difficulty, number) : resource) +
                   " refused: " + read.problem);
    return read.problem;
  }
  obj.DataLevel = std::move(read.level);
  return "";
}

// Creates a record of the board's size if there is none, otherwise writes the board into the
// existing one. The record in memory is updated before the file, so it keeps the change even if
// writing fails; a failure is logged, not returned.
void Level::Write(Level& obj, const Board& board, const std::string& difficulty, int number) {
  if (!obj.DataLevel) obj.DataLevel.emplace(board.size());
  board.writeTo(*obj.DataLevel);
  const std::string file = levelFileName(difficulty, number);
  if (!eng::Resources::writeDataFile(file, toJson(*obj.DataLevel))) {
    DDebug::LogError("Level could not be written: " + file);
    return;
  }
  DDebug::Log("Level Written at: " + eng::Resources::dataPath() + "/" + file);
}

void Level::ClearSolution() {
  if (DataLevel) DataLevel->Solution.clear();
}

// Without a record the number is dropped, so load or write a level first.
void Level::AppendToSolution(int num) {
  if (DataLevel) DataLevel->Solution.push_back(num);
}
