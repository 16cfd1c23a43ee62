/*
 * Parses a level's text and tests it step by step, returning the first failure as a short reason
 * and nullopt when every test passes.
 */
#include "editor/LevelFileCheck.h"

#include "core/rules/LevelData.h"

namespace {
constexpr int kSmallestSide = 4;
constexpr int kLargestSide = 10;
}  // namespace

std::optional<std::string> levelFileDamage(const std::string& text, int catalogueSize) {
  const std::optional<LevelData> record = levelDataFromJson(text);
  if (!record) return "not a level record";
  const int n = record->LevelGrid;
  if (n < kSmallestSide || n > kLargestSide) return "grid side " + std::to_string(n) + " is outside 4..10";
  // The side is already bounded here, so n * n stays within 16..100; side 5 needs exactly 25
  // entries.
  if (record->GridPos.size() != static_cast<std::size_t>(n * n))
    return "GridPos has " + std::to_string(record->GridPos.size()) + " entries, not " + std::to_string(n * n);
  for (int id : record->GridPos)
    if (id < -1 || id >= catalogueSize) return "unknown tile id " + std::to_string(id);
  // An empty Solution passes, its size being even.
  if (record->Solution.size() % 2 != 0) return "Solution has an odd number of entries";
  return std::nullopt;
}
