// Command-line parsing: every option is checked here, so the run itself never meets a bad value.
#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/UrlOpener.h"

namespace {

bool parseInt(const std::string& text, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

bool parseSize(const std::string& text, int& w, int& h) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  long long lw = 0, lh = 0;
  if (!parseInt(text.substr(0, x), lw) || !parseInt(text.substr(x + 1), lh)) return false;
  if (lw < 1 || lh < 1 || lw > 16384 || lh > 16384) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

}  // namespace

const char* usageText() {
  return "Usage: pellway-tubes [options]\n"
         "  (no options)          open the game window, starting at build index 0\n"
         "  --headless            run without a window (software renderer, stepped clock)\n"
         "  --screen WxH          output size (default 1080x1920 headless, 540x960 window)\n"
         "  --dpi N               reported screen density\n"
         "  --safe-area L,T,R,B   screen edges kept for a cut-out or home bar, output pixels\n"
         "  --frames N            quit after N frames (a window then draws every frame)\n"
         "  --data DIR            assets folder\n"
         "  --user-dir DIR        preferences and editor files\n"
         "  --start-scene NAME    load NAME once build index 0 has made the run-long managers\n"
         "  --open-level CODE     start straight into the level a friend's code (or link) holds\n"
         "  pellway://level#CODE  the same, as a clicked link hands it over\n"
         "  --pref KEY=VALUE      set a preference before anything starts (integer if VALUE is one)\n"
         "  --input FILE          play an input script\n"
         "  --report FILE         write a JSON report when the run ends\n"
         "  --lang NAME           device language by English name (German, Japanese, Arabic...)\n"
         "  --timings             log the time of each start-up step up to the first drawn frame\n"
         "  --solver-slices       run the hint's search and the level making in slices of each\n"
         "                        frame on the game's thread, as a browser build without threads does\n"
         "  --ad-delay MS         how long the local ad SDK takes to answer, on its own thread\n"
         "                        (headless default 0: at once, on the game's thread)\n"
         "A run without --frames ends when its input script is done (a headless run without a\n"
         "script after one frame).\n";
}

std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--timings") {
      o.timings = true;
    } else if (a == "--solver-slices") {
      o.solverSlices = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      if (!parseSize(v, o.width, o.height)) {
        error = "--screen wants WxH, e.g. 1080x1920, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--dpi") {
      if (!value(v)) return std::nullopt;
      try {
        std::size_t used = 0;
        o.dpi = std::stof(v, &used);
        if (used != v.size() || !(o.dpi >= 0) || !std::isfinite(o.dpi)) throw std::invalid_argument(v);
      } catch (const std::exception&) {
        error = "--dpi wants a number, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--frames") {
      if (!value(v)) return std::nullopt;
      if (!parseInt(v, o.frames) || o.frames < 0) {
        error = "--frames wants a count, not \"" + v + "\"";
        return std::nullopt;
      }
    } else if (a == "--data") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--user-dir") {
      if (!value(o.userDir)) return std::nullopt;
    } else if (plat::isLevelLink(a)) {
      // A clicked link, as the desktop entry hands it over.
      o.openLevel = a;
    } else if (a == "--open-level") {
      if (!value(o.openLevel)) return std::nullopt;
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      float in[4] = {};
      std::size_t at = 0;
      bool ok = true;
      for (int k = 0; k < 4 && ok; ++k) {
        const std::size_t comma = k < 3 ? v.find(',', at) : v.size();
        long long n = 0;
        ok = comma != std::string::npos && parseInt(v.substr(at, comma - at), n) && n >= 0 && n <= 4096;
        in[k] = static_cast<float>(n);
        at = comma + 1;
      }
      if (!ok || at != v.size() + 1) {
        error = "--safe-area wants four pixel counts L,T,R,B, not \"" + v + "\"";
        return std::nullopt;
      }
      o.safeLeft = in[0];
      o.safeTop = in[1];
      o.safeRight = in[2];
      o.safeBottom = in[3];
    } else if (a == "--start-scene") {
      if (!value(o.startScene)) return std::nullopt;
    } else if (a == "--pref") {
      if (!value(v)) return std::nullopt;
      auto eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--pref wants KEY=VALUE, not \"" + v + "\"";
        return std::nullopt;
      }
      o.prefs.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--input") {
      if (!value(o.inputFile)) return std::nullopt;
    } else if (a == "--report") {
      if (!value(o.reportFile)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.language)) return std::nullopt;
    } else if (a == "--ad-delay") {
      if (!value(v)) return std::nullopt;
      long long ms = 0;
      if (!parseInt(v, ms) || ms < 0 || ms > 60000) {
        error = "--ad-delay wants milliseconds from 0 to 60000, not \"" + v + "\"";
        return std::nullopt;
      }
      o.adDelayMs = static_cast<int>(ms);
    } else if (a == "--screenshot-at") {
      if (!value(v)) return std::nullopt;
      auto colon = v.find(':');
      long long frame = 0;
      if (colon == std::string::npos || !parseInt(v.substr(0, colon), frame) || frame < 1 || colon + 1 == v.size()) {
        error = "--screenshot-at wants FRAME:FILE, not \"" + v + "\"";
        return std::nullopt;
      }
      o.screenshotsAt.emplace_back(frame, v.substr(colon + 1));
    } else {
      error = "unknown option \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}
