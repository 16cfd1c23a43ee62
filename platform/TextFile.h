// Whole-file reads for the small text files the game and its tools handle (preferences, level
// files, language tables, scripts).
#pragma once
#include <optional>
#include <string>

namespace plat {

// The file's bytes as they are; empty when it cannot be opened.
std::optional<std::string> readTextFile(const std::string& path);

}  // namespace plat
