// The committed record of the shipped levels' measures: one line per level with its pack, number,
// board size, optimum, difficulty score and a hash of the file's bytes. Measuring all of them takes
// tens of seconds, so the checks that run with every test read the record instead; the hash ties
// each line to the exact file it was measured from, so a changed level with a stale record shows.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/solver/LevelOrder.h"

struct RecordedLevel {
  std::string pack;
  int number = 0;
  LevelOrderKey key;
  std::uint64_t fileHash = 0;
};

// 64-bit FNV-1a of the bytes: a stale-record check, not a guard against anyone.
std::uint64_t levelFileHash(std::string_view bytes);

// The score is written with every digit a double needs, so the record reads back the very number
// the order was decided by.
std::string writeDifficultyRecord(const std::vector<RecordedLevel>& levels);
// Nothing when a line is malformed (`why` then names it); '#' lines are comments.
std::optional<std::vector<RecordedLevel>> readDifficultyRecord(const std::string& text, std::string* why = nullptr);
