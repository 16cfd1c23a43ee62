// Where text may break across lines, by ICU's rules for each script: a table of strings and the
// pieces they come apart into (each piece ends where a line may end).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LineBreak.h"

namespace {

using eng::LineBreakMode;
using eng::lineBreakPieces;

struct BreakCase {
  const char* name;
  const char* script;  // as the run is tagged; "" for an untagged translated label
  const char* text;
  LineBreakMode mode;
  std::vector<std::string> pieces;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FallWhereTheRulesAllow) {
  const BreakCase& c = GetParam();
  EXPECT_EQ(lineBreakPieces(c.text, c.script, c.mode), c.pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineBreaks,
    ::testing::Values(
        // Latin: after the spaces, which stay on the piece they end.
        BreakCase{"english", "", "Slide a tile", LineBreakMode::Phrases, {"Slide ", "a ", "tile"}},
        // The tutorial's Japanese keeps its phrases whole, "パイプ" among them, and the comma stays
        // with the phrase it closes; untagged, it is told Japanese by its kana.
        BreakCase{"japanese_tutorial",
                  "",
                  "タイルを空きマスへスライドして、パイプをつなげよう",
                  LineBreakMode::Phrases,
                  {"タイルを", "空き", "マスへ", "スライドして、", "パイプをつなげよう"}},
        BreakCase{"japanese_tagged",
                  "Jpan",
                  "ブースターでボールが上に上がります",
                  LineBreakMode::Phrases,
                  {"ブースターで", "ボールが", "上に", "上がります"}},
        // Every break the rules allow, for a phrase too wide for a line: between the kana, but
        // never before the small tsu, the long-vowel mark or a closing comma.
        BreakCase{"japanese_characters",
                  "Jpan",
                  "スライドして、パイプ",
                  LineBreakMode::Characters,
                  {"ス", "ラ", "イ", "ド", "し", "て、", "パ", "イ", "プ"}},
        BreakCase{"japanese_small_kana",
                  "Jpan",
                  "ボールがブースター",
                  LineBreakMode::Characters,
                  {"ボー", "ル", "が", "ブー", "ス", "ター"}},
        // Chinese may part between any two ideographs, never before its full-width comma.
        BreakCase{"chinese_simplified",
                  "",
                  "把方块滑进空格，连通管道",
                  LineBreakMode::Phrases,
                  {"把", "方", "块", "滑", "进", "空", "格，", "连", "通", "管", "道"}},
        BreakCase{
            "chinese_traditional", "Hant", "關卡包完成！", LineBreakMode::Phrases, {"關", "卡", "包", "完", "成！"}},
        // Korean keeps its words whole.
        BreakCase{"korean", "", "타일을 빈칸으로 밀어", LineBreakMode::Phrases, {"타일을 ", "빈칸으로 ", "밀어"}},
        BreakCase{"empty", "", "", LineBreakMode::Phrases, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
