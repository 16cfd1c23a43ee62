// The page's command-line reader: the desktop's options with the same checks, read by hand. The
// desktop's reader builds a usage text and its messages from a general command-line library,
// which took 29 kB of the module's brotli on a page that never prints a usage text.
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/RunOptionChecks.h"
#include "app/RunOptions.h"
#include "platform/UrlOpener.h"

namespace {

using runopt::parseInt;

// A decimal number, finite; what strtod reads must be the whole text.
bool parseNumber(const std::string& text, double& out) {
  // strtod reads nothing from an empty text and leaves end at its start, which is also its end, so
  // without this test the empty text would pass as 0.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

using Take = std::function<bool(RunOptions&, const std::string&)>;

// One row for each option that takes a value. The main loop finds the row by name, checks that a
// value is there and that the option may be repeated, and only then calls take, which both checks
// the value and stores it.
struct Valued {
  const char* name;
  bool repeats;  // --pref and --screenshot-at may be given many times, the rest once
  Take take;     // false: the value is refused
};

const Valued kValued[] = {
    {"--screen", false, [](RunOptions& o, const std::string& v) { return runopt::parseSize(v, o.width, o.height); }},
    {"--dpi", false,
     [](RunOptions& o, const std::string& v) {
       double d = 0;
       // Zero passes, as it stands for the backend's own density.
       if (!parseNumber(v, d) || d < 0) return false;
       o.dpi = static_cast<float>(d);
       return true;
     }},
    {"--safe-area", false,
     [](RunOptions& o, const std::string& v) {
       // Filled on the side, since parseSafeArea may have written some entries before it refuses
       // the text; the options change only once all four are good.
       float in[4] = {};
       if (!runopt::parseSafeArea(v, in)) return false;
       o.safeLeft = in[0];
       o.safeTop = in[1];
       o.safeRight = in[2];
       o.safeBottom = in[3];
       return true;
     }},
    {"--frames", false, [](RunOptions& o, const std::string& v) { return parseInt(v, o.frames) && o.frames >= 0; }},
    {"--data", false, [](RunOptions& o, const std::string& v) { return o.dataDir = v, true; }},
    {"--user-dir", false, [](RunOptions& o, const std::string& v) { return o.userDir = v, true; }},
    {"--start-scene", false, [](RunOptions& o, const std::string& v) { return o.startScene = v, true; }},
    {"--open-level", false, [](RunOptions& o, const std::string& v) { return o.openLevel = v, true; }},
    {"--pref", true,
     [](RunOptions& o, const std::string& v) {
       // Cut at the first '=', so "name=a=b" sets "name" to "a=b". An empty value is allowed, an
       // empty key is not.
       const auto eq = v.find('=');
       if (eq == std::string::npos || eq == 0) return false;
       o.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
       return true;
     }},
    {"--input", false, [](RunOptions& o, const std::string& v) { return o.inputFile = v, true; }},
    {"--report", false, [](RunOptions& o, const std::string& v) { return o.reportFile = v, true; }},
    {"--lang", false, [](RunOptions& o, const std::string& v) { return o.language = v, true; }},
    {"--ad-delay", false,
     [](RunOptions& o, const std::string& v) {
       long long ms = 0;
       // The range is tested on the long long, before the cast to int could change the number. The
       // desktop's reader has the same limits.
       if (!parseInt(v, ms) || ms < 0 || ms > 60000) return false;
       o.adDelayMs = static_cast<int>(ms);
       return true;
     }},
    {"--screenshot-at", true,
     [](RunOptions& o, const std::string& v) {
       long long frame = 0;
       std::string file;
       if (!runopt::parseScreenshotAt(v, frame, file)) return false;
       o.screenshotsAt.emplace_back(frame, file);
       return true;
     }},
};

// The pointer to member lets one loop set whichever bool the row names, and lets two spellings
// share the help field. A flag may be repeated, as setting it twice changes nothing.
struct Flag {
  const char* name;
  bool RunOptions::*field;
};

const Flag kFlags[] = {{"--headless", &RunOptions::headless},
                       {"--timings", &RunOptions::timings},
                       {"--solver-slices", &RunOptions::solverSlices},
                       {"--help", &RunOptions::help},
                       {"-h", &RunOptions::help}};

// A dash before a digit is a negative number, so "--frames -5" reaches the option's own check and
// is refused there with the value named. A lone "-" counts as a value too.
bool looksLikeOption(const std::string& a) { return a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9'); }

}  // namespace

// Each word is tried as a flag, then as an option with a value, and last as the link. The first
// mistake ends the reading with its reason in error.
std::optional<RunOptions> parsePageCommandLine(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  std::vector<std::string> seen;
  bool linkSeen = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    // "--screen=1080x1920" is split into name and value here, at the first '=', so "--pref=a=b"
    // still hands "a=b" on. Words without the two dashes stay whole. "--data=" counts as having a
    // value, an empty one, and doesn't take the next word.
    if (a.rfind("--", 0) == 0) {
      if (const auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a.resize(eq);
        inlineValue = true;
      }
    }
    bool known = false;
    for (const Flag& f : kFlags) {
      if (a != f.name) continue;
      if (inlineValue) {
        error = a + " takes no value";
        return std::nullopt;
      }
      o.*f.field = true;
      known = true;
    }
    for (const Valued& v : kValued) {
      if (known || a != v.name) continue;
      known = true;
      if (!inlineValue) {
        // Stops "--data --headless" from using the next option as the folder. A value joined by
        // '=' skips this test, so one that starts with a dash can still be given that way.
        if (i + 1 >= args.size() || looksLikeOption(args[i + 1])) {
          error = a + " wants a value";
          return std::nullopt;
        }
        // Steps over the value so that the loop doesn't read it again as a word of its own; a is a
        // copy and still holds the option's name.
        value = args[++i];
      }
      if (!v.repeats) {
        // Names are compared after the split, so "--lang=German" and a later "--lang Arabic" count
        // as the same option twice.
        for (const std::string& s : seen)
          if (s == a) {
            error = a + " is given more than once";
            return std::nullopt;
          }
        seen.push_back(a);
      }
      if (!v.take(o, value)) {
        error = a + ": \"" + value + "\" is not a value it takes";
        return std::nullopt;
      }
    }
    if (known) continue;
    // Anything with the look of an option that matched neither table is named as unknown, rather
    // than reported as a bad link.
    if (looksLikeOption(a)) {
      error = "no option " + a;
      return std::nullopt;
    }
    // The one bare argument: a clicked link.
    if (linkSeen || !plat::isLevelLink(args[i])) {
      error = "not a level link (pellway://level#CODE): \"" + args[i] + "\"";
      return std::nullopt;
    }
    linkSeen = true;
    o.openLevel = args[i];
  }
  return o;
}
