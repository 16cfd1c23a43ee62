// The backend-independent platform pieces: where the user folder is, which resource paths are
// refused, how locales map onto device languages, key names, URL escaping and the ad stand-in.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/Device.h"
#include "platform/FileDataFolder.h"
#include "platform/FileResources.h"
#include "platform/Input.h"
#include "platform/SafeFile.h"
#include "platform/LocalAdSdk.h"
#include "platform/Log.h"
#include "platform/Types.h"
#include "platform/UserFolder.h"
#include "platform/WavLength.h"

namespace fs = std::filesystem;
using plat::DeviceLanguage;

namespace {

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied into a string before anything changes, because the pointer from getenv
  // may not survive the setenv or unsetenv that follows. An empty string sets the variable to
  // empty, while nullopt removes it; the tests rely on that difference.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Puts back the exact earlier state: a variable that did not exist is removed again rather than
  // left behind as an empty one.
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Held as a bare pointer and used again in the destructor, so the name must outlive this object.
  // String literals do.
  const char* name_;
  // Without a value, the variable was not set at all, which differs from being set to an empty
  // string.
  std::optional<std::string> old_;
};

// mkdtemp replaces the X characters in place, so the pattern has to be a writable array and holds
// the real name afterwards. Failure gives an empty string. The caller removes the folder.
std::string makeTempDir() {
  char pattern[] = "/tmp/pellway-plat-XXXXXX";
  return ::mkdtemp(pattern) ? pattern : "";
}

// Creates missing parent folders first. The stream is a temporary that closes at the end of its
// statement, so the text is on disk before the caller reads it back.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

TEST(UserFolder, FollowsXdgDataHomeAndIgnoresEmptyOrRelativeValues) {
  struct Case {
    std::optional<std::string> xdg;
    std::string expected;
  };
  // The second case guards against a doubled slash. The empty and relative values must give the
  // same result as the unset variable, namely the folder under HOME.
  const Case cases[] = {
      {"/srv/data", "/srv/data/pellway-tubes"},
      {"/srv/data/", "/srv/data/pellway-tubes"},
      {"", "/home/tester/.local/share/pellway-tubes"},
      {"relative/data", "/home/tester/.local/share/pellway-tubes"},
      {"./data", "/home/tester/.local/share/pellway-tubes"},
      {std::nullopt, "/home/tester/.local/share/pellway-tubes"},
  };
  ScopedEnv home("HOME", "/home/tester");
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so each case starts from the restored environment and not
    // from the previous case's value.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    EXPECT_EQ(plat::defaultUserFolder(), c.expected) << "XDG_DATA_HOME=" << c.xdg.value_or("(unset)");
  }
}

TEST(UserFolder, NeverLandsAtTheFilesystemRoot) {
  // Both variables are present but empty, so neither can supply a base folder. The result must
  // still be absolute and keep its .local/share part.
  ScopedEnv xdg("XDG_DATA_HOME", "");
  ScopedEnv home("HOME", "");
  const auto folder = plat::defaultUserFolder();
  EXPECT_EQ(folder.front(), '/');
  EXPECT_NE(folder, "/pellway-tubes");
  EXPECT_NE(folder.find("/.local/share/pellway-tubes"), std::string::npos) << folder;
}

// Builds a fresh assets folder inside a temporary base for each test, with a readable file next to
// it, outside the root. The links cover both directions: two lead out of the root, one stays
// within it.
class AssetsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    base = makeTempDir();
    // Stops before an empty base would turn the paths below into ones at the filesystem root.
    ASSERT_FALSE(base.empty());
    root = base + "/assets";
    writeFile(root + "/Levels/easy/Level_easy_1.json", "{\"optimumMoves\": 3}");
    writeFile(root + "/Languages/values_de.txt", "Play=Spielen");
    // Has no extension on disk, so a lookup must also try the name exactly as given, besides
    // adding extensions.
    writeFile(root + "/Languages/values", "Play=Play");
    writeFile(base + "/secret.txt", "outside");
    fs::create_symlink(base + "/secret.txt", root + "/escape.txt");
    // A link to a folder, not a file: the path upstairs/secret contains no dots, yet resolves to
    // the parent of the root.
    fs::create_symlink(base, root + "/upstairs");
    fs::create_symlink(root + "/Languages/values", root + "/alias.txt");
  }
  // remove_all deletes symbolic links themselves and does not follow them, so the upstairs link
  // back to the base does no harm.
  void TearDown() override { fs::remove_all(base); }
  std::string base, root;
};

TEST_F(AssetsFolder, FindsResourcesWithAndWithoutExtension) {
  plat::FileResources res(root);
  EXPECT_EQ(res.readText("Levels/easy/Level_easy_1"), "{\"optimumMoves\": 3}");
  EXPECT_EQ(res.readText("Languages/values_de"), "Play=Spielen");
  EXPECT_EQ(res.readText("Languages/values"), "Play=Play");
  EXPECT_EQ(res.readText("alias"), "Play=Play") << "a symlink that stays inside is fine";
  // Extensions are tried from the given list: there is no .png file here, so the .json one is
  // found.
  EXPECT_EQ(res.filePath("Levels/easy/Level_easy_1", {".png", ".json"}), root + "/Levels/easy/Level_easy_1.json");
  EXPECT_FALSE(res.readText("Levels/easy/Level_easy_2"));
  EXPECT_FALSE(res.readText("Levels/easy")) << "a folder is not a resource";
}

TEST_F(AssetsFolder, PathsLeavingTheFolderReadAsMissing) {
  plat::FileResources res(root);
  // Most of these would reach the real secret.txt if the path were simply joined to the root and
  // given an extension, so a refusal cannot be mistaken for an absent file. For example,
  // Levels/../../secret goes one folder down and two up, ending beside the root.
  const std::vector<std::string> refused = {"../secret",
                                            "../secret.txt",
                                            "Levels/../../secret",
                                            base + "/secret.txt",
                                            "/etc/passwd",
                                            "escape",
                                            "upstairs/secret",
                                            "",
                                            "Levels/easy/../../../secret"};
  for (const auto& path : refused) {
    EXPECT_FALSE(res.readText(path)) << path;
    // The empty extension tries the path as written, and .txt covers the entries that leave it
    // off.
    EXPECT_FALSE(res.filePath(path, {"", ".txt"})) << path;
  }
  EXPECT_FALSE(plat::FileResources("").readText("Languages/values")) << "no assets folder finds nothing";
}

TEST_F(AssetsFolder, SearchPrefersTheOverrideAndSkipsMissingFolders) {
  plat::EngineLog::setEcho(false);
  // Compared in canonical form, since the temporary folder may itself be reached through a link.
  EXPECT_EQ(plat::findAssetsFolder(root), fs::weakly_canonical(root).string());
  const auto order = plat::assetsSearchOrder("");
  // Fatal on purpose: the next lines index the first two entries.
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order[0], plat::executableFolder() + "/../share/pellway-tubes");
  EXPECT_EQ(order[1], plat::executableFolder() + "/assets");
  // A missing override says so and falls through to the usual places.
  plat::EngineLog::clear();
  // Which folder turns up, if any, depends on the machine running the test, so the check is just
  // that the missing one is not returned.
  const auto found = plat::findAssetsFolder(base + "/nowhere");
  EXPECT_NE(found, base + "/nowhere");
  ASSERT_FALSE(plat::EngineLog::lines().empty());
  EXPECT_NE(plat::EngineLog::lines()[0].find("nowhere"), std::string::npos);
}

TEST(DataFolder, WritesAndReadsPlainNamesOnly) {
  const auto base = makeTempDir();
  plat::EngineLog::setEcho(false);
  // The user folder does not exist yet and the path ends in a slash: the first write must succeed
  // anyway, and path() must drop the slash.
  plat::FileDataFolder data(base + "/user/");
  EXPECT_EQ(data.path(), base + "/user");
  ASSERT_TRUE(data.writeFile("Level_easy_3.json", "{\"a\":1}"));
  ASSERT_TRUE(data.writeFile("Level_easy_3.json", "{\"a\":2}"));
  EXPECT_EQ(data.readFile("Level_easy_3.json"), "{\"a\":2}");
  EXPECT_FALSE(data.readFile("missing.json"));
  // Covers climbing out, a subfolder, an empty name, the parent itself and an absolute path. Reads
  // and writes must refuse the same names.
  for (const char* bad : {"../x.json", "a/b.json", "", "..", "/etc/passwd"}) {
    EXPECT_FALSE(data.writeFile(bad, "x")) << bad;
    EXPECT_FALSE(data.readFile(bad)) << bad;
  }
  // This is where ../x.json would have landed from base/user, so it catches a write that reported
  // failure but still created the file.
  EXPECT_FALSE(fs::exists(base + "/x.json"));
  fs::remove_all(base);
}

TEST(DataFolder, AFailedReplaceLeavesTheOldFileAndNoTemporary) {
  const auto base = makeTempDir();
  plat::EngineLog::setEcho(false);
  plat::FileDataFolder data(base);
  ASSERT_TRUE(data.writeFile("Level_easy_1.json", "old"));
  // A folder in the file's place cannot be renamed over: the write fails and cleans up.
  fs::create_directories(base + "/Level_easy_2.json/inside");
  EXPECT_FALSE(data.writeFile("Level_easy_2.json", "new"));
  EXPECT_TRUE(fs::is_directory(base + "/Level_easy_2.json/inside"));
  std::string why;
  // The parent folder is missing and the function does not create it. It must fail and fill in the
  // reason.
  EXPECT_FALSE(plat::replaceFileAtomically(base + "/missing-folder/x.json", "new", why));
  EXPECT_FALSE(why.empty());
  // Runs after both failed writes. Any leftover in the base folder with .tmp in its name fails the
  // test.
  for (const auto& entry : fs::directory_iterator(base))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_EQ(data.readFile("Level_easy_1.json"), "old");
  fs::remove_all(base);
}

TEST(DataFolder, KeepingAsideNeverReplacesAnEarlierFile) {
  const auto base = makeTempDir();
  plat::FileDataFolder data(base);
  EXPECT_EQ(data.keepAside("Level_easy_1.json"), "") << "nothing to move";
  ASSERT_TRUE(data.writeFile("Level_easy_1.json", "one"));
  // The return value is the new name inside the folder, not a full path. An empty string means
  // nothing was moved.
  EXPECT_EQ(data.keepAside("Level_easy_1.json"), "Level_easy_1.json.damaged-1");
  ASSERT_TRUE(data.writeFile("Level_easy_1.json", "two"));
  // A gap in the numbers is filled, an existing file is skipped.
  ASSERT_TRUE(data.writeFile("Level_easy_1.json.damaged-2", "kept"));
  // Overwrites "two", which was never set aside, so "three" is the content expected under the next
  // number.
  ASSERT_TRUE(data.writeFile("Level_easy_1.json", "three"));
  // Numbers 1 and 2 are both taken by now, so the file moves to 3 and neither earlier copy is
  // touched.
  EXPECT_EQ(data.keepAside("Level_easy_1.json"), "Level_easy_1.json.damaged-3");
  EXPECT_EQ(data.readFile("Level_easy_1.json.damaged-1"), "one");
  EXPECT_EQ(data.readFile("Level_easy_1.json.damaged-2"), "kept");
  EXPECT_EQ(data.readFile("Level_easy_1.json.damaged-3"), "three");
  EXPECT_FALSE(data.readFile("Level_easy_1.json"));
  EXPECT_EQ(data.keepAside("../Level_easy_1.json"), "");
  fs::remove_all(base);
}

TEST(TouchList, FingersAreReportedInOrderAndLiftedOnesOnceMore) {
  plat::TouchList list;
  std::vector<plat::TouchPoint> out;
  list.down(5, 10, 20);
  list.down(9, 30, 40);
  // Each report replaces the contents of out and moves the list on: began is cleared after the
  // first report, and a lifted finger is dropped after the report that shows it as ended.
  list.report(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out[0].began && out[1].began);
  EXPECT_EQ(out[0].id, 5);
  list.move(5, 11, 21);
  // Lifting without coordinates keeps the finger's last position, here x 30 from its down call.
  list.up(9);
  list.report(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FALSE(out[0].began);
  EXPECT_EQ(out[0].x, 11);
  EXPECT_TRUE(out[1].ended);
  EXPECT_EQ(out[1].x, 30) << "lifted where it last was";
  list.report(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, 5);
  // Lifting with coordinates moves the finger one last time. The later move to 50 must be ignored,
  // so x is still 12 in the report.
  list.up(5, 12, 22);
  list.move(5, 50, 50);  // no motion after the lift
  list.report(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].ended);
  EXPECT_EQ(out[0].x, 12);
  list.report(out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(list.empty());
}

TEST(DeviceLanguage, LocalesMapOntoLanguages) {
  struct Case {
    const char* locale;
    DeviceLanguage lang;
  };
  // The codeset after the dot does not affect the result. For Chinese, the script outranks the
  // region: zh_SG is Simplified but zh_Hant_SG is Traditional, and with neither the result is
  // plain Chinese. The last case shows that the whole language part must match, so "eng" is not
  // taken as "en".
  const Case cases[] = {
      {"de_DE.UTF-8", DeviceLanguage::German},
      {"de", DeviceLanguage::German},
      {"en_US.UTF-8", DeviceLanguage::English},
      {"en_GB", DeviceLanguage::English},
      {"fr_CA.ISO-8859-1", DeviceLanguage::French},
      {"es_MX@euro", DeviceLanguage::Spanish},
      {"pt_BR.UTF-8", DeviceLanguage::Portuguese},
      {"pt_PT", DeviceLanguage::Portuguese},
      {"zh_TW.UTF-8", DeviceLanguage::ChineseTraditional},
      {"zh_HK", DeviceLanguage::ChineseTraditional},
      {"zh_MO", DeviceLanguage::ChineseTraditional},
      {"zh_Hant_SG", DeviceLanguage::ChineseTraditional},
      {"zh-TW", DeviceLanguage::ChineseTraditional},
      {"zh_CN.UTF-8", DeviceLanguage::ChineseSimplified},
      {"zh_SG", DeviceLanguage::ChineseSimplified},
      {"zh", DeviceLanguage::Chinese},
      {"zh.UTF-8", DeviceLanguage::Chinese},
      {"zh@hans", DeviceLanguage::ChineseSimplified},
      {"nb_NO.UTF-8", DeviceLanguage::Norwegian},
      {"nn_NO", DeviceLanguage::Norwegian},
      {"no_NO", DeviceLanguage::Norwegian},
      {"ko_KR.UTF-8", DeviceLanguage::Korean},
      {"ja_JP.eucJP", DeviceLanguage::Japanese},
      {"ar_EG.UTF-8", DeviceLanguage::Arabic},
      {"tr_TR.UTF-8", DeviceLanguage::Turkish},
      {"ru_RU.KOI8-R", DeviceLanguage::Russian},
      {"he_IL", DeviceLanguage::Hebrew},
      {"iw_IL", DeviceLanguage::Hebrew},
      {"sr_RS@latin", DeviceLanguage::SerboCroatian},
      {"hr_HR", DeviceLanguage::SerboCroatian},
      {"uk_UA", DeviceLanguage::Ukrainian},
      {"EN_us", DeviceLanguage::English},
      {"C", DeviceLanguage::Unknown},
      {"C.UTF-8", DeviceLanguage::Unknown},
      {"POSIX", DeviceLanguage::Unknown},
      {"", DeviceLanguage::Unknown},
      {"xx_YY", DeviceLanguage::Unknown},
      {"eng", DeviceLanguage::Unknown},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::languageFromLocale(c.locale), c.lang)
        << c.locale << " gave " << plat::languageEnglishName(plat::languageFromLocale(c.locale));
}

TEST(DeviceLanguage, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
  struct Case {
    std::optional<std::string> lcAll, lcMessages, lang;
    const char* expected;
  };
  // An empty variable counts as unset and passes the choice on to the next one. When none has a
  // value, the result is "C".
  const Case cases[] = {
      {"fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "fr_FR.UTF-8"},
      {"", "de_DE.UTF-8", "ja_JP.UTF-8", "de_DE.UTF-8"},
      {std::nullopt, std::nullopt, "ja_JP.UTF-8", "ja_JP.UTF-8"},
      {std::nullopt, "", "", "C"},
  };
  for (const auto& c : cases) {
    // All three are set or removed for each case, so the locale of the machine running the test
    // cannot leak in.
    ScopedEnv a("LC_ALL", c.lcAll), m("LC_MESSAGES", c.lcMessages), l("LANG", c.lang);
    EXPECT_EQ(plat::localeFromEnvironment(), c.expected);
  }
}

TEST(DeviceLanguage, EveryEnglishNameRoundTrips) {
  // Relies on Unknown being the last enumerator and the values running without gaps from 0. A
  // language added after Unknown would not be covered.
  for (int i = 0; i <= static_cast<int>(DeviceLanguage::Unknown); ++i) {
    const auto lang = static_cast<DeviceLanguage>(i);
    EXPECT_EQ(plat::languageFromEnglishName(plat::languageEnglishName(lang)), lang) << i;
  }
  // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
  EXPECT_STREQ(plat::languageEnglishName(DeviceLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(plat::languageFromEnglishName("german"), DeviceLanguage::Unknown) << "names are case-sensitive";
  EXPECT_EQ(plat::languageFromEnglishName("Klingon"), DeviceLanguage::Unknown);
}

TEST(DeviceLanguage, CulturesInBcp47Form) {
  EXPECT_EQ(plat::cultureFromLocale("de_DE.UTF-8"), "de-DE");
  // Letter case is normalised by part: language in lower case, script capitalised, region in upper
  // case.
  EXPECT_EQ(plat::cultureFromLocale("zh_hant_tw"), "zh-Hant-TW");
  EXPECT_EQ(plat::cultureFromLocale("tr_TR@euro"), "tr-TR");
  EXPECT_EQ(plat::cultureFromLocale("C.UTF-8"), "");
  EXPECT_EQ(plat::cultureOfLanguage(DeviceLanguage::Turkish), "tr-TR");
  EXPECT_EQ(plat::cultureOfLanguage(DeviceLanguage::Unknown), "");
}

TEST(KeyNames, EveryKeyRoundTripsAndBackIsEscape) {
  // Relies on F12 being the last key and the values having no gaps; a key added after it would go
  // untested.
  for (int i = 0; i <= static_cast<int>(plat::Key::F12); ++i) {
    const auto key = static_cast<plat::Key>(i);
    EXPECT_EQ(plat::keyFromName(plat::keyName(key)), key) << i;
  }
  EXPECT_EQ(plat::keyFromName("Escape"), plat::Key::Escape);
  // A second name for the same key. Two names map to Escape, but keyName can return just one of
  // them.
  EXPECT_EQ(plat::keyFromName("Back"), plat::Key::Escape);
  EXPECT_EQ(plat::keyFromName("escape"), plat::Key::Unknown);
  EXPECT_EQ(plat::keyFromName(""), plat::Key::Unknown);
  EXPECT_STREQ(plat::keyName(plat::Key::Num5), "Num5");
}

TEST(EscapeUrl, FormEscapesUtf8Bytes) {
  struct Case {
    const char* in;
    const char* out;
  };
  // A space becomes a plus sign, so a real plus must become %2B to stay distinct. Other text is
  // escaped byte by byte with upper-case hex: ü is the two UTF-8 bytes C3 BC and gives %C3%BC.
  // This needs the source file to be read as UTF-8.
  const Case cases[] = {
      {"Pellway Tubes", "Pellway+Tubes"}, {"a+b", "a%2Bb"},
      {"-_.*AZaz09", "-_.*AZaz09"},       {"?&=/#%:@", "%3F%26%3D%2F%23%25%3A%40"},
      {"Grüße", "Gr%C3%BC%C3%9Fe"},       {"日本", "%E6%97%A5%E6%9C%AC"},
      {"line\nbreak", "line%0Abreak"},    {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::escapeUrl(c.in), c.out) << c.in;
}

TEST(LocalAdSdk, WithoutDelayEverythingHappensAtOnce) {
  plat::EngineLog::setEcho(false);
  // With a delay of 0 the callbacks run inside the calls themselves, which is why plain local
  // variables can be checked on the very next line.
  plat::LocalAdSdk sdk(0);
  bool ready = false;
  sdk.loadInterstitial();
  EXPECT_FALSE(sdk.isInterstitialLoaded()) << "nothing loads before initialise";
  sdk.initialize("key", [&] { ready = true; });
  EXPECT_TRUE(ready);
  sdk.loadInterstitial();
  EXPECT_TRUE(sdk.isInterstitialLoaded());
  sdk.showInterstitial();
  EXPECT_FALSE(sdk.isInterstitialLoaded()) << "a shown ad is used up";
  // Starts as true so that the false checked below can only have come from the callback.
  bool watched = true;
  sdk.showRewarded([&](bool done) { watched = done; });
  EXPECT_FALSE(watched) << "no rewarded ad was loaded";
  sdk.loadRewarded();
  sdk.showRewarded([&](bool done) { watched = done; });
  EXPECT_TRUE(watched);
}

TEST(LocalAdSdk, ReadyArrivesLaterFromAnotherThread) {
  plat::EngineLog::setEcho(false);
  // Atomic because the callback writes them on another thread while this one polls. They are
  // declared outside the inner block so that they outlive the SDK that may still call back.
  std::atomic<bool> ready{false};
  std::atomic<bool> otherThread{false};
  const auto mainThread = std::this_thread::get_id();
  {
    plat::LocalAdSdk sdk(30);
    sdk.initialize("key", [&] {
      // Stored before ready: the test thread waits for ready and then reads this value, so the
      // reverse order could show it too early.
      otherThread = std::this_thread::get_id() != mainThread;
      ready = true;
    });
    EXPECT_FALSE(ready) << "ready came before the delay";
    // Waits at most about 2 seconds, 200 steps of 10 ms, so a callback that never comes fails the
    // test instead of hanging it.
    for (int i = 0; i < 200 && !ready; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(ready);
    EXPECT_TRUE(otherThread);
    sdk.loadInterstitial();
    EXPECT_FALSE(sdk.isInterstitialLoaded());
    for (int i = 0; i < 200 && !sdk.isInterstitialLoaded(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(sdk.isInterstitialLoaded());
    sdk.loadRewarded();  // still pending when the SDK goes away: the destructor must not hang
  }
}

// The headless backend ends a one-shot clip by this length, so it must match what the samples
// would play for, whatever order and padding the chunks come in.
TEST(WavLength, MeasuresSamplesFromTheHeaderAlone) {
  auto le16 = [](unsigned v) { return std::string{char(v & 255), char(v >> 8)}; };
  // Low half first, as WAV files are little-endian: 1000 is 0x03E8 and becomes the bytes E8 03 00
  // 00.
  auto le32 = [&](unsigned v) { return le16(v & 0xFFFF) + le16(v >> 16); };
  // A nonzero claimed size replaces the true one in the header, to build damaged files. An odd
  // body gets a padding byte that the size does not count: "abc" is written with size 3 but takes
  // 4 bytes.
  auto chunk = [&](const std::string& id, const std::string& body, unsigned claimed = 0) {
    std::string c = id + le32(claimed ? claimed : unsigned(body.size())) + body;
    return body.size() % 2 ? c + '\0' : c;
  };
  auto fmt = [&](unsigned tag, unsigned channels, unsigned rate, unsigned bits) {
    return chunk("fmt ", le16(tag) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
                             le16(channels * bits / 8) + le16(bits));
  };
  // The RIFF size leaves out its own 8-byte header but counts the 4 bytes of "WAVE", hence the
  // added 4.
  auto wave = [&](const std::string& chunks) { return "RIFF" + le32(unsigned(chunks.size() + 4)) + "WAVE" + chunks; };
  struct Case {
    const char* name;
    std::string bytes;
    bool ok;
    double seconds;
  };
  // Length is data bytes divided by bytes per second: 500 / (1000 * 2) = 0.25, and 1000 / (2000 *
  // 2) = 0.25 for stereo. Where the header claims 100000 bytes, the 200 really present count,
  // giving 0.1. Compressed data is measured by the fact chunk's sample count, 400 / 800 = 0.5, and
  // is refused without one.
  const Case cases[] = {
      {"mono 16-bit", wave(fmt(1, 1, 1000, 16) + chunk("data", std::string(500, 'x'))), true, 0.25},
      {"stereo 8-bit after an odd list chunk",
       wave(chunk("LIST", "abc") + fmt(1, 2, 2000, 8) + chunk("data", std::string(1000, 'x'))), true, 0.25},
      {"float", wave(fmt(3, 1, 100, 32) + chunk("data", std::string(200, 'x'))), true, 0.5},
      {"data claiming more than the file", wave(fmt(1, 1, 1000, 16) + chunk("data", std::string(200, 'x'), 100000)),
       true, 0.1},
      {"compressed with a fact chunk", wave(fmt(2, 1, 800, 4) + chunk("fact", le32(400)) + chunk("data", "zz")), true,
       0.5},
      {"compressed without one", wave(fmt(2, 1, 800, 4) + chunk("data", "zz")), false, 0},
      {"data before fmt", wave(chunk("data", "zz") + fmt(1, 1, 1000, 16)), false, 0},
      {"not a WAV file", "RIFF" + le32(4) + "AVI ", false, 0},
      {"empty", "", false, 0},
  };
  const auto dir = makeTempDir();
  ASSERT_FALSE(dir.empty());
  for (const auto& c : cases) {
    const auto file = fs::path(dir) / "clip.wav";
    writeFile(file, c.bytes);
    // An impossible length, so a call that reports success without setting it fails the
    // comparison.
    double seconds = -1;
    std::string error;
    EXPECT_EQ(plat::wavSeconds(file.string(), seconds, error), c.ok) << c.name << ": " << error;
    if (c.ok)
      EXPECT_DOUBLE_EQ(seconds, c.seconds) << c.name;
    else
      EXPECT_FALSE(error.empty()) << c.name;
  }
  double seconds = 0;
  std::string error;
  EXPECT_FALSE(plat::wavSeconds(dir + "/missing.wav", seconds, error));
  fs::remove_all(dir);
}

}  // namespace
