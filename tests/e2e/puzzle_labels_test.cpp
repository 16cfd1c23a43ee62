// The puzzle scene's words in the player's language: the real start-up managers pick the language
// from the device (--lang), the real "main" scene is built, and every label that shows words, the
// hidden pause and win panels' too, must show its key's text from that language's table in that
// language's font. A label left in the Latin font shows empty boxes in Japanese and Arabic.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "engine/Ui.h"
#include "engine/World.h"
#include "localization/LanguageManager.h"
#include "localization/TranslatedText.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

struct LanguageCase {
  const char* device;      // the device language's English name
  const char* fontFamily;  // what its labels must be drawn with (fontconfig family)
  const char* levelWord;   // the table's word for "level", as a spot check of the table loaded
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.device; }

class PuzzleLabels : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void SetUp() override {
    plat::EngineLog::setEcho(false);
    game_ = std::make_unique<e2e::HeadlessGame>(
        e2e::HeadlessGameOptions("puzzle-labels").device(GetParam().device).chooseLevel("easy", 1));
  }
  void TearDown() override { game_.reset(); }

  eng::World& world() { return game_->world(); }

  std::unique_ptr<e2e::HeadlessGame> game_;
};

std::string shown(const eng::UiText& t) {
  std::string all;
  for (const eng::TextRun& r : t.displayRuns()) all += r.text;
  return all;
}

// UTF-8 of U+FB50 to U+FDFF (EF AD 90 .. EF B7 BF) or U+FE70 to U+FEFF (EF B9 B0 .. EF BB BF).
bool hasPresentationForms(const std::string& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (static_cast<unsigned char>(s[i]) != 0xEF) continue;
    const auto b = static_cast<unsigned char>(s[i + 1]);
    if ((b >= 0xAD && b <= 0xB7) || (b >= 0xB9 && b <= 0xBB)) return true;
  }
  return false;
}

TEST_P(PuzzleLabels, EveryWordOfTheSceneIsInTheLanguageAndItsFont) {
  const LanguageCase& c = GetParam();
  game_->start();
  for (int i = 0; i < 20 && world().activeSceneName() != "main"; ++i) game_->frame();
  ASSERT_EQ(world().activeSceneName(), "main");
  game_->frame();
  ASSERT_NE(Localization::LanguageManager::Instance, nullptr);

  const std::set<std::string> expected = {
      "moves",
      "level",
      "paused",
      "resume",
      "restart",
      "menu",
      "level_complete",
      "next",
      "replay",
      "tutorial_slide",
      "tutorial_booster",
      // the win screen's summary and the pack's last level
      "target",
      "best",
      "pack_complete",
      // the next-slide hint's note when its search is too long
      "next_slide_too_long",
      "next_slide_show_solution",
      "next_slide_not_now",
      // the hint offer (and, where the build has ads, its video)
      "hint_offer_title",
      "hint_offer_refill",
#ifdef PELLWAY_HOUSE_ADS
      "hint_offer_body",
      "ad_watch",
      "ad_no_video",
#endif
  };
  std::set<std::string> seen;
  for (eng::GameObject* o : world().sceneObjects()) {
    auto* label = o->getComponent<eng::UiText>();
    if (!label) continue;
    // The run-long pop-ups (privacy, rating) are not the scene's and read tables of their own.
    if (o->survivesSceneLoad()) continue;
    auto* translated = o->getComponent<Localization::TranslatedText>();
    // The counters are digits only (a reward with its plus); every other label is a word and must be translated.
    if (!translated) {
      EXPECT_EQ(label->text().find_first_not_of("+0123456789"), std::string::npos)
          << o->name() << " shows \"" << label->text() << "\" without a translation";
      continue;
    }
    seen.insert(translated->key);
    EXPECT_NE(label->fontFamily.find(c.fontFamily), std::string::npos)
        << translated->key << " is drawn with " << label->fontFamily;
    EXPECT_FALSE(shown(*label).empty()) << translated->key;
    if (std::string(c.device) == "Arabic") {
      // Drawn shaped: presentation forms (U+FB50 to U+FEFF) in runs, not one left-to-right
      // string the renderer would turn around.
      EXPECT_TRUE(hasPresentationForms(shown(*label))) << translated->key << ": " << shown(*label);
    } else {
      EXPECT_EQ(label->text(), Localization::LanguageManager::Get(translated->key)) << translated->key;
    }
  }
  EXPECT_EQ(seen, expected);
  if (std::string(c.device) != "Arabic") {
    EXPECT_EQ(Localization::LanguageManager::Get("level"), c.levelWord);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PuzzleLabels,
                         ::testing::Values(LanguageCase{"German", "DejaVu Sans", "Level"},
                                           LanguageCase{"Japanese", "Noto Sans CJK JP", "レベル"},
                                           LanguageCase{"Arabic", "Noto Sans Arabic", ""}),
                         [](const ::testing::TestParamInfo<LanguageCase>& i) { return std::string(i.param.device); });

}  // namespace

namespace {

// A device whose locale is a bare "zh" names no script: generic Chinese, read in the traditional
// table and drawn in the traditional font, not in the simplified ones.
TEST(PuzzleLabelsFromLocale, BareChineseLocaleReadsTheTraditionalTable) {
  plat::EngineLog::setEcho(false);
  const e2e::ScopedLocale locale("zh");
  {
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("puzzle-labels-zh").device("").chooseLevel("easy", 1));
    game.start();
    ASSERT_TRUE(game.boardReady());
    ASSERT_NE(Localization::LanguageManager::Instance, nullptr);
    EXPECT_EQ(Localization::LanguageManager::Instance->languageTag, "_cn_tr");
    EXPECT_EQ(Localization::LanguageManager::Get("level"), "關卡");
    eng::GameObject* label = game.shown("Label_level");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getComponent<eng::UiText>()->fontFamily.find("Noto Sans CJK TC"), std::string::npos)
        << label->getComponent<eng::UiText>()->fontFamily;
  }
}

}  // namespace
