// The string table and its labels: the language-file rules, language choice and tag fall-backs,
// look-up failures, case formats by culture, Arabic display order, and the shipped tables
// (same keys everywhere, every character present in the font its labels get).
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/scenes/Scenes.h"
#include "consent/GDPRLocalization.h"
#include "social/LanguageManagerSocial.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "localization/ArabicShaper.h"
#include "tests/logical_lines.h"
#include "localization/LanguageFile.h"
#include "localization/LanguageManager.h"
#include "localization/LanguagePair.h"
#include "localization/TranslatedText.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessBackend.h"
#include "tests/engine_fakes.h"

using Localization::ArabicShaper;
using Localization::LanguageManager;
using Localization::LanguagePair;
using Localization::TextFormatting;
using Localization::TranslatedText;
using L = plat::DeviceLanguage;
namespace Ex = Localization::Exceptions;

namespace {

using Table = std::map<std::string, std::string>;

Table parse(const std::string& text) {
  // A duplicate key makes the parser throw, and the exception passes through here, so the caller
  // gets no table at all. A test that needs the entries read before the throw calls
  // ParseLanguageFile itself.
  Table t;
  Localization::ParseLanguageFile(text, t);
  return t;
}

// UTF-16 code units of a UTF-8 text, for comparing presentation forms.
std::u16string units(const std::string& utf8) {
  // The text must be well-formed UTF-8, because the lead byte alone decides how many bytes are
  // read for a character.
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // Plain char may be signed. Without the cast a lead byte such as 0xD8 would be negative and
    // pass for ASCII in the test below.
    const auto b = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    int extra = 0;
    // The tests run from the ASCII range to the longest form and then downwards, so each branch
    // can rely on the ones before it. The mask keeps the payload bits of the lead byte, and extra
    // is the number of bytes that follow.
    if (b < 0x80)
      cp = b;
    else if (b >= 0xF0)
      cp = b & 0x07, extra = 3;
    else if (b >= 0xE0)
      cp = b & 0x0F, extra = 2;
    else
      cp = b & 0x1F, extra = 1;
    // Each following byte adds six bits. For the letter seen, bytes D8 B3, the lead byte leaves
    // 0x18, which shifts to 0x600, and 0x33 is added to give U+0633.
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    // Code points past the BMP take two UTF-16 units. U+1F600 less 0x10000 is 0xF600, whose top
    // bits 0x3D give 0xD83D and whose low ten bits 0x200 give 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Language-file rules

struct FileCase {
  // Doubles as the failure message, so it states the rule that the row checks.
  const char* name;
  std::string text;
  Table expected;
};

TEST(LanguageFile, ParsesLinesByTheFileRules) {
  // In these literals \\n is a backslash and an n inside the file, which the parser turns into a
  // line break, while \n really ends a line of the file.
  const std::vector<FileCase> cases = {
      {"further equals signs belong to the value", "a=b=c", {{"a", "b=c"}}},
      {"leading equals sign gives the empty key", "=x", {{"", "x"}}},
      {"blanks around the equals sign are kept", "key = text", {{"key ", " text"}}},
      {"a blank before # makes it no comment", " #k=v", {{" #k", "v"}}},
      {"a # inside the line is text", "k#=v#", {{"k#", "v#"}}},
      {"lines without = and empty lines are skipped", "no equals\n\nk=v\n", {{"k", "v"}}},
      {"a comment is skipped even with =", "#c=1\nk=v", {{"k", "v"}}},
      {"backslash n is the line separator", "k=one\\ntwo", {{"k", "one\ntwo"}}},
      {"other backslashes stay", "k=a\\tb\\\\c\\", {{"k", "a\\tb\\\\c\\"}}},
      {"a lone carriage return is text", "k=a\rb\n", {{"k", "a\rb"}}},
      {"empty value", "k=", {{"k", ""}}},
      {"keys are case-sensitive", "Key=1\nkey=2", {{"Key", "1"}, {"key", "2"}}},
      {"empty file", "", {}},
  };
  // EXPECT lets the remaining rows run after one fails, so a changed rule shows up in every row it
  // affects.
  for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.expected) << c.name;
}

TEST(LanguageFile, WindowsAndUnixLineEndsGiveTheSameTable) {
  // The value of b ends in a blank. In the Windows copy that blank stands before the carriage
  // return, so the parser has to drop the return without trimming the value.
  const Table unix = parse("# header\na=1\nb= 2 \n\nc=x\\ny\n");
  const Table windows = parse("# header\r\na=1\r\nb= 2 \r\n\r\nc=x\\ny\r\n");
  EXPECT_EQ(unix, windows);
  // Comparing the two tables with each other would also pass if both were wrong in the same way,
  // so the content is spelled out as well.
  EXPECT_EQ(unix, (Table{{"a", "1"}, {"b", " 2 "}, {"c", "x\ny"}}));
}

TEST(LanguageFile, DuplicateKeyStopsTheLoadAtThatLine) {
  // Declared outside the call because it is inspected after the throw. The parser fills the
  // caller's table as it goes: a keeps its first value, b is there, and c is never reached.
  Table t;
  EXPECT_THROW(Localization::ParseLanguageFile("a=1\nb=2\na=3\nc=4", t), std::invalid_argument);
  EXPECT_EQ(t, (Table{{"a", "1"}, {"b", "2"}}));
}

// ---------------------------------------------------------------------------------------------
// Letter-case formats

struct CaseFormat {
  std::string text;
  TextFormatting format;
  std::string culture;
  std::string expected;
};

TEST(TextFormatting, FollowsTheCultureRules) {
  // The result can be longer than the input, since ß becomes SS. TitleCase also lowers the rest of
  // each word, so sELECT gives Select, while SentenceCase raises the first letter and leaves
  // everything after it, so Pack Now keeps its capitals.
  const std::vector<CaseFormat> cases = {
      {"Großmeister", TextFormatting::UpperCase, "de-DE", "GROSSMEISTER"},
      {"Zurück", TextFormatting::UpperCase, "de-DE", "ZURÜCK"},
      {"bölüm için", TextFormatting::UpperCase, "tr-TR", "BÖLÜM İÇİN"},
      {"bölüm için", TextFormatting::UpperCase, "en-US", "BÖLÜM IÇIN"},
      {"KILITLI İZ", TextFormatting::LowerCase, "tr-TR", "kılıtlı iz"},
      {"KILITLI", TextFormatting::LowerCase, "en-US", "kilitli"},
      {"LEVEL COMPLETE!", TextFormatting::TitleCase, "en-US", "Level Complete!"},
      {"sELECT lEVEL", TextFormatting::TitleCase, "en-US", "Select Level"},
      {"ışık ve iz", TextFormatting::TitleCase, "tr-TR", "Işık Ve İz"},
      {"choose a Pack Now", TextFormatting::SentenceCase, "en-US", "Choose a Pack Now"},
      {"x", TextFormatting::SentenceCase, "en-US", "X"},
      {"istanbul", TextFormatting::SentenceCase, "tr-TR", "İstanbul"},
      {"ßtraße", TextFormatting::SentenceCase, "de-DE", "SStraße"},
      {"", TextFormatting::SentenceCase, "en-US", ""},
      {"", TextFormatting::UpperCase, "en-US", ""},
      {"MiXeD ß", TextFormatting::Unchanged, "de-DE", "MiXeD ß"},
      {"プレイ", TextFormatting::UpperCase, "ja-JP", "プレイ"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Localization::FormatText(c.text, c.format, c.culture), c.expected)
        << c.text << " format " << static_cast<int>(c.format) << " in " << c.culture;
}

// ---------------------------------------------------------------------------------------------
// Arabic display order

TEST(ArabicShaper, KnownPhrasesBecomePresentationFormsInDisplayOrder) {
  // سهل: seen initial, heh medial, lam final; drawn left to right it starts with the lam.
  EXPECT_EQ(units(ArabicShaper::Shape("سهل", true)), (std::u16string{0xFEDE, 0xFEEC, 0xFEB3}));
  // العب: alef isolated (it never joins forward), lam initial, ain medial, beh final.
  EXPECT_EQ(units(ArabicShaper::Shape("العب", true)), (std::u16string{0xFE90, 0xFECC, 0xFEDF, 0xFE8D}));
  // Lam followed by alef becomes the one lam-alef ligature.
  EXPECT_EQ(units(ArabicShaper::Shape("لا", true)), (std::u16string{0xFEFB}));
}

TEST(ArabicShaper, DigitsAndLatinKeepTheirOrder) {
  // The number comes last in reading order, so it is drawn at the left, still as 1 then 2.
  const std::u16string shown = units(ArabicShaper::Shape("سهل 12", true));
  // The three Arabic forms come out reversed, with the initial seen, 0xFEB3, last because the word
  // starts at the right edge. The blank between word and number stays between them.
  EXPECT_EQ(shown, (std::u16string{u'1', u'2', u' ', 0xFEDE, 0xFEEC, 0xFEB3}));
  const std::u16string latin = units(ArabicShaper::Shape("سهل ABC 345", true));
  // The Latin word and the number after it form one left-to-right stretch. ABC therefore stays
  // ahead of 345, and the stretch as a whole moves to the left of the Arabic word.
  EXPECT_EQ(latin, (std::u16string{u'A', u'B', u'C', u' ', u'3', u'4', u'5', u' ', 0xFEDE, 0xFEEC, 0xFEB3}));
  // A Latin text is left alone.
  EXPECT_EQ(ArabicShaper::Shape("Level 12", true), "Level 12");
}

TEST(ArabicShaper, EachLineIsOrderedOnItsOwn) {
  // A wrapped reordering of the whole text would put the second line first.
  const std::string shown = ArabicShaper::Shape("سهل\nصعب", true);
  const std::size_t br = shown.find('\n');
  // Stops the test when the break is lost: br + 1 would wrap round to 0, and the two substrings
  // would no longer be the two lines.
  ASSERT_NE(br, std::string::npos);
  EXPECT_EQ(shown.substr(0, br), ArabicShaper::Shape("سهل", true));
  EXPECT_EQ(shown.substr(br + 1), ArabicShaper::Shape("صعب", true));
}

TEST(ArabicShaper, DisplayRunsSplitByScriptLeftToRight) {
  const auto runs = ArabicShaper::DisplayRuns(ArabicShaper::Shape("المرحلة 12", true));
  // An ASSERT, because the lines below index both runs.
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "12 ");
  // The blank between number and word goes with the number, which leaves the Arabic run equal to
  // the word shaped alone. Digits and blanks carry no script tag.
  EXPECT_EQ(runs[0].script, "");
  EXPECT_EQ(runs[1].script, "Arab");
  EXPECT_EQ(runs[1].text + "", ArabicShaper::Shape("المرحلة", true));
  // Shape has already put the letters into drawing order, so a right-to-left run would turn them
  // round a second time.
  for (const auto& r : runs) EXPECT_EQ(r.direction, plat::TextDirection::LeftToRight);
}

// ---------------------------------------------------------------------------------------------
// The manager on a world with in-memory language files

class LocalizationTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  fake::Device device;
  // Built on fakes.platform, which in turn points at device. It is declared last so that it goes
  // first even if TearDown has not reset it.
  std::unique_ptr<eng::World> world;

  void SetUp() override {
    // The log is static and outlives a test, so it is emptied here. Otherwise logged() could find
    // a line written by an earlier test.
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    fakes.platform.device = &device;
    // Each file names itself, so a test can tell which one was read.
    for (const char* tag : {"", "_de", "_cn_tr", "_zh_cn", "_ja", "_tr"})
      fakes.resources.texts[std::string("Languages/values") + tag] =
          std::string("file=") + (*tag ? tag : "base") + "\nplay=Play" + tag + "\n";
    // Replaces the pattern above with real Arabic words. In this set-up only the Arabic table has
    // a level key, which the Compose checks use.
    fakes.resources.texts["Languages/values_ar"] = "file=_ar\nplay=العب\nlevel=المرحلة\n";
    world = std::make_unique<eng::World>(fakes.platform);
  }
  void TearDown() override {
    // The world is ended by hand so that the check after it can see whether Instance was cleared.
    // A pointer left behind would reach into the next test.
    world.reset();
    EXPECT_EQ(LanguageManager::Instance, nullptr) << "the manager must unregister when its world ends";
  }

  // Settings have to go in through the callback, because the manager picks its language and loads
  // its table while it is being created. Setting them on the returned pointer would come too late
  // for that first load. The component belongs to its game object, so the caller does not delete
  // it.
  LanguageManager* makeManager(const std::function<void(LanguageManager&)>& configure = {}) {
    eng::GameObject* o = eng::createObject("LanguageManager");
    return o->addComponentConfigured<LanguageManager>([&](LanguageManager& m) {
      if (configure) configure(m);
    });
  }
  // Finds part anywhere in a line, so the tests can look for an exception's name without knowing
  // the full wording of the log entry.
  bool logged(const std::string& part) const {
    for (const auto& line : plat::EngineLog::lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

struct ChoiceCase {
  const char* name;
  std::vector<L> supported;
  // Used when the device language is not in supported. It does not have to be in that list itself,
  // as the French row shows.
  L defaultLanguage;
  bool useDevice;
  L language;  // the device's, or the preset one when useDevice is false
  std::string expectedTag;
};

TEST_F(LocalizationTest, LanguageChoiceAndTagFallBacks) {
  const std::vector<ChoiceCase> cases = {
      {"English reads the base file", {L::English, L::German}, L::English, true, L::English, ""},
      {"Unknown reads the base file", {L::English, L::Unknown}, L::English, true, L::Unknown, ""},
      {"Chinese reads _cn_tr", {L::English, L::Chinese}, L::English, true, L::Chinese, "_cn_tr"},
      {"ChineseTraditional reads _cn_tr",
       {L::English, L::ChineseTraditional},
       L::English,
       true,
       L::ChineseTraditional,
       "_cn_tr"},
      {"ChineseSimplified reads _zh_cn",
       {L::English, L::ChineseSimplified},
       L::English,
       true,
       L::ChineseSimplified,
       "_zh_cn"},
      {"a Greek device falls back to the default", {L::English, L::German}, L::English, true, L::Greek, ""},
      {"the default need not be supported", {L::German}, L::English, true, L::French, ""},
      {"a non-English default", {L::English, L::German}, L::German, true, L::Japanese, "_de"},
      {"a supported but unlisted device language falls back", {L::English}, L::English, true, L::German, ""},
      {"without the device flag the preset language is used",
       {L::English, L::Japanese},
       L::English,
       false,
       L::Japanese,
       "_ja"},
  };
  for (const auto& c : cases) {
    // Turkish is in no row's supported list and has a file of its own, so a manager that wrongly
    // asked the device would fall back to the default and miss the expected _ja.
    device.lang = c.useDevice ? c.language : L::Turkish;  // a device language that must be ignored
    LanguageManager* m = makeManager([&](LanguageManager& lm) {
      lm.supportedLanguages = c.supported;
      lm.defaultLanguage = c.defaultLanguage;
      lm.useDeviceLanguage = c.useDevice;
      if (!c.useDevice) lm.language = c.language;
    });
    ASSERT_EQ(LanguageManager::Instance, m) << c.name;
    EXPECT_EQ(m->languageTag, c.expectedTag) << c.name;
    // The file key holds the tag of the file that was read. This checks the table really loaded,
    // where the line before checks only the tag that was chosen.
    EXPECT_EQ(LanguageManager::Get("file"), c.expectedTag.empty() ? "base" : c.expectedTag) << c.name;
    EXPECT_EQ(m->languageTags.size(), c.supported.size()) << c.name;
    // The manager has to be gone before the next row. With Instance still set, the next manager
    // would take itself for a duplicate and remove itself, and that row would fail.
    eng::destroyImmediate(&m->gameObject());
  }
}

TEST_F(LocalizationTest, FixedTagTable) {
  const std::vector<std::pair<L, std::string>> rows = {
      {L::English, ""},
      {L::Unknown, ""},
      {L::Romanian, "_ro"},
      {L::German, "_de"},
      {L::French, "_fr"},
      {L::Spanish, "_es"},
      {L::Portuguese, "_pt"},
      {L::Turkish, "_tr"},
      {L::Russian, "_ru"},
      {L::Chinese, "_cn_tr"},
      {L::ChineseTraditional, "_cn_tr"},
      {L::ChineseSimplified, "_zh_cn"},
      {L::Japanese, "_ja"},
      {L::Korean, "_kr"},
      {L::Italian, "_it"},
      {L::Dutch, "_nl"},
      {L::Norwegian, "_no"},
      {L::Arabic, "_ar"},
  };
  for (const auto& [lang, tag] : rows) EXPECT_EQ(LanguagePair::GetTag(lang), tag) << plat::languageEnglishName(lang);
  // The loop finds wrong or missing rows. Comparing the sizes also finds a language that was added
  // to the table but not to this list.
  EXPECT_EQ(LanguagePair::languageTags().size(), rows.size());
  // A language outside the table throws instead of getting the empty tag, since the empty tag
  // would mean the base file.
  EXPECT_THROW(LanguagePair::GetTag(L::Greek), std::out_of_range);
}

TEST_F(LocalizationTest, LookUpFailures) {
  // These three calls run before any manager exists, so they must report the missing instance and
  // not a missing key.
  EXPECT_THROW(LanguageManager::Get("play"), Ex::NoInstance);
  EXPECT_THROW(LanguageManager::GetFont(), Ex::NoInstance);
  EXPECT_THROW(LanguageManager::Compose("level", "3"), Ex::NoInstance);

  makeManager();
  EXPECT_EQ(LanguageManager::Get("play"), "Play");
  EXPECT_THROW(LanguageManager::Get("Play"), Ex::NoKeyFound);  // case-sensitive
  EXPECT_THROW(LanguageManager::Get("nope"), Ex::NoKeyFound);
}

TEST_F(LocalizationTest, MissingFileLeavesARegisteredManagerWithAnEmptyTable) {
  // Has to happen before makeManager, which reads the file during creation.
  fakes.resources.texts.erase("Languages/values_de");
  LanguageManager* m = makeManager([](LanguageManager& lm) {
    lm.supportedLanguages = {L::English, L::German};
    lm.language = L::German;
  });
  // Creation catches the load failure and logs it, so the manager still registers with its tag
  // set. Calling LoadLanguage directly, as below, lets the same exception through to the caller.
  EXPECT_TRUE(logged("LanguageFileMissing"));
  EXPECT_EQ(LanguageManager::Instance, m);
  EXPECT_EQ(m->languageTag, "_de");
  EXPECT_TRUE(m->fields.empty());
  EXPECT_THROW(LanguageManager::Get("play"), Ex::NoKeyFound);
  EXPECT_THROW(m->LoadLanguage(), Ex::LanguageFileMissing);

  // A later successful load serves look-ups again.
  m->SetLanguage(L::English);
  EXPECT_EQ(LanguageManager::Get("file"), "base");
}

TEST_F(LocalizationTest, UnlistedSupportedLanguageRegistersButLoadsNothing) {
  // Greek has no row in the fixed tag table, so creation fails while working out the tags. English
  // is in the list too, yet its table is not loaded either.
  LanguageManager* m = makeManager([](LanguageManager& lm) { lm.supportedLanguages = {L::English, L::Greek}; });
  EXPECT_TRUE(logged("out_of_range"));
  EXPECT_EQ(LanguageManager::Instance, m);
  EXPECT_TRUE(m->fields.empty());
}

TEST_F(LocalizationTest, SetLanguageReloadsOnlySupportedLanguages) {
  LanguageManager* m = makeManager([](LanguageManager& lm) { lm.supportedLanguages = {L::English, L::German}; });
  m->SetLanguage(L::German);
  EXPECT_EQ(m->languageTag, "_de");
  EXPECT_EQ(LanguageManager::Get("play"), "Play_de");

  // No fall-back here: the language changes, the tag and the table do not.
  EXPECT_THROW(m->SetLanguage(L::Japanese), std::out_of_range);
  EXPECT_EQ(m->language, L::Japanese);
  EXPECT_EQ(m->languageTag, "_de");
  EXPECT_EQ(LanguageManager::Get("play"), "Play_de");

  // With debugging on, SetLanguage returns without effect even for a supported language. The
  // language stays Japanese, left over from the failed call above, and the German table keeps
  // serving look-ups.
  m->debugging = true;
  m->SetLanguage(L::English);
  EXPECT_EQ(m->language, L::Japanese);
  EXPECT_EQ(LanguageManager::Get("play"), "Play_de");
}

TEST_F(LocalizationTest, ASecondManagerRemovesItselfAndLeavesTheFirstAlone) {
  LanguageManager* first = makeManager([](LanguageManager& lm) {
    lm.supportedLanguages = {L::English, L::German};
    lm.language = L::German;
  });
  eng::GameObject* secondObject = eng::createObject("LanguageManager2");
  auto* second = secondObject->addComponentConfigured<LanguageManager>([](LanguageManager& lm) {
    lm.supportedLanguages = {L::English, L::Japanese};
    lm.language = L::Japanese;
  });
  // The first manager wins. The second must neither take over Instance nor load its own table,
  // which is why its fields are checked to be empty.
  EXPECT_EQ(LanguageManager::Instance, first);
  EXPECT_TRUE(second->fields.empty());
  EXPECT_EQ(first->language, L::German);
  EXPECT_EQ(LanguageManager::Get("play"), "Play_de");
  // The object is still read here, so removing it must mark it as destroyed and not free it at
  // once.
  EXPECT_TRUE(secondObject->destroyed());
  // The manager has to outlive scene changes, or the look-ups of the next scene would find no
  // instance.
  EXPECT_TRUE(first->gameObject().survivesSceneLoad());
}

TEST_F(LocalizationTest, ArabicTableIsHandedOutInLogicalOrder) {
  // Set before the manager is made, since the device language is read during creation.
  device.lang = L::Arabic;
  LanguageManager* m = makeManager([](LanguageManager& lm) {
    lm.useDeviceLanguage = true;
    lm.supportedLanguages = {L::English, L::Arabic};
  });
  // The label shapes and orders each line once it has broken the text into lines, so the text
  // leaves the table as written; composed in reading order, the number is its last word.
  EXPECT_EQ(LanguageManager::Get("play"), "العب");
  EXPECT_EQ(LanguageManager::Compose("level", "12"), "المرحلة 12");

  m->SetLanguage(L::English);
  // Written straight into the table after the switch to English, to show that Arabic text also
  // comes back unchanged while another language is loaded.
  m->fields["raw"] = "العب";
  EXPECT_EQ(LanguageManager::Get("raw"), "العب");
  // Uses play because the English table has no level key here. Compose joins the translated text
  // and the argument with one blank.
  EXPECT_EQ(LanguageManager::Compose("play", "12"), "Play 12");
}

TEST_F(LocalizationTest, FontFollowsTheLoadedTable) {
  // The second entry names only ChineseTraditional. The Chinese case below still has to get it,
  // because both languages carry the tag _cn_tr, so a match on the language alone would not do.
  const std::vector<Localization::FontCategory> fonts = {
      {"CJK JP", {L::Japanese}},
      {"CJK TC", {L::ChineseTraditional}},
  };
  struct FontCase {
    L device;
    std::vector<Localization::FontCategory> special;
    std::string expected;
  };
  const std::vector<FontCase> cases = {
      {L::Japanese, {}, "Latin"},    {L::Japanese, fonts, "CJK JP"},
      {L::Chinese, fonts, "CJK TC"},                              // shares the traditional file
      {L::German, fonts, "Latin"},   {L::Greek, fonts, "Latin"},  // reads the English table
  };
  for (const auto& c : cases) {
    device.lang = c.device;
    LanguageManager* m = makeManager([&](LanguageManager& lm) {
      lm.useDeviceLanguage = true;
      lm.supportedLanguages = {L::English, L::German, L::Japanese, L::Chinese, L::ChineseTraditional};
      lm.defaultFont = "Latin";
      lm.specialFonts = c.special;
    });
    EXPECT_EQ(LanguageManager::GetFont(), c.expected) << plat::languageEnglishName(c.device);
    eng::destroyImmediate(&m->gameObject());
  }
}

// ---------------------------------------------------------------------------------------------
// Translated labels

class TranslatedTextTest : public LocalizationTest {
 protected:
  LanguageManager* manager = nullptr;
  void SetUp() override {
    LocalizationTest::SetUp();
    // The base SetUp has made the world but no manager, so these texts replace the earlier ones
    // before anything has read them.
    fakes.resources.texts["Languages/values"] = "play=Play\nshout=level complete\ncaps=SELECT LEVEL\n";
    fakes.resources.texts["Languages/values_tr"] = "play=Oyna\nshout=bölüm için\ncaps=BÖLÜM SEÇ\n";
    manager = makeManager([](LanguageManager& lm) {
      lm.supportedLanguages = {L::English, L::Turkish, L::Arabic, L::Japanese};
      lm.defaultFont = "DejaVu Sans:bold";
      lm.specialFonts = {{"Noto Sans CJK JP:bold", {L::Japanese}}};
    });
  }
  // A label object with its text, then the translator (so it finds the label at creation).
  std::pair<eng::UiText*, TranslatedText*> makeLabel(const std::string& key,
                                                     TextFormatting format = TextFormatting::Unchanged,
                                                     bool useTextFont = true, bool active = true) {
    eng::GameObject* o = eng::createObject("Label");
    // Done before the components are added, so that with active false their creation step waits
    // until the object is first switched on.
    o->setActive(active);
    // A family name that no language uses, so a test can tell whether the language's font has
    // replaced it.
    auto* label = o->addComponentConfigured<eng::UiText>([](eng::UiText& t) { t.fontFamily = "Own Font"; });
    auto* tt = o->addComponentConfigured<TranslatedText>([&](TranslatedText& t) {
      t.key = key;
      t.format = format;
      t.useTextFont = useTextFont;
    });
    return {label, tt};
  }
};

TEST_F(TranslatedTextTest, FillsTheLabelAtCreationWithTheFormatOfTheDeviceCulture) {
  // The words come from the loaded table but the letter-case rule comes from the device's culture.
  // Both must be Turkish for için to become İÇİN.
  device.culture = "tr-TR";
  // Comes before makeLabel, because a label takes its text when it is created and does not follow
  // later switches.
  manager->SetLanguage(L::Turkish);
  auto [label, tt] = makeLabel("shout", TextFormatting::UpperCase);
  EXPECT_EQ(label->text(), "BÖLÜM İÇİN");
  EXPECT_EQ(tt->text, label);
  EXPECT_FALSE(tt->skipEnable);
  EXPECT_EQ(label->fontFamily, "Own Font");  // useTextFont keeps the label's font

  auto [title, titleTt] = makeLabel("caps", TextFormatting::TitleCase);
  EXPECT_EQ(title->text(), "Bölüm Seç");
}

TEST_F(TranslatedTextTest, RefreshesOnEnablingAndKeepsTextOnMissingKey) {
  auto [label, tt] = makeLabel("play");
  EXPECT_EQ(label->text(), "Play");

  // A language switch shows only once the label is enabled again.
  manager->SetLanguage(L::Turkish);
  EXPECT_EQ(label->text(), "Play");
  // Switching off and on again runs the enabling step, which is what fetches the text anew.
  tt->gameObject().setActive(false);
  tt->gameObject().setActive(true);
  EXPECT_EQ(label->text(), "Oyna");

  tt->key = "missing";
  // The look-up throws before the label is touched, so the old text stays on screen.
  EXPECT_THROW(tt->UpdateText(), Ex::NoKeyFound);
  EXPECT_EQ(label->text(), "Oyna");

  tt->key = "shout";
  tt->format = TextFormatting::SentenceCase;
  tt->UpdateText();
  EXPECT_EQ(label->text(), "Bölüm için");
}

TEST_F(TranslatedTextTest, LanguageFontIsAppliedEvenWhenTheKeyIsMissing) {
  manager->SetLanguage(L::Japanese);
  auto [label, tt] = makeLabel("missing", TextFormatting::Unchanged, false);
  // The font is applied before the key is looked up. The failed look-up therefore leaves the label
  // with the new font and no text, and skipEnable keeps the value it has while creation is under
  // way.
  EXPECT_EQ(label->fontFamily, "Noto Sans CJK JP:bold");
  EXPECT_EQ(label->text(), "");
  EXPECT_TRUE(tt->skipEnable) << "creation stopped at the missing key";
}

TEST_F(TranslatedTextTest, LabelCreatedInactiveFillsOnFirstEnabling) {
  auto [label, tt] = makeLabel("play", TextFormatting::UpperCase, true, false);
  // Nothing has run on the inactive object yet. Its first enabling does both the creation step and
  // the fill, with the format applied.
  EXPECT_EQ(label->text(), "");
  tt->gameObject().setActive(true);
  EXPECT_EQ(label->text(), "PLAY");
}

TEST_F(TranslatedTextTest, ArabicLabelsGetLeftToRightRunsInDisplayOrder) {
  manager->SetLanguage(L::Arabic);
  auto [label, tt] = makeLabel("play");
  const auto runs = label->displayRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, ArabicShaper::Shape("العب", true));
  EXPECT_EQ(runs[0].script, "Arab");
  EXPECT_EQ(runs[0].direction, plat::TextDirection::LeftToRight);

  eng::UiText& other = *eng::createObject("Level")->addComponent<eng::UiText>();
  // Show serves a label that has no translator, such as one whose text is composed with a number.
  // It is given reading order, and the display order is made when the runs are built.
  TranslatedText::Show(other, LanguageManager::Compose("level", "12"));
  const auto levelRuns = other.displayRuns();
  ASSERT_EQ(levelRuns.size(), 2u);
  // In reading order the number is last, so drawn from the left it comes first, with the blank
  // that separated it from the word.
  EXPECT_EQ(levelRuns[0].text, "12 ");
  EXPECT_EQ(levelRuns[1].script, "Arab");
}

TEST_F(TranslatedTextTest, WrappedArabicBreaksInReadingOrderThenOrdersEachLine) {
  manager->SetLanguage(L::Arabic);
  eng::GameObject* canvas = eng::createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  // Long enough for three lines or more in a narrow rect; the second has numbers among its words,
  // which must stay on their line with their digits in order.
  for (const std::string logical :
       {"اربح المستوى السابق أولًا لتفتح هذا المستوى الجديد", "اربح المستوى 12 أولًا لتفتح المستوى 13 ثم 140 بعده"}) {
    eng::GameObject* o = eng::createObject("Wrapped", canvas);
    o->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) { r.size = {900, 1600}; });
    // Wrapping is on and shrinking is off, so a text too wide for the rect has to break. With
    // shrinking allowed it might fit on fewer lines than the check below asks for.
    auto* label = o->addComponentConfigured<eng::UiText>([](eng::UiText& t) {
      t.wrap = true;
      t.shrinkToFit = false;
    });
    TranslatedText::Show(*label, logical);
    // The lines are worked out in the frame, so shown() is read only after it.
    world->runFrame();
    const auto shown = label->shown().lines;
    // Takes the drawn lines back to reading order and matches them with the original words. A
    // result with too few lines means that the words did not follow one another as written.
    const auto lines = testing_rtl::logicalLines(shown, logical, &ArabicShaper::LineRuns);
    EXPECT_GE(lines.size(), 3u) << logical << ": " << shown.size() << " lines shown, not the words in reading order";
    // Hides this label so that it plays no part in the frame of the next text.
    o->setActive(false);
  }
}

// ---------------------------------------------------------------------------------------------
// The shipped tables, through the game's own manager set-up on the headless backend

std::string assets() { return PELLWAY_SOURCE_ASSETS; }

std::string readFile(const std::string& path) {
  // Binary mode keeps carriage returns as they are on every platform. A file that cannot be opened
  // gives an empty string, so callers that must tell the two apart check that it exists.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> keysOf(const Table& t) {
  std::set<std::string> k;
  for (const auto& [key, value] : t) k.insert(key);
  return k;
}

// Every table of the game (its own, the privacy pop-up's) ships sixteen files with the same keys.
struct ShippedFolder {
  const char* location;           // resource path without the tag
  std::vector<const char*> keys;  // a few keys the scenes rely on
};

class ShippedTables : public ::testing::TestWithParam<ShippedFolder> {};

TEST_P(ShippedTables, EveryFileHoldsExactlyTheBaseKeys) {
  const std::string location = GetParam().location;
  const Table base = parse(readFile(assets() + "/" + location + ".txt"));
  // The files are otherwise compared only with the base file, so a key missing from all of them
  // would pass unnoticed without this list.
  for (const char* key : GetParam().keys) EXPECT_TRUE(base.count(key)) << key;

  // The set merges languages that share a file. The 18 rows give 16 tags, since Unknown shares the
  // empty tag with English and Chinese shares _cn_tr with ChineseTraditional. The empty tag also
  // puts the base file itself through the checks below.
  std::set<std::string> tags;
  for (const auto& [lang, tag] : LanguagePair::languageTags()) tags.insert(tag);
  EXPECT_EQ(tags.size(), 16u);
  for (const auto& tag : tags) {
    const std::string path = assets() + "/" + location + tag + ".txt";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    Table t;
    // A duplicate key throws, so this also proves that each key appears once in the file.
    ASSERT_NO_THROW(Localization::ParseLanguageFile(readFile(path), t)) << path;
    EXPECT_EQ(keysOf(t), keysOf(base)) << path;
    for (const auto& [key, value] : t) {
      EXPECT_FALSE(value.empty()) << path << " " << key;
      // The parser keeps a lone carriage return as text, and it would end up in the label. The
      // same goes for blanks at either end of a value, which the next checks look for.
      EXPECT_EQ(value.find('\r'), std::string::npos) << path << " " << key;
      EXPECT_NE(value.front(), ' ') << path << " " << key;
      EXPECT_NE(value.back(), ' ') << path << " " << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ShippedTables,
    ::testing::Values(ShippedFolder{"Languages/values", {"title", "play", "pack_extra3", "tutorial_slide", "locked"}},
                      ShippedFolder{
                          "Consent/values",
                          {"consent_title", "consent_body", "consent_accept", "consent_decline", "consent_policy"}},
                      ShippedFolder{"Fenwright/SocialSystem/values/values",
                                    {"rate_title", "rate_like", "rate_normal", "rate_bad", "rate_close", "share",
                                     "share_copy", "share_email", "share_copied"}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the path is cut at its first
      // slash, giving Languages, Consent and Fenwright.
      return std::string(info.param.location).substr(0, std::string(info.param.location).find('/'));
    });

// Code points of a UTF-8 text.
std::vector<char32_t> codePoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (char16_t u : units(utf8)) out.push_back(u);  // the tables hold no characters beyond the BMP
  return out;
}

bool fontHas(const std::string& pattern, char32_t cp) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  // Both substitutions must come before the match: they add the system's configured aliases and
  // the default values, without which FcFontMatch may pick a different font.
  FcConfigSubstitute(nullptr, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result = FcResultNoMatch;
  FcPattern* best = FcFontMatch(nullptr, p, &result);
  bool has = false;
  FcCharSet* set = nullptr;
  // FcFontMatch returns the closest installed font even if the family asked for is absent, so this
  // tests the font that would really be used. The character set belongs to best, so it is read
  // before best is destroyed.
  if (best && FcPatternGetCharSet(best, FC_CHARSET, 0, &set) == FcResultMatch) has = FcCharSetHasChar(set, cp);
  if (best) FcPatternDestroy(best);
  FcPatternDestroy(p);
  return has;
}

class HeadlessLanguage : public ::testing::TestWithParam<L> {};

TEST_P(HeadlessLanguage, GameManagerLoadsTheTableAndItsFontHoldsEveryCharacter) {
  plat::EngineLog::setEcho(false);
  plat::EngineLog::clear();
  // mkdtemp writes the final name over the X characters, so this has to be a writable array and
  // not a pointer to a literal.
  char pattern[] = "/tmp/pellway-l10n-XXXXXX";
  const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
  plat::BackendConfig config;
  config.userDir = dir;
  config.dataDir = assets();
  config.language = plat::languageEnglishName(GetParam());  // what --lang NAME sets
  auto backend = plat::makeHeadlessBackend(config);
  {
    // The inner block ends the world while the backend it runs on is still alive, and before the
    // check that Instance has been cleared.
    eng::World world(backend->platform());
    // The managers are made by the game's own set-up functions, so the languages, fonts and paths
    // under test are the ones that ship.
    world.registerScene("l10n", 0, [] {
      createLocalizationManagers();
      createConsentManagers();
      createSocialManagers();
    });
    world.loadSceneNow("l10n");
    // Stops here if there is no manager, since the next line dereferences the pointer.
    ASSERT_NE(LanguageManager::Instance, nullptr);
    LanguageManager& m = *LanguageManager::Instance;

    // The privacy pop-up's table: the same language, every key, every glyph in its font.
    using GDPR::Localization::GDPRLocalization;
    ASSERT_NE(GDPRLocalization::Instance, nullptr);
    EXPECT_EQ(GDPRLocalization::Instance->languageTag, m.languageTag);
    EXPECT_EQ(keysOf(GDPRLocalization::Instance->fields), keysOf(parse(readFile(assets() + "/Consent/values.txt"))));
    for (const auto& [key, value] : GDPRLocalization::Instance->fields)
      for (char32_t cp : codePoints(value)) {
        // The line separator and the no-break space draw nothing, so a font may lack them.
        if (cp == '\n' || cp == 0x00A0) continue;
        EXPECT_TRUE(fontHas(GDPRLocalization::GetFont(), cp))
            << GDPRLocalization::GetFont() << " lacks U+" << std::hex << static_cast<unsigned>(cp) << " in " << key;
      }

    // The social panels' table: every key, and every glyph of what its labels show in their font.
    using FenwrightSocial::LanguageManagerSocial;
    ASSERT_NE(LanguageManagerSocial::instance, nullptr);
    const LanguageManagerSocial& social = *LanguageManagerSocial::instance;
    EXPECT_EQ(keysOf(social.fields), keysOf(parse(readFile(assets() + "/Fenwright/SocialSystem/values/values.txt"))));
    for (const auto& [key, value] : social.fields)
      for (char32_t cp : codePoints(social.Get(key))) {
        if (cp == '\n' || cp == 0x00A0) continue;
        EXPECT_TRUE(fontHas(social.GetFont(), cp))
            << social.GetFont() << " lacks U+" << std::hex << static_cast<unsigned>(cp) << " in " << key;
      }
    EXPECT_EQ(m.language, GetParam());
    EXPECT_EQ(m.languageTag, LanguagePair::GetTag(GetParam()));
    const Table base = parse(readFile(assets() + "/Languages/values.txt"));
    EXPECT_EQ(keysOf(m.fields), keysOf(base));
    // English reads the base file itself, so it is left out. For the others an equal play text
    // would mean that the base file was read or that the entry was never translated.
    if (GetParam() != L::English) {
      EXPECT_NE(m.fields.at("play"), base.at("play"));
    }

    // What labels with useTextFont off are drawn with must hold every glyph of what they show.
    const std::string font = LanguageManager::GetFont();
    ASSERT_FALSE(font.empty());
    for (const auto& [key, value] : m.fields) {
      for (char32_t cp : codePoints(LanguageManager::Get(key))) {
        if (cp == '\n' || cp == 0x00A0) continue;
        EXPECT_TRUE(fontHas(font, cp)) << font << " lacks U+" << std::hex << static_cast<unsigned>(cp) << " in " << key;
      }
    }
    createLocalizationManagers();  // a second call keeps the run's manager
    EXPECT_EQ(LanguageManager::Instance, &m);
  }
  EXPECT_EQ(LanguageManager::Instance, nullptr);
  std::filesystem::remove_all(dir);
}

// Unknown is the one language of the tag table left out here. The English name becomes part of the
// test name, so it has to be a valid identifier.
INSTANTIATE_TEST_SUITE_P(AllTables, HeadlessLanguage,
                         ::testing::Values(L::English, L::Romanian, L::German, L::French, L::Spanish, L::Portuguese,
                                           L::Turkish, L::Russian, L::Chinese, L::ChineseTraditional,
                                           L::ChineseSimplified, L::Japanese, L::Korean, L::Italian, L::Dutch,
                                           L::Norwegian, L::Arabic),
                         [](const auto& info) { return std::string(plat::languageEnglishName(info.param)); });

TEST(HeadlessLanguageFallBack, UnsupportedDeviceLanguageReadsEnglish) {
  char pattern[] = "/tmp/pellway-l10n-XXXXXX";
  const std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
  plat::BackendConfig config;
  config.userDir = dir;
  config.dataDir = assets();
  config.language = "Greek";
  auto backend = plat::makeHeadlessBackend(config);
  {
    eng::World world(backend->platform());
    world.registerScene("l10n", 0, [] { createLocalizationManagers(); });
    world.loadSceneNow("l10n");
    ASSERT_NE(LanguageManager::Instance, nullptr);
    // Falling back changes the table that is read, not the recorded language. It stays Greek while
    // the empty tag, the text and the font are those of English.
    EXPECT_EQ(LanguageManager::Instance->language, L::Greek);
    EXPECT_EQ(LanguageManager::Instance->languageTag, "");
    EXPECT_EQ(LanguageManager::Get("play"), "Play");
    EXPECT_EQ(LanguageManager::GetFont(), "DejaVu Sans:bold");
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
