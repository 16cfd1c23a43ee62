// Whole-file reads for the small text files the game and its tools handle (preferences, level
// files, language tables, scripts). Only regular files are read, and never more than a cap for the
// kind of file: a path pointing at /dev/zero, a pipe or a runaway file must not take the memory.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace plat {

// Caps by kind, each far above any real file of that kind (the tile catalogue is about 130 KB) so
// only a damaged or hostile file meets them. Level files come in as resources; their own, tighter
// bound is part of the level check, which names it.
inline constexpr std::size_t kPrefsFileCap = 1024 * 1024;
inline constexpr std::size_t kScriptFileCap = 4 * 1024 * 1024;
inline constexpr std::size_t kResourceFileCap = 4 * 1024 * 1024;
inline constexpr std::size_t kDefaultFileCap = 16 * 1024 * 1024;

// The file's bytes as they are; empty when it cannot be opened, is not a regular file or holds
// more than maxBytes. When why is given it says which of these it was (the cap by its size).
std::optional<std::string> readTextFile(const std::string& path, std::size_t maxBytes, std::string* why = nullptr);
inline std::optional<std::string> readTextFile(const std::string& path) { return readTextFile(path, kDefaultFileCap); }

}  // namespace plat
