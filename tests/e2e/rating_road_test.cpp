// Rating and sharing in the real game. The built binary from fresh preferences: the privacy
// question answered, through the menus to a won level that is the prompt's first target, the
// "like" answer opening the store page; then a later start that asks neither. In process: the
// win screen's Share and its chooser, the main menu's Rate panel and its feedback mail, and the
// panels' pictures in Arabic.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "social/ShareChooser.h"
#include "social/SocialSystem.h"
#include "tests/e2e/headless_game.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kStorePage = "appstream://io.github.pellway.PellwayTubes";

// Drags that win a shipped level, each followed by time for the slide.
std::string winningDrags(const std::string& pack, int level) {
  auto solved = e2e::solveShipped(pack, level);
  if (!solved) return {};
  std::string script;
  for (const SolveMove& m : solved->result.moves) script += e2e::dragCellLine(m) + "wait 40\n";
  return script;
}

struct BinaryRun {
  int code = -1;
  std::string output;
  nlohmann::json report;
};

BinaryRun runBinary(const std::string& dir, const std::string& name, const std::string& script,
                    std::vector<std::string> extraArgs) {
  std::ofstream(dir + "/" + name + ".txt") << script;
  std::vector<std::string> args{"--headless",
                                "--screen",
                                "360x640",
                                "--user-dir",
                                dir + "/user",
                                "--input",
                                dir + "/" + name + ".txt",
                                "--report",
                                dir + "/" + name + ".json"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  BinaryRun run;
  run.code = e2e::runGameBinary(args, dir + "/" + name + ".out", false);
  std::ifstream out(dir + "/" + name + ".out");
  run.output.assign(std::istreambuf_iterator<char>(out), std::istreambuf_iterator<char>());
  std::ifstream in(dir + "/" + name + ".json");
  run.report = nlohmann::json::parse(in, nullptr, false);
  return run;
}

int countLines(const nlohmann::json& log, const std::string& part) {
  int n = 0;
  for (const auto& line : log)
    if (line.get<std::string>().find(part) != std::string::npos) ++n;
  return n;
}

TEST(RatingBinary, FirstStartAsksConsentThenTheTenthLevelPromptsAndLikeOpensTheStore) {
  const std::string drags = winningDrags("easy", 1);
  ASSERT_FALSE(drags.empty()) << "level easy 1 could not be solved";
  ASSERT_TRUE(fs::exists(e2e::gameBinaryPath())) << e2e::gameBinaryPath();
  char pattern[] = "/tmp/pellway-rating-cli-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;

  // A click fails the run unless its button is shown and usable, so each one below also checks
  // that nothing covers it: the consent answer needs the pop-up, Play needs it gone.
  const std::string menusToLevelOne = "wait 150\nclick Play\nwait 90\nclick easy\nwait 90\nclick 1\nwait 150\n";
  const std::string first =
      "wait 30\nclick ConsentAccept\n" + menusToLevelOne + drags + "wait 600\nclick RateLike\nwait 30\n";
  // Nine levels were counted before this start, so the one won here is the tenth.
  BinaryRun one = runBinary(dir, "first", first, {"--pref", "RateLevelsCount=9"});
  ASSERT_EQ(one.code, 0) << one.output;
  ASSERT_TRUE(one.report.is_object()) << one.output;
  const auto& prefs = one.report["prefs"];
  EXPECT_EQ(prefs.value("gdprfirst", -1), 0);
  EXPECT_EQ(prefs.value("gdprconsent", -1), 1);
  EXPECT_EQ(prefs.value("Leveleasy1", 0), 3);
  EXPECT_EQ(prefs.value("Rated", 0), 1);
  EXPECT_EQ(prefs.value("AskReviewShows", 0), 1);
  EXPECT_EQ(prefs.value("LastPopUpRate", 0), 20);
  EXPECT_EQ(prefs.value("RateLevelsCount", -1), 0);
  EXPECT_EQ(countLines(one.report["log"], std::string("Open URL: ") + kStorePage), 1) << one.report["log"].dump(1);

  // A later start: no pop-up in the way of Play, and the next due prompt stays away from a player
  // who rated, so Next on the win screen takes the press.
  const std::string later = menusToLevelOne + drags + "wait 600\nclick Next\nwait 120\n";
  BinaryRun two = runBinary(dir, "later", later, {"--pref", "RateLevelsCount=19"});
  ASSERT_EQ(two.code, 0) << two.output;
  ASSERT_TRUE(two.report.is_object()) << two.output;
  const auto& after = two.report["prefs"];
  EXPECT_EQ(after.value("SelectedLevel", 0), 2) << "Next was pressed, not a panel over it";
  EXPECT_EQ(after.value("AskReviewShows", 0), 1);
  EXPECT_EQ(after.value("LastPopUpRate", 0), 20);
  EXPECT_EQ(after.value("RateLevelsCount", -1), 0) << "the twentieth level is counted all the same";
  EXPECT_EQ(countLines(two.report["log"], "Open URL"), 0);
  fs::remove_all(dir);
}

class SocialScreens : public ::testing::Test {
 protected:
  void boot(const std::string& scene, const std::string& language = "English", std::map<std::string, int> prefs = {}) {
    plat::EngineLog::setEcho(false);
    auto options = e2e::HeadlessGameOptions("social-e2e").device(language).startIn(scene).stored(std::move(prefs));
    if (scene == "main") options.chooseLevel("easy", 1);
    game_ = std::make_unique<e2e::HeadlessGame>(options);
    game_->start();
    ASSERT_TRUE(game_->settleIn(scene));
    game_->frames(40);
  }
  void TearDown() override { game_.reset(); }
  e2e::HeadlessGame& game() { return *game_; }
  eng::GameObject* shown(const std::string& name) { return game_->shown(name); }

  std::unique_ptr<e2e::HeadlessGame> game_;
};

TEST_F(SocialScreens, WinScreenShareOffersCopyAndMailAndTheTenthWinPrompts) {
  boot("main", "English", {{"RateLevelsCount", 9}});
  ASSERT_TRUE(game().boardReady());
  ASSERT_TRUE(game().play(winningDrags("easy", 1)));
  GameManager* gm = GameManager::instance;
  ASSERT_TRUE(game().runUntil([gm] { return gm->winScreen->activeInHierarchy(); }, 900));
  game().frames(60);

  // The prompt is due and opens over the win screen.
  ASSERT_NE(shown("RatePanel"), nullptr);
  EXPECT_TRUE(FenwrightSocial::SocialSystem::Instance->RateInProgress);
  ASSERT_TRUE(game().play("click RateNormal\nwait 2\n"));
  EXPECT_EQ(shown("RatePanel"), nullptr);
  const auto urls = game().backend().openedUrls();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0], "mailto:feedback@pellway.example?subject=Pellway%20Tubes%20Normal%20rate");

  ASSERT_TRUE(game().play("click Share\nwait 2\n"));
  ASSERT_NE(shown("SharePanel"), nullptr);
  EXPECT_EQ(shown("SharePanel")->findChild("Panel")->findChild("Title")->getComponent<eng::UiText>()->text(),
            "Pellway Tubes");
  const std::string message =
      shown("SharePanel")->findChild("Panel")->findChild("Message")->getComponent<eng::UiText>()->text();
  ASSERT_TRUE(game().play("click ShareCopy\nwait 2\n"));
  // A friend gets the game's web page, which opens on any phone or computer, and the store's
  // page only as a second line.
  EXPECT_EQ(game().backend().clipboardTexts(),
            std::vector<std::string>{"https://pellway.github.io/pellway-tubes/\n" + std::string(kStorePage)});
  EXPECT_EQ(message, game().backend().clipboardTexts().back()) << "the chooser shows what it sends";
  EXPECT_NE(shown("ShareCopied"), nullptr) << "a short confirmation";
  game().frames(130);
  EXPECT_EQ(shown("ShareCopied"), nullptr);

  ASSERT_TRUE(game().play("click Share\nwait 2\nclick ShareEmail\nwait 2\n"));
  EXPECT_EQ(game().backend().openedUrls().back(),
            "mailto:?subject=Pellway%20Tubes&body=https%3A%2F%2Fpellway.github.io%2Fpellway-tubes%2F%0A"
            "appstream%3A%2F%2Fio.github.pellway.PellwayTubes");
  EXPECT_EQ(shown("SharePanel"), nullptr);
  // The win screen still leads on.
  ASSERT_TRUE(game().play("click Next\n"));
  EXPECT_TRUE(game().settleIn("main"));
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 2);
}

TEST_F(SocialScreens, MainMenuRateOpensThePanelWhoseStarsLightUnderThePointer) {
  boot("main_menu");
  ASSERT_TRUE(game().play("click Rate\nwait 2\n"));
  eng::GameObject* panel = shown("RatePanel");
  ASSERT_NE(panel, nullptr);
  eng::GameObject* stars = panel->findChild("Panel")->findChild("Stars");
  ASSERT_NE(stars, nullptr);
  auto* first = stars->findChild("Star1")->getComponent<eng::UiImage>();
  const eng::Color unlit = first->color;
  const plat::RectF r = stars->getComponent<eng::UiRect>()->screenRect();
  const std::string over = "move " + std::to_string(static_cast<int>(r.x + r.w / 2)) + " " +
                           std::to_string(static_cast<int>(r.y + r.h / 2)) + "\nwait 2\n";
  ASSERT_TRUE(game().play(over));
  EXPECT_NE(first->color, unlit) << "lit under the pointer";
  ASSERT_TRUE(game().play("move 5 5\nwait 2\n"));
  EXPECT_EQ(first->color, unlit);

  ASSERT_TRUE(game().play("click RateBad\nwait 2\n"));
  EXPECT_EQ(game().backend().openedUrls(),
            std::vector<std::string>{"mailto:feedback@pellway.example?subject=Pellway%20Tubes%20Bad%20rate"});
  EXPECT_EQ(shown("RatePanel"), nullptr);
  ASSERT_TRUE(game().play("click Rate\nwait 2\nclick MoreGames\nwait 2\nclick RateClose\nwait 2\n"));
  EXPECT_EQ(game().backend().openedUrls().back(), "https://pellway.github.io/");
  EXPECT_EQ(shown("RatePanel"), nullptr);
  ASSERT_TRUE(game().play("click Play\n"));
  EXPECT_TRUE(game().settleIn("level_packs"));
}

TEST_F(SocialScreens, BackKeyPutsThePopUpAwayBeforeTheScreenUnderIt) {
  boot("main_menu");
  ASSERT_TRUE(game().play("click Rate\nwait 2\nkey Escape\nwait 2\n"));
  EXPECT_EQ(shown("RatePanel"), nullptr);
  ASSERT_TRUE(game().play("click Share\nwait 2\nkey Escape\nwait 2\n"));
  EXPECT_EQ(shown("SharePanel"), nullptr);
  EXPECT_FALSE(game().world().quitRequested()) << "the main menu's back action (quit) waited under the pop-ups";
  EXPECT_TRUE(game().backend().openedUrls().empty());
}

// Romanian and traditional Chinese players get the rate panel in their language and font, as the
// rest of the game already is.
TEST_F(SocialScreens, RomanianAndTraditionalChinesePanelsReadTheirOwnFiles) {
  struct Case {
    const char* language;
    const char* title;
    const char* font;
  };
  for (const Case& c : {Case{"Romanian", "Îți place jocul?", "DejaVu Sans:bold"},
                        Case{"ChineseTraditional", "喜歡這款遊戲嗎？", "Noto Sans CJK TC:bold"}}) {
    SCOPED_TRACE(c.language);
    boot("main_menu", c.language);
    ASSERT_TRUE(game().play("click Rate\nwait 3\n"));
    ASSERT_NE(shown("RatePanel"), nullptr);
    const auto* title = shown("RatePanel")->findChild("Panel")->findChild("Title")->getComponent<eng::UiText>();
    EXPECT_EQ(title->text(), c.title);
    EXPECT_EQ(title->fontFamily, c.font);
  }
}

TEST_F(SocialScreens, ArabicPanelsReadTheirOwnTable) {
  boot("main_menu", "Arabic");
  ASSERT_TRUE(game().play("click Rate\nwait 3\n"));
  eng::GameObject* like = shown("RateLike");
  ASSERT_NE(like, nullptr);
  const auto* label = like->findChild("Label")->getComponent<eng::UiText>();
  const auto runs = label->displayRuns();
  ASSERT_FALSE(runs.empty());
  EXPECT_NE(runs.front().text, label->text()) << "Arabic is drawn as shaped runs";
  EXPECT_EQ(label->fontFamily, "Noto Sans Arabic:bold");
  EXPECT_NE(shown("ShareCaption"), nullptr);
}

}  // namespace
