// The stars of the level being played, for each kind of level: a shipped pack's, the day's puzzle,
// one made past a pack's end, and the editor's in test play. The win screen's stars and its "Best"
// row, the puzzle's header and the screens that list the level (the level grid, the Daily card)
// all read one kind's stars under that kind's own key.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "core/GameManager.h"
#include "core/model/LevelChoice.h"
#include "core/WinStars.h"
#include "core/model/CoreManager.h"
#include "core/model/ProgressKeys.h"
#include "core/model/Today.h"
#include "core/rules/Calendar.h"
#include "core/solver/DailyPuzzle.h"
#include "core/solver/EndlessLevels.h"
#include "engine/Ui.h"
#include "platform/Log.h"
#include "tests/e2e/editor_game.h"
#include "tests/e2e/headless_game.h"
#include "ui/LevelSelectObject.h"

namespace {

// Made levels are made on a thread in real time while the headless frames race ahead.
bool boardOf(e2e::HeadlessGame& game) {
  for (int i = 0; i < 20000; ++i) {
    if (game.world().activeSceneName() == "main" && GameManager::instance && GameManager::instance->hasLevel &&
        game.boardReady(1))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    game.frame();
  }
  return false;
}

std::string movesScript(const std::vector<SolveMove>& moves, int wastedPairs) {
  std::string script = "wait 5\n";
  for (int i = 0; i < wastedPairs; ++i)
    script += e2e::dragCellLine(moves.front()) + "wait 14\n" + e2e::dragCellBackLine(moves.front()) + "wait 14\n";
  for (const SolveMove& m : moves) script += e2e::dragCellLine(m) + "wait 14\n";
  return script;
}

int isStar(const eng::UiImage* image) {
  return image && (image->sprite.path.ends_with("ui/star") || image->sprite.path.ends_with("ui/star.png")) ? 1 : 0;
}

// What the win screen shows: its earned-star row and its "Best" row.
struct WinShown {
  int stars = -1, best = -1;
};
WinShown winShown(e2e::HeadlessGame& game) {
  WinShown w;
  if (WinStars* row = game.world().findObjectOfType<WinStars>()) {
    w.stars = 0;
    for (eng::GameObject* star : row->stars) w.stars += star && star->activeSelf() ? 1 : 0;
  }
  if (eng::GameObject* best = game.shown("Summary_best_stars")) {
    w.best = 0;
    for (int i = 0; i < best->childCount(); ++i) w.best += isStar(best->child(i)->getComponent<eng::UiImage>());
  }
  return w;
}

bool wonAndShown(e2e::HeadlessGame& game) {
  GameManager* gm = GameManager::instance;
  if (!gm || !game.runUntil([gm] { return gm->winScreen->activeInHierarchy(); }, 3000)) return false;
  game.frames(90);
  return true;
}

struct KindCase {
  const char* name;
  std::string pack;  // as the puzzle scene plays it
  int number;
  std::string starKey;  // where the kind keeps its best
  int storedBefore;     // that key before the play
  int wastedPairs;      // slides there and back before the winning ones
  int stars;            // what the win screen shows, both rows
  const char* headerTitle;
  std::string headerNumber;
  std::function<std::vector<SolveMove>()> answer;
};

std::string monthDayOf(long long day) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const CalendarDate d = dateFromDays(day);
  return std::string(months[d.month - 1]) + " " + std::to_string(d.day);
}

class LevelStars : public ::testing::TestWithParam<KindCase> {};

TEST_P(LevelStars, WinScreenHeaderAndListsReadTheKindsOwnStars) {
  plat::EngineLog::setEcho(false);
  KindCase c = GetParam();
  e2e::HeadlessGame game(e2e::HeadlessGameOptions(std::string("level-stars-") + c.name).chooseLevel(c.pack, c.number));
  // The day's puzzle is today's on the game's clock, which runs once the game is made.
  if (c.pack == "daily") {
    const long long today = todayOnGameClock();
    c.number = static_cast<int>(today);
    c.starKey = progress::dailyStarKey(today);
    c.headerNumber = monthDayOf(today);
    eng::Prefs::setInt(progress::kSelectedLevelKey, c.number);
  }
  eng::Prefs::setInt(c.starKey, c.storedBefore);
  game.start();
  ASSERT_TRUE(boardOf(game));
  ASSERT_TRUE(game.play("wait 2\n"));
  EXPECT_NE(game.shown(c.headerTitle), nullptr) << "the header's title";
  EXPECT_EQ(game.shownText("LevelCount"), c.headerNumber);

  ASSERT_TRUE(game.play(movesScript(c.answer(), c.wastedPairs)));
  ASSERT_TRUE(wonAndShown(game));
  const WinShown w = winShown(game);
  EXPECT_EQ(w.stars, c.stars) << "the win screen's stars";
  EXPECT_EQ(w.best, c.stars) << "the win screen's best";
  EXPECT_EQ(eng::Prefs::getInt(c.starKey, 0), c.stars);
}

std::vector<SolveMove> shippedAnswer(const char* pack, int number) {
  auto solved = e2e::solveShipped(pack, number);
  return solved ? solved->result.moves : std::vector<SolveMove>{};
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LevelStars,
    ::testing::Values(
        // A poorer replay keeps the three stars won before.
        KindCase{"pack", "medium", 1, progress::starKey("medium", 1), 3, 1, 3, "Label_level", "1",
                 [] { return shippedAnswer("medium", 1); }},
        // The day's puzzle solved again today with slides to spare: the morning's three stand.
        // (Its number, key and date are today's, filled in once the game's clock runs.)
        KindCase{"daily", "daily", 0, "", 3, 2, 3, "Label_pack_daily", "",
                 [] {
                   return generateDaily(dateFromDays(todayOnGameClock()), CoreManager::Instance->CatalogueFlags())
                       ->solve.moves;
                 }},
        // The first level past easy's 40 keeps its own best, here raised from two to three.
        KindCase{"made", "endless_easy", 1, progress::endlessStarKey("easy", 1), 2, 0, 3, "Label_level", "41",
                 [] {
                   return generateEndless(*findPack("easy"), 0, CoreManager::Instance->CatalogueFlags())->solve.moves;
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// A device whose locale names no culture (the C locale) reads the game in English and the day's
// header in English too: the month by its name, not the culture-free calendar's "M01".
TEST(DailyHeader, ADeviceWithoutACultureNamesTheMonth) {
  plat::EngineLog::setEcho(false);
  const e2e::ScopedLocale locale("C.UTF-8");
  {
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("level-stars-c-locale").device("").chooseLevel("daily", 1));
    const long long today = todayOnGameClock();
    eng::Prefs::setInt(progress::kSelectedLevelKey, static_cast<int>(today));
    game.start();
    ASSERT_TRUE(boardOf(game));
    ASSERT_TRUE(game.play("wait 2\n"));
    EXPECT_EQ(game.shownText("LevelCount"), monthDayOf(today));
  }
}

// The pack's stars on its level grid and the day's on the Daily card come from the same keys the
// win screen filled.
TEST(LevelStarsListed, TheLevelGridAndTheDailyCardShowTheKindsStars) {
  plat::EngineLog::setEcho(false);
  {
    e2e::HeadlessGame game(e2e::HeadlessGameOptions("level-stars-grid")
                               .startIn("level_select")
                               .chooseLevel("medium", 1)
                               .stored({{progress::starKey("medium", 1), 2}, {progress::unlockKey("medium", 1), 1}}));
    eng::Prefs::setInt(progress::dailyStarKey(todayOnGameClock()), 3);
    game.start();
    ASSERT_TRUE(game.settleIn("level_select"));
    ASSERT_TRUE(game.play("wait 10\n"));
    auto* one = game.shown("1")->findChild("Level")->getComponent<LevelSelectObject>();
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->starNumber, 2);
    EXPECT_EQ(isStar(one->star1) + isStar(one->star2) + isStar(one->star3), 2);
  }
  e2e::HeadlessGame game(e2e::HeadlessGameOptions("level-stars-daily-card").startIn("level_packs"));
  const long long today = todayOnGameClock();
  eng::Prefs::setInt(progress::dailyStarKey(today), 2);
  eng::Prefs::setInt(progress::starKey("daily", static_cast<int>(today)), 3);
  game.start();
  ASSERT_TRUE(game.settleIn("level_packs"));
  ASSERT_TRUE(game.play("wait 10\n"));
  eng::GameObject* row = game.shown("Daily")->findChild("Stars");
  ASSERT_NE(row, nullptr);
  int full = 0;
  for (int i = 0; i < row->childCount(); ++i) full += isStar(row->child(i)->getComponent<eng::UiImage>());
  EXPECT_EQ(full, 2) << "today's stars, under the day's key";
}

// A designer's level in test play shows what this play earned, not the best of the shipped level
// that shares its pack name and number, and stores nothing.
TEST(LevelStarsTestPlay, TheWinShowsThePlaysOwnStars) {
  plat::EngineLog::setEcho(false);
  e2e::Editor e("level-stars-testplay", "easy", 1);
  ASSERT_TRUE(e.ready());
  eng::Prefs::setInt(progress::starKey("easy", 1), 1);
  ASSERT_TRUE(e.play(e2e::Editor::place("StartDown", 0, 4) + e2e::Editor::place("PipeVertical", 0, 3) +
                     e2e::Editor::place("FinishUp", 0, 2) + e2e::Editor::place("Crate", 3, 0) +
                     "wait 1\nclick EditorScramble\ndrag-cell 0 3 right\nclick EditorScramble\n"));
  ASSERT_TRUE(e.proofEnded());
  ASSERT_TRUE(e.play("click EditorTestPlay\n"));
  ASSERT_TRUE(e.game().boardReady());
  ASSERT_TRUE(e.play("wait 2\n"));
  EXPECT_NE(e.game().shown("Label_level"), nullptr);
  EXPECT_EQ(e.game().shownText("LevelCount"), "1");
  ASSERT_TRUE(e.play("drag-cell 1 3 left\n"));
  ASSERT_TRUE(wonAndShown(e.game()));
  const WinShown w = winShown(e.game());
  EXPECT_EQ(w.stars, 3);
  EXPECT_EQ(w.best, 3) << "the play's own result, not easy 1's stored one";
  EXPECT_EQ(eng::Prefs::getInt(progress::starKey("easy", 1), 0), 1) << "the shipped level's stars are untouched";
  // Back in the editor the test play is over, and the game's levels are the game's again.
  ASSERT_TRUE(e.play("click Next\n"));
  ASSERT_TRUE(e.game().settleIn("editor"));
  e.game().frames(2);
  EXPECT_FALSE(LevelChoice::selected().isTestPlay());
}

}  // namespace
