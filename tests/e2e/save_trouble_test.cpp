// A user folder no save can reach, on the real scenes: the player is told once, in the device's
// language and with the folder named, and plays on; the game keeps trying to save.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "platform/Log.h"
#include "tests/e2e/headless_game.h"

namespace {

TEST(SaveTrouble, ThePlayerIsToldOnceInTheirLanguageAndPlaysOn) {
  plat::EngineLog::setEcho(false);
  struct Case {
    const char* language;
    const char* title;
    const char* playOn;
  };
  const Case cases[] = {{"English", "Progress is not being saved", "Play on"},
                        {"German", "Fortschritt wird nicht gespeichert", "Weiterspielen"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    e2e::HeadlessGame game(
        e2e::HeadlessGameOptions("save-trouble").device(c.language).unwritableFolder().startIn("main_menu"));
    game.start();
    ASSERT_TRUE(game.settleIn("main_menu"));
    ASSERT_TRUE(game.play("wait 30\n"));
    ASSERT_NE(game.shown("SaveTroublePanel"), nullptr) << "the first save failed unseen";
    EXPECT_EQ(game.shownText("Title"), c.title);
    const std::string folder = game.world().platform().prefs->unsavedFolder();
    EXPECT_NE(folder.find("/file/pellway-tubes"), std::string::npos) << folder;
    EXPECT_EQ(game.shownText("SaveTroubleFolder"), folder);
    EXPECT_EQ(game.shownText("Label"), c.playOn);

    // Put away, the game goes on; later saves fail too, and nothing is said again.
    ASSERT_TRUE(game.play("click SaveTroubleContinue\nwait 10\nclick Sound\nwait 10\nclick Play\n"));
    ASSERT_TRUE(game.settleIn("level_packs"));
    ASSERT_TRUE(game.play("wait 30\n"));
    EXPECT_EQ(game.shown("SaveTroublePanel"), nullptr);
    EXPECT_FALSE(game.world().platform().prefs->flush());
  }
}

}  // namespace
