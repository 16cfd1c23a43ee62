// The privacy pop-up of the real game on the headless backend, from a device where the question
// was never answered: it covers the first screens and takes every press until a choice, the main
// menu's Privacy button brings it back, its policy button opens the shipped document, and a wide
// screen gets the landscape layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/scenes/Scenes.h"
#include "core/GameManager.h"
#include "consent/GDPRConsentPanel.h"
#include "consent/GDPRLocalization.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

using GDPR::GDPRConsentPanel;

class PrivacyPopUp : public ::testing::Test {
 protected:
  void boot(int w, int h, const std::string& language = "English") {
    plat::EngineLog::setEcho(false);
    game_ = std::make_unique<e2e::HeadlessGame>(
        e2e::HeadlessGameOptions("privacy-e2e").screen(w, h).device(language).startIn("").consentUnanswered());
    game_->start();
  }
  void TearDown() override { game_.reset(); }
  e2e::HeadlessGame& game() { return *game_; }
  eng::GameObject* shown(const std::string& name) { return game_->shown(name); }

  std::unique_ptr<e2e::HeadlessGame> game_;
};

// A friend's link or a reload opens straight into a level with the question over it: a drag
// on the board under the pop-up moves nothing, and once answered the same drag slides the tile.
TEST_F(PrivacyPopUp, TakesTheDragsMeantForTheBoardUnderIt) {
  auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  plat::EngineLog::setEcho(false);
  game_ =
      std::make_unique<e2e::HeadlessGame>(e2e::HeadlessGameOptions("privacy-board")
                                              .screen(540, 960)
                                              .startIn("main")
                                              .consentUnanswered()
                                              .prefsFile("{\"SelectedDifficulty\": \"easy\", \"SelectedLevel\": 1}\n"));
  game_->start();
  ASSERT_TRUE(game().boardReady());
  ASSERT_TRUE(game().play("wait 60\n"));
  ASSERT_NE(shown("PopUpPortrait"), nullptr);
  const std::string slide = e2e::dragCellLine(solved->result.moves.front()) + "wait 60\n";
  ASSERT_TRUE(game().play(slide));
  EXPECT_EQ(GameManager::instance->movesCount, 0);

  ASSERT_TRUE(game().play("click ConsentAccept\nwait 30\n" + slide));
  EXPECT_EQ(GameManager::instance->movesCount, 1);
}

TEST_F(PrivacyPopUp, AsksOverTheFirstScreensUntilAnsweredAndPrivacyAsksAgain) {
  boot(540, 960);
  ASSERT_TRUE(game().settleIn("main_menu"));
  game().frames(40);
  ASSERT_NE(GDPRConsentPanel::Instance, nullptr);
  EXPECT_NE(shown("PopUpPortrait"), nullptr);
  EXPECT_EQ(shown("PopUpLandscape"), nullptr);
  ASSERT_NE(afterConsentRoot(), nullptr);
  EXPECT_FALSE(afterConsentRoot()->activeInHierarchy()) << "what waits for the choice stays hidden";
  EXPECT_FALSE(eng::Prefs::hasKey("gdprfirst"));

  // The pop-up takes the presses meant for the menu under it.
  const std::string tapPlay = game().tapWhere("Play");
  ASSERT_FALSE(tapPlay.empty());
  ASSERT_TRUE(game().play(tapPlay + "wait 30\n"));
  EXPECT_EQ(game().world().activeSceneName(), "main_menu");
  EXPECT_FALSE(SlideMaster::slideInProgress);

  ASSERT_TRUE(game().play("click ConsentAccept\nwait 2\n"));
  EXPECT_EQ(shown("PopUpPortrait"), nullptr);
  EXPECT_EQ(eng::Prefs::getInt("gdprconsent", -1), 1);
  EXPECT_EQ(eng::Prefs::getInt("gdprfirst", -1), 0);
  EXPECT_TRUE(GDPRConsentPanel::Instance->AsBool());
  EXPECT_TRUE(afterConsentRoot()->activeInHierarchy());

  // Privacy in the main menu reopens it, and the new answer replaces the old one.
  ASSERT_TRUE(game().play("click Privacy\nwait 2\n"));
  ASSERT_NE(shown("PopUpPortrait"), nullptr);
  ASSERT_TRUE(game().play("click ConsentDecline\nwait 2\n"));
  EXPECT_EQ(shown("PopUpPortrait"), nullptr);
  EXPECT_EQ(eng::Prefs::getInt("gdprconsent", -1), 0);
  EXPECT_EQ(GDPRConsentPanel::Instance->AsInt(), 0);

  // And the menu is usable again.
  ASSERT_TRUE(game().play("click Play\n"));
  EXPECT_TRUE(game().settleIn("level_packs"));
}

TEST_F(PrivacyPopUp, BackKeyLeavesWithoutAnAnswerAndTheGameGoesOn) {
  boot(540, 960);
  ASSERT_TRUE(game().settleIn("main_menu"));
  game().frames(40);
  ASSERT_NE(shown("PopUpPortrait"), nullptr);
  ASSERT_TRUE(game().play("key Escape\nwait 5\n"));
  EXPECT_EQ(shown("PopUpPortrait"), nullptr);
  EXPECT_FALSE(game().world().quitRequested()) << "the back key reached the pop-up, not the menu under it";
  EXPECT_FALSE(eng::Prefs::hasKey("gdprfirst")) << "leaving is no answer";
  EXPECT_FALSE(afterConsentRoot()->activeInHierarchy());
  // Once the pop-up is away, the menu's own back action is on top again.
  ASSERT_TRUE(game().play("key Escape\nwait 2\n"));
  EXPECT_TRUE(game().world().quitRequested());
}

TEST_F(PrivacyPopUp, PolicyButtonOpensTheShippedDocument) {
  boot(540, 960);
  ASSERT_TRUE(game().settleIn("main_menu"));
  game().frames(40);
  ASSERT_TRUE(game().play("click ConsentPolicy\nwait 1\n"));
  const auto urls = game().backend().openedUrls();
  ASSERT_EQ(urls.size(), 1u);
  const std::string prefix = "file://";
  ASSERT_EQ(urls[0].rfind(prefix, 0), 0u) << urls[0];
  EXPECT_TRUE(std::filesystem::exists(urls[0].substr(prefix.size()))) << urls[0];
  EXPECT_NE(urls[0].find("privacy-policy.html"), std::string::npos);
  // The pop-up stays until the player answers.
  EXPECT_NE(shown("PopUpPortrait"), nullptr);
  // No bare file name over the button: the shipped document has no address a player could use.
  EXPECT_EQ(game().shownText("PolicyLink"), "");
}

TEST_F(PrivacyPopUp, WideScreensGetTheLandscapeLayoutInTheirLanguage) {
  boot(960, 540, "German");
  ASSERT_TRUE(game().settleIn("main_menu"));
  game().frames(40);
  eng::GameObject* landscape = shown("PopUpLandscape");
  ASSERT_NE(landscape, nullptr);
  EXPECT_EQ(shown("PopUpPortrait"), nullptr);
  ASSERT_NE(GDPR::Localization::GDPRLocalization::Instance, nullptr);
  EXPECT_EQ(GDPR::Localization::GDPRLocalization::Instance->languageTag, "_de");
  // Every button of the layout lies on the screen and shows its German word.
  for (const char* name : {"ConsentAccept", "ConsentDecline", "ConsentPolicy"}) {
    eng::GameObject* b = shown(name);
    ASSERT_NE(b, nullptr) << name;
    const plat::RectF r = b->getComponent<eng::UiRect>()->screenRect();
    EXPECT_GE(r.x, 0) << name;
    EXPECT_LE(r.x + r.w, 960) << name;
    EXPECT_GE(r.y, 0) << name;
  }
  EXPECT_EQ(shown("ConsentAccept")->findChild("Label")->getComponent<eng::UiText>()->text(), "Ja, erlauben");
  ASSERT_TRUE(game().play("click ConsentAccept\nwait 2\n"));
  EXPECT_EQ(shown("PopUpLandscape"), nullptr);
}

// The window turned from tall to wide and back while the question is open: the pop-up changes to
// the layout of the new shape, every answer button stays on screen and still answers.
TEST_F(PrivacyPopUp, AResizedWindowGetsTheLayoutOfItsNewShape) {
  boot(540, 960);
  ASSERT_TRUE(game().settleIn("main_menu"));
  game().frames(40);
  ASSERT_NE(shown("PopUpPortrait"), nullptr);
  auto onScreen = [&](int w, int h) {
    for (const char* name : {"ConsentAccept", "ConsentDecline", "ConsentPolicy"}) {
      eng::GameObject* b = shown(name);
      ASSERT_NE(b, nullptr) << name << " at " << w << "x" << h;
      const plat::RectF r = b->getComponent<eng::UiRect>()->screenRect();
      EXPECT_GE(r.x, 0) << name << " at " << w << "x" << h;
      EXPECT_LE(r.x + r.w, w) << name << " at " << w << "x" << h;
      EXPECT_GE(r.y, 0) << name << " at " << w << "x" << h;
      EXPECT_LE(r.y + r.h, h) << name << " at " << w << "x" << h;
    }
  };
  ASSERT_TRUE(game().play("resize 1200 600\nwait 5\n"));
  EXPECT_NE(shown("PopUpLandscape"), nullptr);
  EXPECT_EQ(shown("PopUpPortrait"), nullptr);
  onScreen(1200, 600);
  ASSERT_TRUE(game().play("resize 600 1000\nwait 5\n"));
  EXPECT_NE(shown("PopUpPortrait"), nullptr);
  EXPECT_EQ(shown("PopUpLandscape"), nullptr);
  onScreen(600, 1000);
  ASSERT_TRUE(game().play("resize 1000 560\nwait 5\nclick ConsentDecline\nwait 2\n"));
  EXPECT_EQ(shown("PopUpLandscape"), nullptr);
  EXPECT_EQ(shown("PopUpPortrait"), nullptr);
  EXPECT_EQ(eng::Prefs::getInt("gdprfirst", -1), 0);
  EXPECT_TRUE(afterConsentRoot()->activeInHierarchy());
}

}  // namespace

// ------------------------------------------------------------------ bad input, the built binary

TEST(PopUpsBadInput, MissingOrDamagedTablesAndTextPreferencesLeaveTheGamePlayable) {
  char pattern[] = "/tmp/pellway-popups-bad-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string data = dir + "/assets";
  std::filesystem::copy(PELLWAY_SOURCE_ASSETS, data, std::filesystem::copy_options::recursive);
  // The privacy table is gone and the social one holds a key twice.
  std::filesystem::remove(data + "/Consent/values.txt");
  std::ofstream(data + "/Fenwright/SocialSystem/values/values.txt", std::ios::app) << "share=Share twice\n";

  auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  // Texts where numbers belong: the pop-up asks again, the prompt counts from its defaults.
  std::string script = "wait 40\nclick ConsentDecline\nwait 150\n";
  for (const SolveMove& m : solved->result.moves) script += e2e::dragCellLine(m) + "wait 40\n";
  script += "wait 600\nclick Next\nwait 60\n";
  std::ofstream(dir + "/s.txt") << script;
  const int code = e2e::runGameBinary({"--headless",
                                       "--screen",
                                       "360x640",
                                       "--data",
                                       data,
                                       "--user-dir",
                                       dir + "/user",
                                       "--start-scene",
                                       "main",
                                       "--pref",
                                       "SelectedDifficulty=easy",
                                       "--pref",
                                       "SelectedLevel=1",
                                       "--pref",
                                       "gdprfirst=zero",
                                       "--pref",
                                       "LastPopUpRate=often",
                                       "--pref",
                                       "RateLevelsCount=nine",
                                       "--input",
                                       dir + "/s.txt",
                                       "--report",
                                       dir + "/r.json"},
                                      dir + "/out.txt", false);
  std::ifstream out(dir + "/out.txt");
  const std::string output((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  ASSERT_EQ(code, 0) << output;
  std::ifstream in(dir + "/r.json");
  const auto r = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(r.is_object()) << output;
  const std::string log = r["log"].dump();
  EXPECT_NE(log.find("LanguageFileMissing: Missing language: "), std::string::npos) << log;
  EXPECT_NE(log.find("duplicate language key"), std::string::npos) << log;
  const auto& prefs = r["prefs"];
  EXPECT_EQ(prefs.value("gdprfirst", -1), 0) << "the answer replaced the damaged value";
  EXPECT_EQ(prefs.value("RateLevelsCount", -1), 1) << "counted from 0";
  EXPECT_EQ(prefs.value("SelectedLevel", 0), 2) << "the win screen led on";
  std::filesystem::remove_all(dir);
}
