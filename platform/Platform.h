// Everything the engine needs from the outside world, gathered in one struct that a backend fills.
// No game or engine code includes SDL or a backend header.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"

namespace plat {

struct Platform {
  Renderer* renderer = nullptr;
  Fonts* fonts = nullptr;
  InputDevice* input = nullptr;
  ScriptedInput* scripted = nullptr;  // null when the backend takes no scripted input
  AudioDevice* audio = nullptr;
  Clock* clock = nullptr;
  Preferences* prefs = nullptr;
  Resources* resources = nullptr;
  DataFolder* data = nullptr;
  Device* device = nullptr;
  Clipboard* clipboard = nullptr;
  AdSdk* ads = nullptr;
};

struct BackendConfig {
  int width = 540, height = 960;     // window points (SDL) or output pixels (headless)
  float dpi = 0;                     // headless: reported density; 0 = backend default
  std::string dataDir;               // assets override ("" = search next to the executable, then install prefix)
  std::string userDir;               // preferences and editor files ("" = per-user data folder)
  std::string language;              // device language by English name ("" = from the locale environment)
  double frameSeconds = 1.0 / 60.0;  // headless fixed frame time
  int adDelayMs = -1;                // the local ad SDK's latency in milliseconds; -1: the backend's default
  // Window: open where the last run's window was (size, position, full screen) and keep its place
  // for the next run; off when the run asked for a size of its own.
  bool rememberWindow = false;
  // Insets the screen keeps for itself, in output pixels, where the backend cannot ask the device
  // (headless, or a window made to look like a notched phone).
  SafeInsets safeInsets;
};

// A backend owns every facility it hands out in platform().
class Backend {
 public:
  virtual ~Backend() = default;
  virtual Platform& platform() = 0;
  // Every call made on the audio device so far, oldest first, from a backend that records them
  // (the headless one); null from one that plays sound instead.
  virtual const std::vector<AudioCall>* audioRecord() const { return nullptr; }
};

}  // namespace plat
