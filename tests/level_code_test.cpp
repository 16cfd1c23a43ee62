/*
 * Checks the short text codes that carry a whole level, from encoding to opening a shared one.
 * Shipped levels are encoded, decoded and compared, and their codes are then damaged or dressed up
 * as a player might paste them. Codes the encoder would not write are put together bit by bit with
 * Bits and turned into text by levelCodeFromBits. The last test goes one layer up, to
 * openSharedLevel, which also solves the decoded level and corrects or refuses what the code
 * claims. Reading, decoding and opening all take their tile flags from the same test catalogue.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "core/rules/LevelCode.h"
#include "core/model/LevelNames.h"
#include "core/solver/Generator.h"
#include "core/solver/SharedLevel.h"
#include "platform/TextFile.h"

namespace {

const std::string kAssets = PELLWAY_SOURCE_ASSETS;

// A file that cannot be read goes on as empty text, and a level that does not read throws its
// problem, so a test stops there with the reason. For example, ("medium", 3) reads
// Levels/medium/Level_medium_3.json.
LevelData shipped(const std::string& pack, int number) {
  const auto text =
      plat::readTextFile(kAssets + "/Levels/" + pack + "/Level_" + pack + "_" + std::to_string(number) + ".json");
  const LevelFileRead read = readLevelFile(text.value_or(""), testcat::catalogue().flags);
  if (!read.level) throw std::runtime_error(read.problem);
  return *read.level;
}

struct Bits {
  std::vector<bool> bits;
  Bits& put(unsigned value, int width) {
    // The highest bit goes first: put(1, 4) appends 0, 0, 0, 1. Bits of value above width are
    // dropped without notice, so value has to be below 2 to the power of width.
    for (int b = width - 1; b >= 0; --b) bits.push_back(((value >> b) & 1u) != 0);
    return *this;
  }
};

// A 4 x 4 board's header: version, side, optimum.
Bits header4(unsigned version = 1) { return Bits{}.put(version, 4).put(0, 3).put(1, 8); }

}  // namespace

TEST(LevelCode, EveryShippedLevelComesBackWholeAndFiveByFiveFitsSixtyLetters) {
  int count = 0;
  for (const PackSettings& pack : shippedPacks()) {
    for (const std::string& file : packLevelPaths(kAssets, pack.name)) {
      SCOPED_TRACE(file);
      const LevelFileRead read = readLevelFile(plat::readTextFile(file).value_or(""), testcat::catalogue().flags);
      ASSERT_TRUE(read.level) << read.problem;
      const auto code = encodeLevelCode(*read.level);
      ASSERT_TRUE(code);
      if (read.level->LevelGrid == 5) {
        EXPECT_LT(code->size(), 60u) << *code;
      }
      const LevelCodeRead back = decodeLevelCode(*code, testcat::catalogue().flags);
      ASSERT_TRUE(back.level) << back.problem;
      EXPECT_EQ(back.level->LevelGrid, read.level->LevelGrid);
      EXPECT_EQ(back.level->GridPos, read.level->GridPos);
      EXPECT_EQ(back.level->optimumMoves, read.level->optimumMoves);
      EXPECT_EQ(back.level->Solution, read.level->Solution);
      ++count;
    }
  }
  // The loops pass without checking anything if no files are found, so the number of levels seen
  // is checked too.
  EXPECT_GT(count, 200);
}

// Every letter of a real code swapped for every other letter: the check refuses each one, never
// reads it as another level.
TEST(LevelCode, AnyOneLetterWrongIsRefusedAsATypo) {
  const std::string code = *encodeLevelCode(shipped("medium", 3));
  // 32 letters, so each carries five bits; I, L, O and U are left out.
  const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
  for (std::size_t at = 0; at < code.size(); ++at) {
    for (char c : alphabet) {
      if (c == code[at]) continue;
      std::string typo = code;
      typo[at] = c;
      const LevelCodeRead r = decodeLevelCode(typo, testcat::catalogue().flags);
      EXPECT_FALSE(r.level) << "letter " << at << " as " << c;
      // The fault matters as well as the refusal. A swap that changes the version or the side must
      // still count as a typo, so the check has to be judged before those fields are.
      EXPECT_EQ(r.fault, LevelCodeFault::CheckMismatch) << "letter " << at << " as " << c;
    }
  }
  // Dropped or doubled letters are refused too.
  EXPECT_FALSE(decodeLevelCode(code.substr(1), testcat::catalogue().flags).level);
  EXPECT_FALSE(decodeLevelCode(code + code.back(), testcat::catalogue().flags).level);
}

TEST(LevelCode, ReadsWhatAPlayerPastes) {
  const LevelData level = shipped("easy", 1);
  const std::string code = *encodeLevelCode(level);
  std::string lower;
  // The cast is needed because tolower is undefined for a negative char.
  for (char c : code) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  std::string grouped;
  // Puts a dash before letters 4, 8 and so on, counted from 0, but not before the first: ABCDEFGH
  // becomes ABCD-EFGH.
  for (std::size_t i = 0; i < code.size(); ++i) grouped += (i && i % 4 == 0 ? "-" : "") + std::string(1, code[i]);
  // Case, dashes and surrounding white space do not count, and where there is a # the code is what
  // follows it.
  const std::string pasted[] = {code,
                                "  " + code + "\n",
                                lower,
                                grouped,
                                "https://example.test/play/#" + code,
                                "Try this: pellway://level#" + code};
  for (const std::string& text : pasted) {
    const LevelCodeRead r = decodeLevelCode(text, testcat::catalogue().flags);
    ASSERT_TRUE(r.level) << text << ": " << r.problem;
    EXPECT_EQ(r.level->GridPos, level.GridPos);
  }
}

TEST(LevelCode, HostileCodesAreRefusedWhole) {
  const std::string good = *encodeLevelCode(shipped("easy", 1));
  struct Case {
    std::string text;
    LevelCodeFault fault;
    // Counted from 1, so a bad letter at index 10 is reported as 11. It stays 0 for the other
    // faults, and the loop below checks that too.
    int letter = 0;  // the refused letter's place, for BadCharacter
  };
  // The text made from these bits passes the typo check, which is why the cases below reach the
  // later faults instead of CheckMismatch.
  auto withBits = [](Bits b) { return levelCodeFromBits(b.bits); };
  Bits emptyBoard = header4();
  // Sixteen cells of five bits, all tile 0. With the 15 header bits that makes 95, and the path
  // length comes next.
  for (int i = 0; i < 16; ++i) emptyBoard.put(0, 5);
  Bits pathTooLong = emptyBoard;
  // A path length of 17 on a board of 16 cells.
  pathTooLong.put(17, 5);
  Bits pathLeaves = emptyBoard;
  pathLeaves.put(2, 5).put(0, 4).put(0, 5).put(1, 2).put(0, 5);  // from cell 0 to x = -1
  Bits unknownTile = header4();
  // 31 is the largest id five bits can hold. The bits themselves are well formed, so this is
  // refused as NotALevel and not as Malformed.
  for (int i = 0; i < 16; ++i) unknownTile.put(31, 5);
  unknownTile.put(0, 5);
  Bits extraLetter = emptyBoard;
  // The path length of 0 brings the bits to 100, exactly twenty letters. The further five are a
  // whole letter too many, refused even though they are all zero.
  extraLetter.put(0, 5).put(0, 5);
  Bits nonZeroPad = emptyBoard;
  // Four bits left over are fewer than a letter holds, but one of them is set, and spare bits must
  // be zero.
  nonZeroPad.put(0, 5).put(1, 4);
  Bits truncated = header4();
  // One tile of the sixteen, then nothing.
  truncated.put(0, 5);
  // The input limit counts raw bytes, so a good code behind too many spaces is still too long. The
  // two bytes of é are reported once, at the place where they start. The zero byte is added as a
  // one-character string because a plain literal would end at it.
  const Case cases[] = {
      {"", LevelCodeFault::Empty},
      {" \n\t", LevelCodeFault::Empty},
      {"https://example.test/#", LevelCodeFault::Empty},
      {std::string(kMaxLevelCodeChars + 1, '0'), LevelCodeFault::TooLong},
      {std::string(kMaxLevelCodeInputBytes + 1, ' ') + good, LevelCodeFault::TooLong},
      {good.substr(0, 10) + "U" + good.substr(11), LevelCodeFault::BadCharacter, 11},
      {good.substr(0, 10) + "\xC3\xA9" + good.substr(10), LevelCodeFault::BadCharacter, 11},
      {good.substr(0, 5) + std::string(1, '\0') + good.substr(5), LevelCodeFault::BadCharacter, 6},
      {"000", LevelCodeFault::Malformed},
      {withBits(Bits{}.put(2, 4).put(0, 3)), LevelCodeFault::NewerVersion},
      {withBits(Bits{}.put(1, 4).put(7, 3).put(0, 8)), LevelCodeFault::Malformed},
      {withBits(truncated), LevelCodeFault::Malformed},
      {withBits(pathTooLong), LevelCodeFault::Malformed},
      {withBits(pathLeaves), LevelCodeFault::Malformed},
      {withBits(extraLetter), LevelCodeFault::Malformed},
      {withBits(nonZeroPad), LevelCodeFault::Malformed},
      {withBits(unknownTile), LevelCodeFault::NotALevel},
  };
  for (const Case& c : cases) {
    const LevelCodeRead r = decodeLevelCode(c.text, testcat::catalogue().flags);
    EXPECT_FALSE(r.level) << c.text.substr(0, 40);
    EXPECT_EQ(r.fault, c.fault) << c.text.substr(0, 40) << ": " << r.problem;
    EXPECT_EQ(r.letter, c.letter) << c.text.substr(0, 40);
    EXPECT_FALSE(r.problem.empty());
  }
}

TEST(LevelCode, LevelsTheEncoderCannotWriteGiveNoCode) {
  LevelData unfilled = shipped("easy", 1);
  // -1 marks a cell without a tile, which has no five-bit id. The jump to cell 15 is not a step to
  // a neighbour, and an optimum of 256 is one more than its eight bits can hold.
  unfilled.GridPos[3] = -1;
  LevelData jumpingPath = shipped("easy", 1);
  jumpingPath.Solution[2] = 15;
  LevelData hugeOptimum = shipped("easy", 1);
  hugeOptimum.optimumMoves = 256;
  for (const LevelData& l : {unfilled, jumpingPath, hugeOptimum}) EXPECT_FALSE(encodeLevelCode(l));
}

// The stars are measured against the optimum, so a code's claim is proved before it is played.
TEST(SharedLevel, AWrongClaimIsProvedAgainAndAnUnsolvableLevelRefused) {
  const LevelData real = shipped("medium", 3);
  const SharedLevelOpen honest = openSharedLevel(*encodeLevelCode(real), testcat::catalogue().flags);
  ASSERT_TRUE(honest.level) << honest.problem;
  EXPECT_FALSE(honest.reproved);
  EXPECT_EQ(honest.level->optimumMoves, real.optimumMoves);

  // Too low and too high are both tried. The level still opens, but with the optimum found by
  // solving, and reproved tells the caller that the claim was replaced.
  for (int claim : {0, real.optimumMoves - 1, real.optimumMoves + 3}) {
    LevelData lying = real;
    lying.optimumMoves = claim;
    const SharedLevelOpen opened = openSharedLevel(*encodeLevelCode(lying), testcat::catalogue().flags);
    ASSERT_TRUE(opened.level) << opened.problem;
    EXPECT_TRUE(opened.reproved);
    EXPECT_EQ(opened.level->optimumMoves, real.optimumMoves);
    EXPECT_EQ(opened.level->Solution, real.Solution);
  }

  LevelData noWay = real;
  for (int& id : noWay.GridPos) {
    const TileFlags& f = testcat::catalogue().flags[static_cast<std::size_t>(id)];
    // Only the start and finish tiles stay, so the board still reads as a level but nothing can
    // join them. The encoder does not solve, so it still gives a code.
    if (!f.isStart && !f.isFinish) id = 0;
  }
  const SharedLevelOpen refused = openSharedLevel(*encodeLevelCode(noWay), testcat::catalogue().flags);
  EXPECT_FALSE(refused.level);
  EXPECT_EQ(refused.fault, LevelCodeFault::Unsolvable);
  EXPECT_FALSE(refused.problem.empty());
  SolverLimits tiny;
  // Two states are too few to finish the search. The claim is true here, yet it is not accepted
  // unproved, and the fault differs from Unsolvable because nothing was shown either way.
  tiny.maxStates = 2;
  const SharedLevelOpen unproved = openSharedLevel(*encodeLevelCode(real), testcat::catalogue().flags, tiny);
  EXPECT_FALSE(unproved.level);
  EXPECT_EQ(unproved.fault, LevelCodeFault::BeyondProof) << unproved.problem;
}
