// The game's command line, parsed into one record before anything starts.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct RunOptions {
  bool headless = false;
  int width = 0, height = 0;  // 0: the mode's default (540x960 window points, 1080x1920 headless pixels)
  float dpi = 0;              // 0: the backend's own answer
  // A phone's cut-out and home bar in output pixels (left, top, right, bottom), where the backend
  // cannot ask the device; a page reads the browser's own.
  float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  long long frames = -1;   // quit after this many frames; -1: no limit
  std::string dataDir;     // assets folder override
  std::string userDir;     // preferences and editor files
  std::string startScene;  // loaded after build index 0 has made the run-long managers
  std::string openLevel;   // a friend's level code (or a link holding one) to start straight into
  std::vector<std::pair<std::string, std::string>> prefs;  // --pref KEY=VALUE, in order
  std::string inputFile;
  std::string reportFile;
  std::string language;  // device language by English name
  int adDelayMs = -1;    // the local ad SDK's pretend latency; -1: the backend's own
  // Hidden, for checking that a window draws: after frame N, write the frame as FILE.
  std::vector<std::pair<long long, std::string>> screenshotsAt;
  bool timings = false;       // log each start-up step up to the first frame on screen
  bool solverSlices = false;  // background solver work in slices of frames, never on a thread
  bool help = false;
};

// Parses argv (argv[0] is skipped). On a mistake returns nullopt with the reason, one line naming
// the option, in error.
std::optional<RunOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();
// The page's reader: the same options, values and refusals, without the usage text (help only
// sets the flag). Numbers are plain decimals only.
std::optional<RunOptions> parsePageCommandLine(const std::vector<std::string>& args, std::string& error);
