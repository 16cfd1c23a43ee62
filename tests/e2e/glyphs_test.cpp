// Every character any screen draws, in every shipped language, is in the font subset the page
// ships for the face it is drawn in: the subsets are cut to scripts/web/font-chars.py's lists, so
// a sign the code draws itself (the editor's arrows) or a text outside the tables would be blank
// on the page while the desktop, with whole fonts, shows it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "app/scenes/LanguageFonts.h"
#include "platform/TextFile.h"
#include "tests/e2e/headless_game.h"

namespace {

using e2e::HeadlessGame;
using e2e::HeadlessGameOptions;

std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string hex(char32_t c) {
  char b[16];
  std::snprintf(b, sizeof b, "U+%04X", static_cast<unsigned>(c));
  return b;
}

// The lists the page's subsets are cut to, made by the same script data.sh runs.
class ShippedCharacters {
 public:
  ShippedCharacters() {
    dir_ = std::filesystem::temp_directory_path() / ("pellway-chars-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string a = PELLWAY_SOURCE_ASSETS;
    const std::string script = std::string(PELLWAY_TESTS_DIR) + "/../scripts/web/font-chars.py";
    auto make = [&](const std::string& name, std::vector<std::string> tables) {
      std::vector<std::string> args{script, (dir_ / name).string()};
      args.insert(args.end(), tables.begin(), tables.end());
      ok_ = ok_ && e2e::runProgram("/usr/bin/python3", args, (dir_ / "log.txt").string(), true) == 0;
      if (auto text = plat::readTextFile((dir_ / name).string())) {
        const std::u32string cps = decodeUtf8(*text);
        lists_[name] = std::set<char32_t>(cps.begin(), cps.end());
      }
    };
    make("all", {a + "/Languages/*", a + "/Consent/*", a + "/Fenwright/SocialSystem/values/*"});
    for (auto [face, file] : {std::pair{"JP", "ja"}, {"KR", "kr"}, {"SC", "zh_cn"}, {"TC", "cn_tr"}})
      make(face, {a + "/Languages/values.txt", a + "/Languages/values_" + std::string(file) + ".txt",
                  a + "/Consent/values_" + std::string(file) + ".txt",
                  a + "/Fenwright/SocialSystem/values/values_" + std::string(file) + ".txt"});
  }
  ~ShippedCharacters() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_ && lists_.size() == 5; }
  // The list of the face a family pattern is drawn in (web/WebBackend's choice of file).
  const std::set<char32_t>& forFamily(const std::string& family) const {
    const std::string prefix = "Noto Sans CJK ";
    if (family.rfind(prefix, 0) == 0) return lists_.at(family.substr(prefix.size(), 2));
    return lists_.at("all");
  }

 private:
  std::filesystem::path dir_;
  bool ok_ = true;
  std::map<std::string, std::set<char32_t>> lists_;
};

// Walks every screen and pop-up a player meets by taps: the privacy question, the main menu with
// the rate panel, the share chooser and the new-version band, the packs, a level select, a puzzle
// paused and won, and the editor.
void visitEveryScreen(HeadlessGame& g) {
  g.start();
  ASSERT_TRUE(g.settleIn("main_menu"));
  g.frames(40);
  ASSERT_TRUE(
      g.play("click ConsentAccept\nwait 30\nclick Rate\nwait 30\nclick RateClose\nwait 30\n"
             "click Share\nwait 30\nclick ShareClose\nwait 30\n"));
  g.backend().announceNewVersion();
  g.frames(5);
  ASSERT_TRUE(
      g.play("click NewVersionLater\nclick Play\nwait-for easy 300\nwait 40\nclick easy\n"
             "wait-for 1 300\nwait 40\nclick 1\n"));
  ASSERT_TRUE(g.boardReady());
  auto solved = e2e::solveShipped("easy", 1);
  ASSERT_TRUE(solved);
  std::string moves = "key Escape\nwait 60\nclick Resume\nwait 60\n";
  for (const auto& m : solved->result.moves) moves += e2e::dragCellLine(m);
  ASSERT_TRUE(g.play(moves + "wait-for Next 1200\nwait 120\nclick WinMenu\n"));
  ASSERT_TRUE(g.settleIn("main_menu"));
  g.frames(10);
  ASSERT_TRUE(g.play("click Create\n"));
  ASSERT_TRUE(g.settleIn("editor"));
  g.frames(30);
}

TEST(Glyphs, EveryCharacterDrawnIsInTheShippedSubsetOfItsFace) {
  const ShippedCharacters shipped;
  ASSERT_TRUE(shipped.ok()) << "scripts/web/font-chars.py did not make its lists";
  for (plat::DeviceLanguage language : fonts::shippedLanguages()) {
    const std::string name = plat::languageEnglishName(language);
    SCOPED_TRACE(name);
    HeadlessGame g(HeadlessGameOptions("glyphs").device(name).startIn("main_menu").consentUnanswered());
    visitEveryScreen(g);
    std::map<std::string, std::set<char32_t>> missing;  // by family
    for (const auto& drawn : g.backend().drawnTexts())
      for (char32_t c : decodeUtf8(drawn.text))
        if (c > 0x20 && !shipped.forFamily(drawn.family).count(c)) missing[drawn.family].insert(c);
    for (const auto& [family, chars] : missing) {
      std::string list;
      for (char32_t c : chars) list += " " + hex(c);
      ADD_FAILURE() << name << ", " << family << ":" << list;
    }
    EXPECT_GT(g.backend().drawnTexts().size(), 40u) << "the walk drew the screens' texts";
  }
}

}  // namespace
