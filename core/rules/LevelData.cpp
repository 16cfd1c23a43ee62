// JSON form of the level record, shared by the game, the editor and the level tools.
#include "core/rules/LevelData.h"

#include <nlohmann/json.hpp>

std::string toJson(const LevelData& level) {
  // ordered_json keeps the members in insertion order, which is the order the file format fixes.
  nlohmann::ordered_json j;
  j["optimumMoves"] = level.optimumMoves;
  j["LevelGrid"] = level.LevelGrid;
  j["GridPos"] = level.GridPos;
  j["Solution"] = level.Solution;
  return j.dump(4);
}

std::optional<LevelData> levelDataFromJson(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return std::nullopt;
  LevelData level;
  try {
    if (auto it = j.find("optimumMoves"); it != j.end()) level.optimumMoves = it->get<int>();
    if (auto it = j.find("LevelGrid"); it != j.end()) level.LevelGrid = it->get<int>();
    if (auto it = j.find("GridPos"); it != j.end()) level.GridPos = it->get<std::vector<int>>();
    if (auto it = j.find("Solution"); it != j.end()) level.Solution = it->get<std::vector<int>>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  return level;
}
