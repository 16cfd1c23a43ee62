/*
 * Packs a level into a short text and reads it back. Encoding writes version, side, optimum, tiles
 * and path through BitWriter, then levelCodeFromBits pads the bits, appends the check and turns
 * each five into a letter. Decoding runs the other way: clean the text, turn letters into bits,
 * compare the check, and only then read the fields in the order they were written. Both sides
 * share the width constants, bitsFor and the step tables, so a change to one of these changes the
 * layout and must be met by a new version number.
 */
#include "core/rules/LevelCode.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace {

// Crockford's letters: digits first, then the alphabet less I, L, O and U.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kBitsPerChar = 5;
constexpr int kVersionBits = 4;
// Holds the side less kMinLevelSide, so 4..11 can be written, one more than the largest side
// allowed; the decoder refuses 11 itself.
constexpr int kSideBits = 3;
constexpr int kOptimumBits = 8;
constexpr int kTileBits = 5;
constexpr int kCheckBits = 16;

int letterValue(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Read as the digits they are mistaken for.
  if (u == 'O') return 0;
  if (u == 'I' || u == 'L') return 1;
  const std::size_t at = kAlphabet.find(u);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The smallest width that holds 0 to values - 1: 16 values take 4 bits, 17 take 5, and both 100
// and 101 take 7.
int bitsFor(int values) {
  int bits = 0;
  while ((1 << bits) < values) ++bits;
  return bits;
}

// CRC-16 (polynomial 0x1021, start 0xFFFF) over single bits, so the check covers exactly the bits
// the letters carry and nothing else.
std::uint16_t crc16(const std::vector<bool>& bits, std::size_t count) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < count; ++i) {
    const bool top = (crc & 0x8000) != 0;
    crc = static_cast<std::uint16_t>(crc << 1);
    // The bit shifted out is compared with the next message bit, and the polynomial is applied
    // only when they differ.
    if (top != bits[i]) crc ^= 0x1021;
  }
  return crc;
}

// Writes the highest bit of each value first, the order in which BitReader builds it up again.
struct BitWriter {
  std::vector<bool> bits;
  void put(unsigned value, int width) {
    for (int b = width - 1; b >= 0; --b) bits.push_back(((value >> b) & 1u) != 0);
  }
};

// Reads from at up to end, which lets the decoder stop short of the check. A read that runs out
// returns 0 and sets failed, which stays set, so a caller may read several fields and test it once
// afterwards. The bits are held by reference and must outlive the reader.
struct BitReader {
  const std::vector<bool>& bits;
  std::size_t end;
  std::size_t at = 0;
  bool failed = false;
  unsigned get(int width) {
    unsigned v = 0;
    for (int b = 0; b < width; ++b) {
      if (at >= end) {
        failed = true;
        return 0;
      }
      v = (v << 1) | (bits[at++] ? 1u : 0u);
    }
    return v;
  }
};

// The four neighbours in step order; cell = x * N + y.
constexpr int kStepX[4] = {1, -1, 0, 0};
constexpr int kStepY[4] = {0, 0, 1, -1};

// The direction index from one cell to the next, or -1 when they are not neighbours. Working in x
// and y keeps a step from wrapping: at side 4, cells 3 and 4 are (0, 3) and (1, 0), so they do not
// touch.
int stepBetween(int from, int to, int n) {
  for (int d = 0; d < 4; ++d) {
    const int x = from / n + kStepX[d];
    const int y = from % n + kStepY[d];
    if (x >= 0 && x < n && y >= 0 && y < n && x * n + y == to) return d;
  }
  return -1;
}

LevelCodeRead refused(LevelCodeFault fault, std::string why) { return {std::nullopt, fault, std::move(why), 0}; }

}  // namespace

std::optional<std::string> encodeLevelCode(const LevelData& level) {
  const int n = level.LevelGrid;
  if (n < kMinLevelSide || n > kMaxLevelSide || level.GridPos.size() != static_cast<std::size_t>(n * n)) return {};
  if (level.optimumMoves < 0 || level.optimumMoves >= (1 << kOptimumBits)) return {};
  if (level.Solution.size() % 2 != 0 || level.Solution.size() / 2 > static_cast<std::size_t>(n * n)) return {};
  BitWriter w;
  w.put(kLevelCodeVersion, kVersionBits);
  w.put(static_cast<unsigned>(n - kMinLevelSide), kSideBits);
  w.put(static_cast<unsigned>(level.optimumMoves), kOptimumBits);
  for (int id : level.GridPos) {
    // This also refuses -1, a cell not filled yet, which has no place in five unsigned bits.
    if (id < 0 || id >= (1 << kTileBits)) return {};
    w.put(static_cast<unsigned>(id), kTileBits);
  }
  const int cellBits = bitsFor(n * n);
  const int pairs = static_cast<int>(level.Solution.size() / 2);
  // One more than the cells, so a path through every cell still fits.
  w.put(static_cast<unsigned>(pairs), bitsFor(n * n + 1));
  for (int i = 0; i < pairs; ++i) {
    const int cell = level.Solution[static_cast<std::size_t>(2 * i)];
    const int id = level.Solution[static_cast<std::size_t>(2 * i + 1)];
    if (cell < 0 || cell >= n * n || id < 0 || id >= (1 << kTileBits)) return {};
    // The first cell is written in full and each later one as a two-bit direction, so a 10 x 10
    // path spends 7 bits on its start cell and 2 on each step, besides the tile ids.
    if (i == 0) {
      w.put(static_cast<unsigned>(cell), cellBits);
    } else {
      const int step = stepBetween(level.Solution[static_cast<std::size_t>(2 * i - 2)], cell, n);
      if (step < 0) return {};
      w.put(static_cast<unsigned>(step), 2);
    }
    w.put(static_cast<unsigned>(id), kTileBits);
  }
  return levelCodeFromBits(std::move(w.bits));
}

// Pads before the check is worked out, so the check covers the padding too. A 4 x 4 level without
// a path has 4 + 3 + 8 + 80 + 5 = 100 bits; with the 16 of the check that makes 116, so four zeros
// are added and the code has 24 letters.
std::string levelCodeFromBits(std::vector<bool> bits) {
  while ((bits.size() + kCheckBits) % kBitsPerChar != 0) bits.push_back(false);
  const std::uint16_t crc = crc16(bits, bits.size());
  for (int b = kCheckBits - 1; b >= 0; --b) bits.push_back(((crc >> b) & 1u) != 0);
  std::string code;
  for (std::size_t i = 0; i < bits.size(); i += kBitsPerChar) {
    int v = 0;
    for (int b = 0; b < kBitsPerChar; ++b) v = (v << 1) | (bits[i + static_cast<std::size_t>(b)] ? 1 : 0);
    code.push_back(kAlphabet[static_cast<std::size_t>(v)]);
  }
  return code;
}

std::string levelContentId(const LevelData& level) {
  // FNV-1a over the side and each cell's tile.
  std::uint64_t h = 14695981039346656037ull;
  auto mix = [&h](int v) {
    // Takes the four bytes by shifting, lowest first, so the id does not depend on the machine's
    // byte order.
    for (int b = 0; b < 4; ++b) {
      h ^= static_cast<std::uint8_t>(static_cast<unsigned>(v) >> (8 * b));
      h *= 1099511628211ull;
    }
  };
  mix(level.LevelGrid);
  for (int id : level.GridPos) mix(id);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, h >>= 4) out[static_cast<std::size_t>(i)] = kHex[h & 15u];
  return out;
}

std::string levelCodeFromText(std::string_view text) {
  if (text.size() > kMaxLevelCodeInputBytes) text = text.substr(0, kMaxLevelCodeInputBytes);
  const std::size_t hash = text.rfind('#');
  if (hash != std::string_view::npos) text = text.substr(hash + 1);
  std::string code;
  for (char c : text) {
    if (c == ' ' || c == '-' || c == '\t' || c == '\r' || c == '\n') continue;
    code.push_back(c);
    // Far past any real code: no need to copy the rest to refuse it.
    if (code.size() > kMaxLevelCodeChars) break;
  }
  return code;
}

LevelCodeRead decodeLevelCode(std::string_view text, std::span<const TileFlags> flagsById) {
  // Measured on the raw text, because levelCodeFromText would quietly cut it to the limit and read
  // what remained.
  if (text.size() > kMaxLevelCodeInputBytes)
    return refused(LevelCodeFault::TooLong, "This text is far too long to be a level code.");
  const std::string code = levelCodeFromText(text);
  if (code.empty()) return refused(LevelCodeFault::Empty, "There is no level code here.");
  // levelCodeFromText stops one letter past the limit, which is enough to tell here that the code
  // is too long.
  if (code.size() > kMaxLevelCodeChars) return refused(LevelCodeFault::TooLong, "This is too long to be a level code.");
  std::vector<bool> bits;
  bits.reserve(code.size() * kBitsPerChar);
  for (std::size_t i = 0; i < code.size(); ++i) {
    const int v = letterValue(code[i]);
    if (v < 0) {
      const unsigned char c = static_cast<unsigned char>(code[i]);
      // Built piece by piece: GCC 12 at -O3 reports a false -Wrestrict for "'" + std::string(...).
      std::string shown = "a character";
      // Only visible ASCII is quoted: a single byte of a longer UTF-8 character would put broken
      // text in the message.
      if (c >= 0x21 && c < 0x7F) {
        shown = "'";
        shown += code[i];
        shown += "'";
      }
      LevelCodeRead bad = refused(LevelCodeFault::BadCharacter, "Letter " + std::to_string(i + 1) + " of the code (" +
                                                                    shown + ") is not used in level codes.");
      bad.letter = static_cast<int>(i + 1);
      return bad;
    }
    for (int b = kBitsPerChar - 1; b >= 0; --b) bits.push_back(((v >> b) & 1) != 0);
  }
  // Also keeps the subtraction below from wrapping around, as the sizes are unsigned.
  if (bits.size() < static_cast<std::size_t>(kCheckBits + kVersionBits))
    return refused(LevelCodeFault::Malformed, "This code is too short to hold a level.");
  const std::size_t dataBits = bits.size() - kCheckBits;
  // Starts at the first check bit, so this reader sees the stored check alone.
  BitReader check{bits, bits.size(), dataBits};
  if (check.get(kCheckBits) != crc16(bits, dataBits))
    return refused(LevelCodeFault::CheckMismatch,
                   "This code has a typo: a letter is wrong, missing or extra. Check it against the original.");

  BitReader r{bits, dataBits};
  // Read before any other field, since the widths and order of the rest hold for this version
  // only.
  const unsigned version = r.get(kVersionBits);
  if (version != kLevelCodeVersion)
    return refused(LevelCodeFault::NewerVersion, "This level code was made by a newer version of the game.");
  const int n = static_cast<int>(r.get(kSideBits)) + kMinLevelSide;
  if (n > kMaxLevelSide)
    return refused(LevelCodeFault::Malformed, "This code names a board size the game does not have.");
  LevelData level(n);
  level.optimumMoves = static_cast<int>(r.get(kOptimumBits));
  for (int& id : level.GridPos) id = static_cast<int>(r.get(kTileBits));
  const int pairs = static_cast<int>(r.get(bitsFor(n * n + 1)));
  const int cellBits = bitsFor(n * n);
  // The count's width can say more than the board allows: at side 4 its five bits reach 31, while
  // a path has at most 16 cells.
  if (pairs > n * n) return refused(LevelCodeFault::Malformed, "This code's path is longer than its board.");
  int cell = -1;
  for (int i = 0; i < pairs && !r.failed; ++i) {
    if (i == 0) {
      // At side 5 the five bits reach 31 though the cells end at 24; readLevelFile refuses a path
      // that names such a cell.
      cell = static_cast<int>(r.get(cellBits));
    } else {
      const int step = static_cast<int>(r.get(2));
      // Two bits give 0..3, so step always lies inside the tables.
      const int x = cell / n + kStepX[step];
      const int y = cell % n + kStepY[step];
      if (x < 0 || x >= n || y < 0 || y >= n)
        return refused(LevelCodeFault::Malformed, "This code's path leaves its board.");
      cell = x * n + y;
    }
    level.Solution.push_back(cell);
    level.Solution.push_back(static_cast<int>(r.get(kTileBits)));
  }
  if (r.failed) return refused(LevelCodeFault::Malformed, "This code ends in the middle of its level.");
  // Only the padding to a whole letter may follow, and it is zero: one level has one code.
  if (dataBits - r.at >= static_cast<std::size_t>(kBitsPerChar))
    return refused(LevelCodeFault::Malformed, "This code carries more than one level.");
  while (r.at < dataBits)
    if (r.get(1) != 0) return refused(LevelCodeFault::Malformed, "This code carries more than one level.");

  // Going through the JSON form puts a decoded level under the same checks as a level file,
  // catalogue ids and tile counts included.
  LevelFileRead read = readLevelFile(toJson(level), flagsById);
  if (!read.level)
    return refused(LevelCodeFault::NotALevel, "This code does not hold a playable level: " + read.problem);
  return {std::move(read.level), LevelCodeFault::None, {}, 0};
}
