#include "core/solver/DifficultyRecord.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

std::uint64_t levelFileHash(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

std::string writeDifficultyRecord(const std::vector<RecordedLevel>& levels) {
  std::string out =
      "# Difficulty of every shipped level, written by pellway-level-table --difficulty --scores; do not edit.\n"
      "# pack number board optimum score file-hash\n";
  for (const RecordedLevel& l : levels) {
    char line[256];
    std::snprintf(line, sizeof line, "%s %d %d %d %.17g %016" PRIx64 "\n", l.pack.c_str(), l.number, l.key.boardSize,
                  l.key.optimum, l.key.score, l.fileHash);
    out += line;
  }
  return out;
}

std::optional<std::vector<RecordedLevel>> readDifficultyRecord(const std::string& text, std::string* why) {
  std::vector<RecordedLevel> levels;
  std::istringstream in(text);
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    RecordedLevel l;
    std::string hash, rest;
    if (!(fields >> l.pack >> l.number >> l.key.boardSize >> l.key.optimum >> l.key.score >> hash) ||
        (fields >> rest) || hash.size() != 16 || hash.find_first_not_of("0123456789abcdef") != std::string::npos) {
      if (why) *why = "line " + std::to_string(lineNumber) + ": " + line;
      return std::nullopt;
    }
    l.fileHash = std::stoull(hash, nullptr, 16);
    levels.push_back(std::move(l));
  }
  return levels;
}
