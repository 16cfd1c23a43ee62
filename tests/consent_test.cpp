// The privacy pop-up: the stored choice across starts, the layout by screen shape, reopening, and
// its own string table (messages of its errors, the debugging tag, title case, pictures per
// language, the scene's language ignored). A small scene on the fake platform stands in for the
// game's pop-up; the shipped one is played in the end-to-end tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "consent/GDPRConsentPanel.h"
#include "consent/GDPRLocalization.h"
#include "consent/GDPRTranslatedImage.h"
#include "consent/GDPRTranslatedText.h"
#include "consent/LanguagePair.h"
#include "engine/Prefs.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

using GDPR::GDPRButton;
using GDPR::GDPRConsentPanel;
using GDPR::Localization::GDPRLocalization;
using GDPR::Localization::GDPRTranslatedImage;
using GDPR::Localization::GDPRTranslatedText;
using GDPR::Localization::TextFormatting;
using L = plat::DeviceLanguage;
namespace Ex = GDPR::Localization::Exceptions;

namespace {

// Any object of the scene by name, shown or hidden.
eng::GameObject* named(eng::World& world, const std::string& name) {
  // The first match wins and a hidden object counts too, so names in a test scene must be unique.
  // Several callers use the result without a null check and rely on the scene having built that
  // name.
  for (auto* o : world.sceneObjects())
    if (o->name() == name) return o;
  return nullptr;
}

bool logged(const std::string& part) {
  // Matches a part of a line, over all lines since the fixture's SetUp cleared the log. Lines from
  // an earlier start within the same test still count.
  for (const auto& line : plat::EngineLog::lines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// The panel across starts: each start is a new world over the same preferences.

class ConsentPanel : public ::testing::Test {
 protected:
  // Lives as long as the test while worlds come and go, which is what carries the stored
  // preferences from one start to the next. Declared before the world, so it is also destroyed
  // after it.
  fake::Platform fakes;
  fake::Device device;
  std::unique_ptr<eng::World> world;
  int changes = 0;  // OnConsentChange raises in the current run

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    fakes.platform.device = &device;
  }
  void TearDown() override {
    // The world has to go first: ending it is what must clear the registered panel. An instance
    // left behind would reach into the next test, and NeedsARegisteredPanel relies on there being
    // none.
    world.reset();
    EXPECT_EQ(GDPRConsentPanel::Instance, nullptr);
  }

  // A start of the game on a screen of w x h pixels.
  GDPRConsentPanel& start(int w = 1080, int h = 1920) {
    // Ends the old world before the new one is built. The assignment below alone would construct
    // the new world first, and two would exist for a moment.
    world.reset();
    changes = 0;
    // The size must be set before the scene starts, because the panel picks its layout at that
    // point.
    fakes.renderer.w = w;
    fakes.renderer.h = h;
    world = std::make_unique<eng::World>(fakes.platform);
    world->registerScene("s", 0, [this] {
      auto* root = eng::createObject("Consent");
      auto* panel = root->addComponentConfigured<GDPRConsentPanel>(
          [](GDPRConsentPanel& p) { p.policyLink = "https://example.org/privacy"; });
      // These fields are filled after the component is added but before runFrame starts the scene,
      // so the panel finds them in place when it starts.
      panel->popUpPortrait = eng::createObject("Portrait", root);
      panel->popUpLandscape = eng::createObject("Landscape", root);
      // Both layouts begin hidden, so one that is visible later was opened by the panel.
      panel->popUpPortrait->setActive(false);
      panel->popUpLandscape->setActive(false);
      // Not switched off here, unlike the pop-ups: when a test finds them hidden, the panel did
      // it.
      panel->enableAfterConsent = {eng::createObject("AdsA"), eng::createObject("AdsB")};
      auto* label = eng::createObject("Link")->addComponent<eng::UiText>();
      panel->policyDisplay = {label};
      panel->OnConsentChange.add(this, 1, [this] { ++changes; });
    });
    world->loadSceneNow("s");
    world->runFrame();  // the scene starts
    // The reference is good until the next start() or reset, which destroys the panel behind it.
    return *GDPRConsentPanel::Instance;
  }
  bool shown(const char* name) {
    // A name that matches nothing counts as not shown. An object that is itself active is still
    // not shown under an inactive parent.
    auto* o = named(*world, name);
    return o && o->activeInHierarchy();
  }
  // Not the opposite of itemsHidden(): with one object shown and the other hidden, both return
  // false.
  bool itemsShown() { return shown("AdsA") && shown("AdsB"); }
  bool itemsHidden() { return !shown("AdsA") && !shown("AdsB"); }
};

TEST_F(ConsentPanel, FreshStartAsksAndWritesNothingUntilAChoice) {
  GDPRConsentPanel& p = start();
  EXPECT_TRUE(shown("Portrait"));
  EXPECT_FALSE(shown("Landscape"));
  EXPECT_TRUE(itemsHidden());
  EXPECT_EQ(p.AsInt(), 0);
  EXPECT_FALSE(p.AsBool());
  EXPECT_EQ(changes, 0);
  // A decline also reads as 0, so the missing keys are what tells "not asked yet" from "declined".
  EXPECT_FALSE(fakes.prefs.hasKey("gdprconsent"));
  EXPECT_FALSE(fakes.prefs.hasKey("gdprfirst"));
  EXPECT_EQ(named(*world, "Link")->getComponent<eng::UiText>()->text(), "example.org/privacy");

  // Left without a choice: the next start asks again and the objects stay hidden.
  start();
  EXPECT_TRUE(shown("Portrait"));
  EXPECT_TRUE(itemsHidden());
}

TEST_F(ConsentPanel, AcceptIsStoredAndReappliedSilentlyAtTheNextStart) {
  start().ChangeConsent(true);
  // The default of -1 is never stored, so a missing key cannot pass for a stored 0 or 1.
  EXPECT_EQ(fakes.prefs.getInt("gdprconsent", -1), 1);
  // 0 here means the question has been answered. Without this key the panel asks at the next
  // start.
  EXPECT_EQ(fakes.prefs.getInt("gdprfirst", -1), 0);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(itemsShown());
  EXPECT_GE(fakes.prefs.flushes, 1) << "a choice must reach the disk at once";

  GDPRConsentPanel& again = start();
  EXPECT_FALSE(shown("Portrait"));
  EXPECT_FALSE(shown("Landscape"));
  EXPECT_TRUE(again.AsBool());
  EXPECT_EQ(again.AsInt(), 1);
  // start() set the counter back to 0, so this single raise comes from the second start and not
  // from the choice made before.
  EXPECT_EQ(changes, 1) << "the stored choice is announced again at every start";
  EXPECT_TRUE(itemsShown());
}

TEST_F(ConsentPanel, DeclineStoresZeroAndReopeningOverwritesTheChoice) {
  GDPRConsentPanel& p = start();
  p.ChangeConsent(false);
  EXPECT_EQ(fakes.prefs.getInt("gdprconsent", -1), 0);
  EXPECT_EQ(fakes.prefs.getInt("gdprfirst", -1), 0);
  EXPECT_EQ(p.AsInt(), 0);
  p.popUp->setActive(false);

  GDPRConsentPanel& next = start();
  EXPECT_FALSE(shown("Portrait"));
  // The button is given no panel and belongs to no scene; it has to reach the one that is
  // registered.
  GDPRButton button;
  button.OpenGDPR();
  EXPECT_TRUE(shown("Portrait"));
  next.ChangeConsent(true);
  // The earlier decline had stored 0, so a 1 here shows that the second answer replaced it.
  EXPECT_EQ(fakes.prefs.getInt("gdprconsent", -1), 1);
  EXPECT_EQ(next.AsInt(), 1);
}

TEST_F(ConsentPanel, LayoutFollowsTheScreenShapeAtStart) {
  struct Case {
    int w, h;
    const char* layout;
  };
  // Landscape needs a width strictly greater than the height: 1080x1080 is still portrait, while
  // 1081x1080 is already landscape.
  for (const Case& c : {Case{1080, 1920, "Portrait"}, Case{1080, 1080, "Portrait"}, Case{1081, 1080, "Landscape"},
                        Case{1920, 1080, "Landscape"}}) {
    start(c.w, c.h);
    EXPECT_TRUE(shown(c.layout)) << c.w << "x" << c.h;
    EXPECT_EQ(GDPRConsentPanel::Instance->popUp->name(), c.layout) << c.w << "x" << c.h;
  }
}

// A window dragged to the other shape swaps the open pop-up for the layout that fits it; a closed
// one stays closed, but the next opening uses the layout of the new shape.
TEST_F(ConsentPanel, ResizeSwitchesTheOpenLayoutAndKeepsAClosedOneClosed) {
  GDPRConsentPanel& p = start(1080, 1920);
  ASSERT_TRUE(shown("Portrait"));
  // Changes just the numbers the renderer reports; the panel notices the new shape in the frame
  // that follows.
  auto resize = [&](int w, int h) {
    fakes.renderer.w = w;
    fakes.renderer.h = h;
    world->runFrame();
  };
  resize(1920, 1080);
  EXPECT_TRUE(shown("Landscape"));
  EXPECT_FALSE(shown("Portrait"));
  // A square window counts as portrait, so 1000x1000 is enough to swap back from landscape.
  resize(1000, 1000);
  EXPECT_TRUE(shown("Portrait"));
  EXPECT_FALSE(shown("Landscape"));
  EXPECT_FALSE(fakes.prefs.hasKey("gdprfirst")) << "a resize is no answer";

  p.ChangeConsent(true);
  p.popUp->setActive(false);
  // The panel has to take in the new shape without opening anything. The button below then shows
  // the landscape layout although the closed pop-up was the portrait one.
  resize(1920, 1080);
  EXPECT_FALSE(shown("Landscape"));
  EXPECT_FALSE(shown("Portrait"));
  GDPRButton{}.OpenGDPR();
  EXPECT_TRUE(shown("Landscape"));
}

TEST(PolicyDisplayText, FileAddressesShowNothingWebAddressesShowWithoutTheirScheme) {
  struct Case {
    const char* link;
    const char* shown;
  };
  for (const Case& c : {
           Case{"file:///usr/share/pellway-tubes/privacy-policy.html", ""},
           Case{"file:///home/a%20b/Datenschutz%C3%BCber.html", ""},
           Case{"https://example.org/legal/privacy.html", "example.org/legal/privacy.html"},
           Case{"http://example.org/p", "example.org/p"},
           Case{"", ""},
       })
    EXPECT_EQ(GDPR::PolicyDisplayText(c.link), c.shown) << c.link;
}

TEST_F(ConsentPanel, DamagedStoredValuesReadAsNoChoiceYet) {
  // Text is stored under keys the panel uses for numbers, and before start(), since the stored
  // choice is read there.
  fakes.prefs.setString("gdprfirst", "zero");
  fakes.prefs.setString("gdprconsent", "yes");
  GDPRConsentPanel& p = start();
  EXPECT_TRUE(shown("Portrait"));
  EXPECT_FALSE(p.AsBool());
  EXPECT_TRUE(itemsHidden());
}

TEST_F(ConsentPanel, PolicyOpensThroughThePlatformAndOtherSchemesAreRefused) {
  GDPRConsentPanel& p = start();
  p.OpenPrivacyPolicy();
  // The platform gets the full link with its scheme, although the label shows it without.
  EXPECT_EQ(device.urls, std::vector<std::string>{"https://example.org/privacy"});
  // The link is read at each call, so a change after the start takes effect at once.
  p.policyLink = "javascript:alert(1)";
  p.OpenPrivacyPolicy();
  // Still the one address from the first call: the refused link never reached the device.
  EXPECT_EQ(device.urls.size(), 1u);
  EXPECT_TRUE(logged("refused \"javascript:alert(1)\""));
}

TEST_F(ConsentPanel, ObjectsOfAnEndedSceneAreSkipped) {
  GDPRConsentPanel& p = start();
  // The panel's list still has its entry for this object, so ChangeConsent meets a destroyed
  // object and must carry on to the next one.
  eng::destroyImmediate(named(*world, "AdsA"));
  p.ChangeConsent(true);  // must not touch the destroyed object
  EXPECT_TRUE(shown("AdsB"));
}

TEST(ConsentButton, NeedsARegisteredPanel) {
  // No fixture and no world here, so no panel is registered.
  GDPRButton button;
  EXPECT_THROW(button.OpenGDPR(), std::logic_error);
}

// ---------------------------------------------------------------------------------------------
// The consent string table and its labels

class ConsentTable : public ::testing::Test {
 protected:
  fake::Platform fakes;
  fake::Device device;
  std::unique_ptr<eng::World> world;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    fakes.platform.device = &device;
    // One "key=value" per line. The default language has no suffix in its file name, German adds
    // "_de".
    fakes.resources.texts["Consent/values"] = "title=PRIVACY matters here\nbody=Ads\n";
    fakes.resources.texts["Consent/values_de"] = "title=DATENSCHUTZ ist wichtig\nbody=Werbung\n";
    fakes.resources.files = {"Pics/badge.png", "Pics/badge_de.png"};
    world = std::make_unique<eng::World>(fakes.platform);
  }
  void TearDown() override {
    world.reset();
    EXPECT_EQ(GDPRLocalization::Instance, nullptr);
  }
  // A scene with the table and one label of each given format, started like a game scene.
  void load(const std::function<void(GDPRLocalization&)>& configure, std::vector<TextFormatting> formats = {}) {
    // The lambda holds load()'s parameters by reference. That works because the scene is built
    // before load() returns; loading "s" again later would use dead references.
    world->registerScene("s", 0, [&] {
      eng::createObject("Table")->addComponentConfigured<GDPRLocalization>([&](GDPRLocalization& t) {
        t.fileLocation = "Consent/values";
        t.supportedLanguages = {L::English, L::German};
        t.defaultFont = "Latin";
        t.specialFonts = {{"Japanese face", {L::Japanese}}};
        // Runs last, so a test can override the defaults set above. An empty function, as from
        // load({}), is skipped.
        if (configure) configure(t);
      });
      for (std::size_t i = 0; i < formats.size(); ++i) {
        // The number in the name is the position in formats, which is how label(i) finds its
        // object.
        auto* o = eng::createObject("Label" + std::to_string(i));
        o->addComponent<eng::UiText>();
        o->addComponentConfigured<GDPRTranslatedText>([&](GDPRTranslatedText& t) {
          t.key = "title";
          t.format = formats[i];
        });
      }
      auto* pic = eng::createObject("Badge");
      pic->addComponent<eng::UiImage>();
      pic->addComponentConfigured<GDPRTranslatedImage>([](GDPRTranslatedImage& i) { i.file = "Pics/badge"; });
    });
    world->loadSceneNow("s");
    world->runFrame();  // the scene starts
  }
  // i must be below the number of formats given to load(); otherwise named() returns null and is
  // dereferenced.
  std::string label(int i) { return named(*world, "Label" + std::to_string(i))->getComponent<eng::UiText>()->text(); }
  // The path is set even when no such picture exists; badgeHasSprite() tells whether one was
  // found.
  std::string badgePath() { return named(*world, "Badge")->getComponent<eng::UiImage>()->sprite.path; }
  bool badgeHasSprite() { return named(*world, "Badge")->getComponent<eng::UiImage>()->sprite.valid(); }
};

TEST_F(ConsentTable, ErrorsCarryTheirMessages) {
  // Asked before load(), while no table is registered.
  EXPECT_THROW(GDPRLocalization::Get("title"), Ex::NoInstance);
  load({});
  try {
    GDPRLocalization::Get("no such key");
    ADD_FAILURE() << "a missing key must throw";
  } catch (const Ex::NoKeyFound& e) {
    EXPECT_STREQ(e.what(), "Missing key: no such key");
  }
  try {
    GDPR::Localization::LanguagePair::GetTag(L::Greek);
    ADD_FAILURE() << "a language outside the table must throw";
  } catch (const Ex::LanguageFileMissing& e) {
    EXPECT_STREQ(e.what(),
                 "Missing language: Greek. Consider adding it to the languages dictionary in "
                 "LanguageManagerUtilities");
  }
  // Erased after the scene has started, so a table is already loaded and it is the switch to
  // German that fails.
  fakes.resources.texts.erase("Consent/values_de");
  try {
    GDPRLocalization::Instance->SetLanguage(L::German);
    ADD_FAILURE() << "a missing file must throw";
  } catch (const Ex::LanguageFileMissing& e) {
    EXPECT_STREQ(e.what(), "Missing language: _de");
  }
  // A failed switch does not keep the strings of the previous language; the table is left empty.
  EXPECT_TRUE(GDPRLocalization::Instance->fields.empty());
}

TEST_F(ConsentTable, AMissingFileAbandonsOnlyTheTableStepAndIsLogged) {
  fakes.resources.texts.clear();
  load({}, {TextFormatting::Unchanged});
  ASSERT_NE(GDPRLocalization::Instance, nullptr) << "registered before the load failed";
  EXPECT_TRUE(logged("LanguageFileMissing: Missing language: "));
  // A second, separate error: the label looks up its key in the empty table and fails on its own.
  EXPECT_TRUE(logged("NoKeyFound: Missing key: title"));
  EXPECT_EQ(label(0), "");
  world->runFrame();  // the game goes on
}

TEST_F(ConsentTable, LabelsFormatAndDebuggingTagFollowsTheFormat) {
  load({}, {TextFormatting::Unchanged, TextFormatting::TitleCase, TextFormatting::UpperCase, TextFormatting::LowerCase,
            TextFormatting::SentenceCase});
  EXPECT_EQ(label(0), "PRIVACY matters here");
  EXPECT_EQ(label(1), "PRIVACY Matters Here") << "a word in capitals stays in capitals";
  EXPECT_EQ(label(2), "PRIVACY MATTERS HERE");
  EXPECT_EQ(label(3), "privacy matters here");
  // Sentence case leaves this text as it was, with the word in capitals kept.
  EXPECT_EQ(label(4), "PRIVACY matters here");
  EXPECT_EQ(named(*world, "Label0")->getComponent<eng::UiText>()->fontFamily, "Latin");

  // Switched on after the labels were filled. Get() adds the tag at once, but a label keeps its
  // old text until it is enabled again.
  GDPRLocalization::Instance->debugging = true;
  EXPECT_EQ(GDPRLocalization::Get("body"), "Ads_dbg");
  for (int i = 0; i < 5; ++i) {
    auto* o = named(*world, "Label" + std::to_string(i));
    // Hidden first, so that the next line is a real enabling.
    o->setActive(false);
    o->setActive(true);  // a later enabling refreshes
  }
  EXPECT_EQ(label(0), "PRIVACY matters here_dbg");
  EXPECT_EQ(label(1), "PRIVACY Matters Here_dbg");
  // The tag is part of the text before formatting, so upper case turns "_dbg" into "_DBG", while
  // title case above leaves it as it is.
  EXPECT_EQ(label(2), "PRIVACY MATTERS HERE_DBG");
}

TEST_F(ConsentTable, LanguageAndPictureByDeviceAndNotByTheScene) {
  struct Case {
    const char* name;
    bool useDevice;
    L device, scene;
    const char* tag;
    const char* title;
    const char* picture;
  };
  // In the third row device and scene both say German, yet with useDevice off the result is the
  // default language. In the fourth, Japanese is not among the supported languages that load()
  // sets, so the table falls back to the default.
  const Case cases[] = {
      {"German device", true, L::German, L::English, "_de", "DATENSCHUTZ ist wichtig", "Pics/badge_de"},
      {"English device", true, L::English, L::German, "", "PRIVACY matters here", "Pics/badge"},
      {"the scene's language is ignored", false, L::German, L::German, "", "PRIVACY matters here", "Pics/badge"},
      {"unsupported device falls back", true, L::Japanese, L::English, "", "PRIVACY matters here", "Pics/badge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    world = std::make_unique<eng::World>(fakes.platform);
    // Must be set before load(), which starts the scene and with it the choice of language.
    device.lang = c.device;
    load(
        [&](GDPRLocalization& t) {
          t.useDeviceLanguage = c.useDevice;
          t.language = c.scene;
        },
        {TextFormatting::Unchanged});
    EXPECT_EQ(GDPRLocalization::Instance->LanguageTag(), c.tag);
    EXPECT_EQ(label(0), c.title);
    EXPECT_EQ(badgePath(), c.picture);
    EXPECT_TRUE(badgeHasSprite());
  }
}

TEST_F(ConsentTable, APictureWithoutItsLanguageFileIsLeftEmpty) {
  // Replaces the list from SetUp, so the default picture exists but the German one does not.
  fakes.resources.files = {"Pics/badge.png"};
  device.lang = L::German;
  load([](GDPRLocalization& t) { t.useDeviceLanguage = true; });
  // There is no fallback to "Pics/badge": the path keeps its language suffix and the image stays
  // without a sprite.
  EXPECT_EQ(badgePath(), "Pics/badge_de");
  EXPECT_FALSE(badgeHasSprite());
}

TEST_F(ConsentTable, FontFollowsTheLoadedFile) {
  fakes.resources.texts["Consent/values_ja"] = "title=プライバシー\n";
  device.lang = L::Japanese;
  load(
      [](GDPRLocalization& t) {
        t.useDeviceLanguage = true;
        // The file alone is not enough: without Japanese in this list the table would fall back,
        // and the font would be the default "Latin".
        t.supportedLanguages = {L::English, L::Japanese};
      },
      {TextFormatting::Unchanged});
  EXPECT_EQ(GDPRLocalization::GetFont(), "Japanese face");
  EXPECT_EQ(named(*world, "Label0")->getComponent<eng::UiText>()->fontFamily, "Japanese face");
}

TEST_F(ConsentTable, ASecondTableRemovesItselfAndLeavesTheFirst) {
  load({});
  GDPRLocalization* first = GDPRLocalization::Instance;
  // Added while the first table is running. Its location has no file, so the strings checked below
  // can only come from the first table.
  eng::createObject("Again")->addComponentConfigured<GDPRLocalization>(
      [](GDPRLocalization& t) { t.fileLocation = "nowhere"; });
  EXPECT_EQ(GDPRLocalization::Instance, first);
  EXPECT_EQ(GDPRLocalization::Get("body"), "Ads");
}

}  // namespace
