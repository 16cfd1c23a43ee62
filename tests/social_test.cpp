// Rating, feedback mail, sharing and the social string table on the fake platform: the prompt's
// counting across runs, the second panel's cadence, the mail escaping, the share request and its
// chooser, and the table's tag rows and fall-backs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "localization/ArabicShaper.h"
#include "platform/Log.h"
#include "social/LanguageManagerSocial.h"
#include "social/MailLink.h"
#include "social/RateButton.h"
#include "social/RateButtonWrapper.h"
#include "social/RatePlugin.h"
#include "social/RatePopUpManager.h"
#include "social/ShareChooser.h"
#include "social/ShareSystem.h"
#include "social/SocialSystem.h"
#include "social/StarScript.h"
#include "social/TranslatedTextSocial.h"
#include "tests/engine_fakes.h"

using namespace FenwrightSocial;
using Fenwright_Rate::RatePlugin;
using L = plat::DeviceLanguage;

namespace {

// Records the texts handed to it, in order, and reports success, so a test can compare the whole
// history with what it expects. Reading back is inert: a request does nothing and there is never a
// text to take.
class FakeClipboard : public plat::Clipboard {
 public:
  std::vector<std::string> texts;
  bool setText(const std::string& text) override {
    texts.push_back(text);
    return true;
  }
  void requestText() override {}
  std::optional<plat::ClipboardRead> takeText() override { return std::nullopt; }
};

// One run of the game: a world over preferences that outlive it, with the social managers as
// the scenes make them (panels as plain objects).
class Social : public ::testing::Test {
 protected:
  // The preferences live in here, outside the world, so replacing the world keeps them. That is
  // what lets a second startRun() stand for quitting and starting the game again.
  fake::Platform fakes;
  fake::Device device;
  FakeClipboard clipboard;
  std::unique_ptr<eng::World> world;
  // These four point at components owned by the current world. They dangle once it is reset and
  // are set anew when startRun() builds the scene, so don't hold on to a copy across runs.
  SocialSystem* social = nullptr;
  RatePopUpManager* prompt = nullptr;
  RatePlugin* plugin = nullptr;
  ShareChooser* chooser = nullptr;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    fakes.platform.device = &device;
    fakes.platform.clipboard = &clipboard;
  }
  // The world has to go first: the three singletons are expected to be cleared by the destruction
  // of their components, and a pointer left behind would leak into the next test.
  void TearDown() override {
    world.reset();
    EXPECT_EQ(SocialSystem::Instance, nullptr);
    EXPECT_EQ(RatePopUpManager::Instance, nullptr);
    EXPECT_EQ(RatePlugin::instance, nullptr);
  }
  void startRun() {
    // The old world is dropped before the new one is built. With the assignment below alone, the
    // new world would be constructed while the old one and its singletons still existed.
    world.reset();
    world = std::make_unique<eng::World>(fakes.platform);
    world->registerScene("s", 0, [this] {
      social = eng::createObject("SocialSystem")->addComponentConfigured<SocialSystem>([](SocialSystem& s) {
        s.shareLinkAndroid = "appstream://";
        s.androidPackageName = "io.github.pellway.PellwayTubes";
        s.email = "help@example.org";
        s.gamePage = "https://example.org/tubes/";
      });
      // The panel hangs below the manager's own object and starts inactive, so panelShown() turns
      // true only after something has opened it.
      social->rateCanvasAndroid = eng::createObject("RatePanel", &social->gameObject());
      social->rateCanvasAndroid->setActive(false);
      prompt = eng::createObject("Prompt")->addComponent<RatePopUpManager>();
      plugin = eng::createObject("RatePlugin")->addComponentConfigured<RatePlugin>([](RatePlugin& p) {
        p.shareLinkAndroid = "appstream://";
        p.androidPackageName = "io.github.pellway.PellwayTubes";
        p.email = "help@example.org";
      });
      plugin->rateCanvas = eng::createObject("PluginPanel", &plugin->gameObject());
      plugin->rateCanvas->setActive(false);
      chooser = eng::createObject("Chooser")->addComponent<ShareChooser>();
      chooser->panel = eng::createObject("ChooserPanel", &chooser->gameObject());
      chooser->confirmation = eng::createObject("Copied", &chooser->gameObject());
      chooser->panel->setActive(false);
      chooser->confirmation->setActive(false);
    });
    world->loadSceneNow("s");
    // One frame runs before the test body begins, so that the components have had their start
    // before a test calls them.
    world->runFrame();
  }
  // The default of -99 tells a key that was never stored from one stored as 0, a value the level
  // count really takes after a prompt.
  int pref(const char* key) { return fakes.prefs.getInt(key, -99); }
  bool panelShown() { return social->rateCanvasAndroid->activeInHierarchy(); }
  // Real seconds on the fake clock, one frame at a time.
  void runSeconds(double s) {
    // Adding 0.5 rounds to the nearest whole frame at 60 a second, so floating-point error cannot
    // lose one: 1.1 s gives 66 frames, 2.1 s gives 126.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world->runFrame();
  }
};

// The count starts over at each prompt and the target changes from 10 to 20, so the prompts fall
// at 10, 10 + 20 = 30 and 30 + 20 = 50.
TEST_F(Social, PromptComesAtTheTenthLevelThenEveryTwentieth) {
  startRun();
  std::vector<int> promptsAt;
  for (int level = 1; level <= 50; ++level) {
    prompt->IncrementCount();
    if (panelShown()) {
      promptsAt.push_back(level);
      social->CloseRatePanel();
      // Waits out the second after closing in which a rating still counts as in progress, so that
      // every prompt is reached from the same idle state.
      runSeconds(1.1);
    }
    // Below the first target each call stores the new count at once, which is what a restart
    // relies on. The target itself is written only when it is reached.
    if (level < 10) {
      EXPECT_EQ(pref("RateLevelsCount"), level);
      EXPECT_EQ(pref("LastPopUpRate"), -99) << "nothing stored before the first prompt";
    }
    if (level == 10) {
      EXPECT_EQ(pref("RateLevelsCount"), 0);
      EXPECT_EQ(pref("LastPopUpRate"), 20);
      EXPECT_EQ(pref("AskReviewShows"), 1);
    }
  }
  EXPECT_EQ(promptsAt, (std::vector<int>{10, 30, 50}));
  EXPECT_EQ(pref("AskReviewShows"), 3);
}

// No target has been stored after seven levels, so the second run falls back to 10 while its count
// resumes at 7. Calls eight and nine stay quiet and the tenth prompts.
TEST_F(Social, CountsCarryAcrossRuns) {
  startRun();
  for (int i = 0; i < 7; ++i) prompt->IncrementCount();
  startRun();  // quit and start again
  EXPECT_EQ(prompt->levelsCount, 7);
  EXPECT_EQ(prompt->actualPopupTarget, 10);
  prompt->IncrementCount();
  prompt->IncrementCount();
  EXPECT_FALSE(panelShown());
  prompt->IncrementCount();
  EXPECT_TRUE(panelShown()) << "three levels after the restart";
}

// Reaching the target resets the count and stores the next target whether or not the player has
// rated; only the panel and the count of shows are held back.
TEST_F(Social, ARatedPlayerIsNotAskedButTheCountersRunOn) {
  fakes.prefs.setInt("Rated", 1);
  startRun();
  for (int i = 0; i < 10; ++i) prompt->IncrementCount();
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(pref("AskReviewShows"), -99);
  EXPECT_EQ(pref("LastPopUpRate"), 20);
  EXPECT_EQ(pref("RateLevelsCount"), 0);

  // A panel closed less than a second ago still counts as a rating in progress.
  social->OpenRatePanel();
  social->CloseRatePanel();
  // Twenty calls are one full round of the target stored above. No frame runs between them, so the
  // fake clock stands still and the rating stays in progress throughout.
  for (int i = 0; i < 20; ++i) prompt->IncrementCount();
  EXPECT_EQ(pref("AskReviewShows"), 1);
  runSeconds(1.1);
  EXPECT_FALSE(social->RateInProgress);
  // Another full round, now with no rating in progress: the target is reached again, but the count
  // of shows stays at 1 because the player has rated.
  for (int i = 0; i < 20; ++i) prompt->IncrementCount();
  EXPECT_EQ(pref("AskReviewShows"), 1);
}

// Each case stores its odd value before the run starts, because the manager takes up its count and
// target at the start of a run.
TEST_F(Social, UnusualTargetsAndDamagedValues) {
  struct Case {
    const char* name;
    std::function<void(fake::Prefs&)> stored;
    int calls;
    bool prompted;
  };
  // The number of calls is chosen to tell the readings apart. Were the text "9" read as a number,
  // the first call would make 10 and prompt; read as 0, nine calls stay one short of the target.
  const Case cases[] = {
      {"a target of 0 never prompts", [](fake::Prefs& p) { p.setInt("LastPopUpRate", 0); }, 40, false},
      {"a target of -1 always prompts", [](fake::Prefs& p) { p.setInt("LastPopUpRate", -1); }, 1, true},
      {"a text target reads as the first target", [](fake::Prefs& p) { p.setString("LastPopUpRate", "x"); }, 10, true},
      {"a text count reads as 0", [](fake::Prefs& p) { p.setString("RateLevelsCount", "9"); }, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases leave counts and targets behind, and these would otherwise carry over into
    // this one.
    fakes.prefs.deleteAll();
    c.stored(fakes.prefs);
    startRun();
    bool prompted = false;
    for (int i = 0; i < c.calls; ++i) {
      prompt->IncrementCount();
      prompted = prompted || panelShown();
    }
    EXPECT_EQ(prompted, c.prompted);
  }
}

// Each answer opens exactly one address, marks the player as rated and closes the panel. The store
// link is the link prefix followed directly by the package name.
TEST_F(Social, AnswersOfThePromptedPanel) {
  startRun();
  EXPECT_EQ(social->GetShareLink(), "appstream://io.github.pellway.PellwayTubes");
  struct Case {
    std::function<void(SocialSystem&)> answer;
    std::string url;
  };
  const Case cases[] = {
      {[](SocialSystem& s) { s.LikeButtonClick(); }, "appstream://io.github.pellway.PellwayTubes"},
      {[](SocialSystem& s) { s.NormalButtonClick(); },
       "mailto:help@example.org?subject=Pellway%20Tubes%20Normal%20rate"},
      {[](SocialSystem& s) { s.BadButtonClick(); }, "mailto:help@example.org?subject=Pellway%20Tubes%20Bad%20rate"},
  };
  // The rated mark and the recorded addresses are cleared for each case, so a pass cannot come
  // from what the answer before it left behind.
  for (const Case& c : cases) {
    fakes.prefs.deleteKey("Rated");
    device.urls.clear();
    social->OpenRatePanel();
    c.answer(*social);
    EXPECT_EQ(device.urls, std::vector<std::string>{c.url});
    EXPECT_EQ(pref("Rated"), 1);
    EXPECT_FALSE(panelShown());
    // Closing the panel does not end the rating at once; the flag outlasts it and is down again
    // within 1.1 seconds, which also leaves the next case a clean start.
    EXPECT_TRUE(social->RateInProgress);
    runSeconds(1.1);
    EXPECT_FALSE(social->RateInProgress);
  }
}

// The first panel is due at the fourth game and the next ones five games apart: 4, 9, 14. Closing
// after every game makes an active panel mean that this very call opened it.
TEST_F(Social, SecondPanelCadenceAndAnswers) {
  startRun();
  std::vector<int> opened;
  for (int game = 1; game <= 15; ++game) {
    plugin->UpdateRate();
    if (plugin->rateCanvas->activeSelf()) opened.push_back(game);
    plugin->CloseRatePanel();
  }
  EXPECT_EQ(opened, (std::vector<int>{4, 9, 14}));

  plugin->BadButtonClick();
  EXPECT_EQ(device.urls.back(), "mailto:help@example.org?subject=Pellway%20Tubes%20Bad%20rate");
  plugin->OpenRatePanel();
  plugin->LikeButtonClick();
  EXPECT_EQ(device.urls.back(), "appstream://io.github.pellway.PellwayTubes");
  EXPECT_EQ(pref("Rated"), 1);
  EXPECT_TRUE(plugin->rateCanvas->activeSelf()) << "its answers leave the panel open";

  // Rated at the start of a run: never opens in that run.
  startRun();
  for (int game = 1; game <= 15; ++game) plugin->UpdateRate();
  EXPECT_FALSE(plugin->rateCanvas->activeSelf());
  // For a rated player the games are not even counted, so the counter still stands at 0 after
  // fifteen calls.
  EXPECT_EQ(plugin->gamesPlayed, 0);

  // No interval: only the first due game.
  fakes.prefs.deleteAll();
  // Deleting the preferences also removed the rated mark, without which this run would never open
  // the panel. The interval is set after startRun() because each run builds a new plugin.
  startRun();
  plugin->showRate = 0;
  opened.clear();
  for (int game = 1; game <= 12; ++game) {
    plugin->UpdateRate();
    if (plugin->rateCanvas->activeSelf()) opened.push_back(game);
    plugin->CloseRatePanel();
  }
  EXPECT_EQ(opened, std::vector<int>{4});
}

// Form escaping turns a blank into a plus sign and a real plus into %2B, so the pluses left
// afterwards are all blanks and can become %20: "1+1 = 2" goes through "1%2B1+%3D+2" to
// "1%2B1%20%3D%202". Letters beyond ASCII are escaped byte by byte in UTF-8, so ö gives %C3%B6.
TEST(MailEscaping, FormEscapedThenBlanksAsPercentTwenty) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c : {Case{"Pellway Tubes Bad rate", "Pellway%20Tubes%20Bad%20rate"},
                        Case{"1+1 = 2", "1%2B1%20%3D%202"}, Case{"Größe & Ü", "Gr%C3%B6%C3%9Fe%20%26%20%C3%9C"},
                        Case{"a-b_c.d*e", "a-b_c.d*e"}, Case{"?&#/", "%3F%26%23%2F"}, Case{"", ""}})
    EXPECT_EQ(EscapeMailText(c.in), c.out) << c.in;
}

// The two buttons reach different managers: the first opens the plugin's panel and no address, the
// second goes straight to the store and marks the player as rated.
TEST_F(Social, ButtonsBindTheirPanels) {
  startRun();
  auto* rate = eng::createObject("Rate");
  auto* rateButton = rate->addComponent<eng::UiButton>();
  rate->addComponent<Fenwright_Rate::RateButton>();
  auto* like = eng::createObject("Like");
  auto* likeButton = like->addComponent<eng::UiButton>();
  like->addComponent<RateButtonWrapper>();
  world->runFrame();  // their start binds the clicks
  rateButton->click();
  EXPECT_TRUE(plugin->rateCanvas->activeSelf());
  likeButton->click();
  EXPECT_EQ(device.urls, std::vector<std::string>{"appstream://io.github.pellway.PellwayTubes"});
  EXPECT_EQ(pref("Rated"), 1);
  EXPECT_FALSE(panelShown()) << "the shortcut never shows the panel";
}

// The script is a plain local object here and its two handlers are called directly, so no pointer
// or hit testing takes part. Both images in the list change together.
TEST_F(Social, StarsLightWhileThePointerIsOverThem) {
  startRun();
  Fenwright_Rate::StarScript stars;
  eng::UiImage a, b;
  stars.stars = {&a, &b};
  stars.normalColor = eng::Color::hex(0x777777);
  stars.pressedColor = eng::Color::hex(0xFFCC00);
  stars.OnMouseOverStart();
  EXPECT_EQ(a.color, stars.pressedColor);
  EXPECT_EQ(b.color, stars.pressedColor);
  stars.OnMouseOverEnd();
  EXPECT_EQ(a.color, stars.normalColor);
  EXPECT_EQ(b.color, stars.normalColor);
}

TEST_F(Social, ShareGameOffersTheWebPageUnderTheGamesNameAndTheStoreOnlyAsASecondLine) {
  startRun();
  ShareSystem share;
  share.ShareGame();
  const ShareRequest& r = chooser->request();
  EXPECT_EQ(r.action, "send");
  EXPECT_EQ(r.mimeType, "text/plain");
  EXPECT_EQ(r.subject, "Pellway Tubes");
  EXPECT_EQ(r.chooserTitle, r.subject);
  // Page and store link are joined by a single line break. The text is kept in a variable because
  // the clipboard is compared with it further down.
  const std::string message = "https://example.org/tubes/\nappstream://io.github.pellway.PellwayTubes";
  EXPECT_EQ(r.text, message);
  EXPECT_TRUE(chooser->panel->activeSelf());

  // A build without a store to name sends the page alone; one without a page, the store alone.
  struct Case {
    std::string page;
    bool storeLine;
    std::string text;
  };
  // The line break belongs only between two parts: with either one left out, no empty line may
  // remain before or after the other.
  for (const Case& c : {Case{"https://example.org/tubes/", false, "https://example.org/tubes/"},
                        Case{"", true, "appstream://io.github.pellway.PellwayTubes"}}) {
    social->gamePage = c.page;
    social->shareStoreLine = c.storeLine;
    EXPECT_EQ(social->ShareMessage(), c.text) << c.page << " " << c.storeLine;
  }

  // The page and store settings have changed since, yet the copied text is still the one from
  // ShareGame(): the chooser works from the request it was given.
  chooser->Copy();
  EXPECT_EQ(clipboard.texts, std::vector<std::string>{message});
  EXPECT_FALSE(chooser->panel->activeSelf());
  EXPECT_TRUE(chooser->confirmation->activeSelf());
  runSeconds(2.1);
  EXPECT_FALSE(chooser->confirmation->activeSelf()) << "the confirmation is short";

  share.ShareText("Try this", "");
  EXPECT_TRUE(chooser->panel->activeSelf()) << "an empty body still opens the chooser";
  EXPECT_EQ(chooser->request().chooserTitle, "Try this");
  // The request names no recipient, so the address part stays empty, and the empty body is still
  // written out as a field.
  chooser->Email();
  EXPECT_EQ(device.urls.back(), "mailto:?subject=Try%20this&body=");
  EXPECT_FALSE(chooser->panel->activeSelf());
}

// Uses no fixture, so there is no world and no SocialSystem to ask for the link; the call must
// throw instead of sharing an incomplete message.
TEST(ShareWithoutSocialSystem, NeedsTheStoreLinksOwner) {
  ShareSystem share;
  EXPECT_THROW(share.ShareGame(), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// The social string table

class SocialTable : public ::testing::Test {
 protected:
  fake::Platform fakes;
  fake::Device device;
  std::unique_ptr<eng::World> world;
  static constexpr const char* kBase = "Fenwright/SocialSystem/values/values";

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    fakes.platform.device = &device;
    // Each table's "file" row names the file it came from, so looking up that key shows which one
    // was loaded. German deliberately has none, to exercise the fall-back.
    fakes.resources.texts[kBase] = "file=base\nshare=Share\n";
    fakes.resources.texts[std::string(kBase) + "_ja"] = "file=_ja\nshare=シェア\n";
    fakes.resources.texts[std::string(kBase) + "_ro"] = "file=_ro\n";
    fakes.resources.texts[std::string(kBase) + "_cn_tr"] = "file=_cn_tr\n";
    fakes.resources.texts[std::string(kBase) + "_ar"] = "file=_ar\nshare=مشاركة\n";
  }
  void TearDown() override {
    world.reset();
    EXPECT_EQ(LanguageManagerSocial::instance, nullptr);
  }
  // Starts a fresh run in the given device language. The returned reference belongs to that run's
  // world and is invalid after the next call.
  LanguageManagerSocial& start(L deviceLanguage, bool withLabel = false) {
    world.reset();
    // The language has to be set before the scene is built, since the table picks it up from the
    // device as it starts.
    device.lang = deviceLanguage;
    world = std::make_unique<eng::World>(fakes.platform);
    world->registerScene("s", 0, [withLabel] {
      eng::createObject("Table")->addComponentConfigured<LanguageManagerSocial>([](LanguageManagerSocial& m) {
        m.useDeviceLanguage = true;
        m.defaultFont = "Latin";
        m.specialFonts = {{"Japanese face", {"Japanese"}}, {"German face", {"German"}}};
      });
      if (withLabel) {
        auto* o = eng::createObject("Label");
        o->addComponent<eng::UiText>()->setText("before");
        o->addComponentConfigured<TranslatedTextSocial>([](TranslatedTextSocial& t) { t.key = "share"; });
      }
    });
    world->loadSceneNow("s");
    world->runFrame();
    return *LanguageManagerSocial::instance;
  }
  // Finds the label by its object name in the current scene. It throws if start() was called
  // without asking for a label, so a wrong setup fails loudly.
  eng::UiText& label() {
    for (auto* o : world->sceneObjects())
      if (o->name() == "Label") return *o->getComponent<eng::UiText>();
    throw std::logic_error("no label");
  }
};

// A language can miss at two points: Greek has no row and gets an empty tag, while German keeps
// its tag "_de" but reads the base file.
TEST_F(SocialTable, TagRowsAndFallBacksToTheBaseFile) {
  struct Case {
    L device;
    const char* tag;
    const char* file;
  };
  const Case cases[] = {
      {L::English, "", "base"},         {L::Japanese, "_ja", "_ja"},
      {L::Romanian, "_ro", "_ro"},      {L::ChineseTraditional, "_cn_tr", "_cn_tr"},
      {L::Chinese, "_cn_tr", "_cn_tr"},  // generic Chinese reads traditional, as the game's table does
      {L::German, "_de", "base"},        // a row, but no file: the base file, no error
      {L::Greek, "", "base"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::languageEnglishName(c.device));
    LanguageManagerSocial& m = start(c.device);
    EXPECT_EQ(m.languageTags.size(), 17u);
    EXPECT_EQ(m.language, plat::languageEnglishName(c.device));
    EXPECT_EQ(m.languageTag, c.tag);
    EXPECT_EQ(m.Get("file"), c.file);
    // The log is cleared only in SetUp, so a line written in any earlier case would fail here too.
    // A missing language file is not reported.
    EXPECT_TRUE(plat::EngineLog::lines().empty());
  }
}

// A language listed under a special font gets that font; French is in neither list and falls back
// to the default.
TEST_F(SocialTable, FontFollowsTheCurrentLanguage) {
  EXPECT_EQ(start(L::German).GetFont(), "German face");
  EXPECT_EQ(start(L::Japanese).GetFont(), "Japanese face");
  EXPECT_EQ(start(L::French).GetFont(), "Latin");
}

TEST_F(SocialTable, LabelsRefreshAtStartAndKeepTheirTextOnAMissingKey) {
  start(L::Japanese, true);
  EXPECT_EQ(label().text(), "シェア");
  EXPECT_EQ(label().fontFamily, "Japanese face");
  auto& m = *LanguageManagerSocial::instance;
  // The current table has no such row, and a missing key throws instead of returning an empty
  // text.
  EXPECT_THROW(m.Get("nothing"), std::out_of_range);
  EXPECT_THROW(m.SetLanguage("Klingon"), std::out_of_range);
  // The language name is taken over before the look-up of its tag throws, so after a failed call
  // the name no longer matches the tag and the loaded table.
  EXPECT_EQ(m.language, "Klingon");
  EXPECT_EQ(m.languageTag, "_ja") << "tag and table stay as they were";

  m.SetLanguage("English");  // shown labels keep their text until refreshed
  for (auto* o : world->sceneObjects())
    if (o->name() == "Label") {
      // The look-up throws before the label is touched, so it still shows the Japanese text
      // although the English table is loaded by now.
      o->getComponent<TranslatedTextSocial>()->key = "missing";
      EXPECT_THROW(o->getComponent<TranslatedTextSocial>()->UpdateText(), std::out_of_range);
    }
  EXPECT_EQ(label().text(), "シェア");
}

// Shaping happens on the way to the screen and not in the table: Get() returns the letters as
// stored, and the label's single run holds the shaped form.
TEST_F(SocialTable, ArabicIsShapedAndDrawnAsRuns) {
  start(L::Arabic, true);
  EXPECT_EQ(LanguageManagerSocial::instance->Get("share"), "مشاركة") << "handed out as written";
  const auto runs = label().displayRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, ::Localization::ArabicShaper::Shape("مشاركة", true)) << "drawn shaped";
}

// English has an empty tag, so the base file is the only source. Without it the run still starts,
// with no fields and exactly one log line that names the path.
TEST_F(SocialTable, WithoutABaseFileTheTableIsEmptyAndSaysSo) {
  fakes.resources.texts.clear();
  LanguageManagerSocial& m = start(L::English);
  EXPECT_TRUE(m.fields.empty());
  ASSERT_EQ(plat::EngineLog::lines().size(), 1u);
  EXPECT_NE(plat::EngineLog::lines()[0].find("Fenwright/SocialSystem/values/values"), std::string::npos);
}

}  // namespace
