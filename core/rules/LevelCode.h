// A level as a short text a player can send, read out or type: the whole level (board side, tiles,
// proved optimum, solution) packed bit by bit, a version first and a 16-bit check last, written in
// a case-blind 32-letter alphabet that has no I, L, O or U to misread and nothing a link escapes.
// One mistyped letter always breaks the check (it changes at most five neighbouring bits, and a
// 16-bit CRC catches every run of changes that short), so a typo is refused, never read as another
// level. What the code claims is not trusted here: the decoded level passes the level files' own
// check, and its optimum is proved again by the solver (see core/solver/SharedLevel.h).
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/rules/LevelData.h"
#include "core/rules/PathRules.h"

// The layout a code of this version holds. A later layout gets a new number; a code with a number
// this build does not know is refused as made by a newer game rather than misread.
inline constexpr int kLevelCodeVersion = 1;
// Letters the largest level (10 x 10 with a path through every cell) needs, with room to spare;
// longer text is refused before a single letter is decoded.
inline constexpr std::size_t kMaxLevelCodeChars = 260;
// Text handed in (a pasted message, a link) is looked at only up to this many bytes.
inline constexpr std::size_t kMaxLevelCodeInputBytes = 4096;

enum class LevelCodeFault {
  None,
  Empty,
  TooLong,
  BadCharacter,
  CheckMismatch,
  NewerVersion,
  Malformed,
  NotALevel,
  // Refused by the proof on this device (core/solver/SharedLevel.h), not by the codec.
  Unsolvable,
  BeyondProof,
};

struct LevelCodeRead {
  std::optional<LevelData> level;
  LevelCodeFault fault = LevelCodeFault::None;
  // A sentence for the player (and the logs) when refused; empty exactly when level is set.
  std::string problem;
  // With BadCharacter: which letter of the code it is, from 1, for a message in another language.
  int letter = 0;
};

// The code of a level, or nothing when it cannot be written in this version: a side outside the
// files' bounds, a tile id over 31, an unfilled cell, an optimum over 255 or a path whose cells do
// not follow each other on the board.
std::optional<std::string> encodeLevelCode(const LevelData& level);

// The letters of a code laid out bit by bit (version first): the padding to a whole letter and the
// check are added here. The encoder's last step, open so tests and fuzz seeds can make codes that
// are well formed letter by letter but say something the decoder must refuse.
std::string levelCodeFromBits(std::vector<bool> bits);

// What a level is, whoever sent it and whatever optimum its code claimed: 16 hex digits from its
// side and start layout, so the same level from two friends keeps one set of stars.
std::string levelContentId(const LevelData& level);

// The code inside a text a player pasted: the text itself, trimmed, or what follows the last '#'
// of a link. Spaces and dashes inside are dropped (codes may be read out in groups).
std::string levelCodeFromText(std::string_view text);

// Reads a code (or a text holding one, see levelCodeFromText) whole or refuses it whole; a level
// read passed readLevelFile against flagsById. Its optimum is still only what the sender claimed.
LevelCodeRead decodeLevelCode(std::string_view text, std::span<const TileFlags> flagsById);
