// Command-line parsing: every option is checked here, so the run itself never meets a bad value.
#include "app/RunOptions.h"

#include "app/CommandLine.h"
#include "app/RunOptionChecks.h"
#include "platform/UrlOpener.h"

namespace {

using runopt::parseSafeArea;
using runopt::parseSize;

// Values whose form CLI11 cannot check by type alone are read as text, checked, then split.
struct RawOptions {
  // Empty means the option wasn't given, and parseCommandLine then leaves the defaults alone.
  std::string screen;
  std::vector<std::string> prefs, screenshotsAt;
  std::string safeArea;
};

// Declares the options for both the usage text and the real parse, so the two can't drift apart.
// CLI11 keeps references to the fields of o and raw and writes to them while it parses, so both
// must live as long as app is in use.
void describe(CLI::App& app, RunOptions& o, RawOptions& raw) {
  app.description(
      "Slide the tiles until one pipe carries the ball home. With no options the game window opens,\n"
      "starting at build index 0.");
  app.footer(
      "A run without --frames ends when its input script is done (a headless run without a\n"
      "script after one frame).");
  app.add_flag("--headless", o.headless, "run without a window (software renderer, stepped clock)");
  app.add_option("--screen", raw.screen, "output size (default 1080x1920 headless, 540x960 window)")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            int w = 0, h = 0;
            // A CLI11 validator returns an empty string to accept and the reason to refuse. The
            // sizes read here are dropped, and parseCommandLine reads them again from the kept
            // text. The empty description after the lambda adds nothing to the option's line in
            // the usage text.
            return parseSize(v, w, h) ? "" : "wants WxH from 1x1 to 16384x16384, e.g. 1080x1920, not \"" + v + "\"";
          },
          ""));
  app.add_option("--dpi", o.dpi, "reported screen density")->type_name("N")->check(finiteAtLeast(0));
  app.add_option("--safe-area", raw.safeArea, "screen edges kept for a cut-out or home bar, output pixels")
      ->type_name("L,T,R,B")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            float in[4] = {};
            // Only the form and range are checked; the four numbers are split out after the parse.
            return parseSafeArea(v, in) ? "" : "wants four pixel counts L,T,R,B, not \"" + v + "\"";
          },
          ""));
  app.add_option("--frames", o.frames, "quit after N frames (a window then draws every frame)")
      ->type_name("N")
      ->check(finiteAtLeast(0));
  app.add_option("--data", o.dataDir, "assets folder")->type_name("DIR");
  app.add_option("--user-dir", o.userDir, "preferences and editor files")->type_name("DIR");
  app.add_option("--start-scene", o.startScene, "load NAME once build index 0 has made the run-long managers")
      ->type_name("NAME");
  app.add_option("--open-level", o.openLevel, "start straight into the level a friend's code (or link) holds")
      ->type_name("CODE");
  // A clicked link, as the desktop entry hands it over.
  app.add_option("link", o.openLevel, "pellway://level#CODE: the same, as a clicked link hands it over")
      ->type_name("LINK")
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            return plat::isLevelLink(v) ? "" : "wants a level link (pellway://level#CODE), not \"" + v + "\"";
          },
          ""));
  // An option bound to a vector would by default go on taking the words after its first value.
  // With extra arguments off, each --pref takes one, and a link that follows it is still read as
  // the link.
  app.add_option("--pref", raw.prefs, "set a preference before anything starts (integer if VALUE is one)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false)
      ->check(pairedBy('=', "KEY=VALUE", true));
  app.add_option("--input", o.inputFile, "play an input script")->type_name("FILE");
  app.add_option("--report", o.reportFile, "write a JSON report when the run ends")->type_name("FILE");
  app.add_option("--lang", o.language, "device language by English name (German, Japanese, Arabic...)")
      ->type_name("NAME");
  app.add_flag("--timings", o.timings, "log the time of each start-up step up to the first drawn frame");
  app.add_flag("--solver-slices", o.solverSlices,
               "run the hint's search and the level making in slices of each\n"
               "frame on the game's thread, as a browser build without threads does");
  // When the option isn't given, the field keeps its -1, which lies outside the range and so can't
  // be mistaken for a delay someone asked for.
  app.add_option("--ad-delay", o.adDelayMs,
                 "how long the local ad SDK takes to answer, on its own thread\n"
                 "(headless default 0: at once, on the game's thread)")
      ->type_name("MS")
      ->check(CLI::Range(0, 60000).description(""));
  // Hidden, for checking that a window draws: after frame N, write the frame as FILE.
  app.add_option("--screenshot-at", raw.screenshotsAt)
      ->group("")
      ->allow_extra_args(false)
      ->check(CLI::Validator(
          [](std::string& v) -> std::string {
            // The results are thrown away here too; the vector keeps the text and parseCommandLine
            // splits it.
            long long frame = 0;
            std::string file;
            return runopt::parseScreenshotAt(v, frame, file) ? "" : "wants FRAME:FILE, not \"" + v + "\"";
          },
          ""));
}

}  // namespace

// Nothing is parsed here. The two records exist only because describe needs fields to bind to.
std::string usageText() {
  RunOptions o;
  RawOptions raw;
  CLI::App app("", "pellway-tubes");
  describe(app, o, raw);
  return app.help();
}

// CLI11 fills the simple fields of o directly. What it could only keep as text is converted
// afterwards, once the validators have passed it, so the conversions below don't test their
// results again.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  RawOptions raw;
  CLI::App app("", "pellway-tubes");
  describe(app, o, raw);
  if (!readCommandLineQuietly(app, args, error, o.help)) return std::nullopt;
  // Without --screen both sides stay 0, which selects the mode's default size; "1080x1920" gives
  // width 1080 and height 1920.
  if (!raw.screen.empty()) parseSize(raw.screen, o.width, o.height);
  if (!raw.safeArea.empty()) {
    float in[4] = {};
    // The array's order is left, top, right, bottom, as in the option's text.
    parseSafeArea(raw.safeArea, in);
    o.safeLeft = in[0];
    o.safeTop = in[1];
    o.safeRight = in[2];
    o.safeBottom = in[3];
  }
  for (const std::string& p : raw.prefs) {
    // Cut at the first '=', as the page's reader does, so a value may hold more of them. The pairs
    // keep the order in which they were given.
    const auto eq = p.find('=');
    o.prefs.emplace_back(p.substr(0, eq), p.substr(eq + 1));
  }
  for (const std::string& s : raw.screenshotsAt) {
    long long frame = 0;
    std::string file;
    // "5:a.png" becomes frame 5 and file "a.png".
    runopt::parseScreenshotAt(s, frame, file);
    o.screenshotsAt.emplace_back(frame, file);
  }
  return o;
}
