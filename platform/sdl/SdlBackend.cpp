// The window backend: one SDL window and everything that hangs off it. All its state sits in
// WindowBackend; the small facilities (input, device, clock, clipboard) are private classes here.
#include "platform/sdl/SdlBackend.h"

#include <glob.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/FileDataFolder.h"
#include "platform/FilePreferences.h"
#include "platform/FileResources.h"
#include "platform/LocalAdSdk.h"
#include "platform/UrlOpener.h"
#include "platform/StartupTimings.h"
#include "platform/UserFolder.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlKeys.h"
#include "platform/sdl/SdlPads.h"
#include "platform/sdl/SdlWindowPlace.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"

namespace plat {
namespace {

// How long the ad stand-in pretends a network round trip takes.
constexpr int kAdDelayMs = 1500;

// Whether OpenGL would run on a graphics chip. Without one, Mesa rasterises GL on the CPU through
// LLVM: a context then costs tens of milliseconds and tens of megabytes before the first picture,
// and every frame still goes through a full GL pipeline. SDL's own software renderer draws this
// game's few hundred quads faster there, straight into the window's shared-memory image. A
// machine without a render node has no chip to give GL, and Mesa's own switch says the same.
bool glHasGpu() {
  if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0") return false;
  glob_t g{};
  const bool node = glob("/dev/dri/renderD*", 0, nullptr, &g) == 0 && g.gl_pathc > 0;
  globfree(&g);
  return node;
}

int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

class WindowInput : public InputDevice {
 public:
  WindowInput(SDL_Window* window, SDL_Renderer* renderer, SdlRenderer& drawing)
      : window_(window), renderer_(renderer), drawing_(drawing) {}

  void poll(FrameInput& out) override {
    if (!padsStarted_ && (drawing_.shownContent() || ++polls_ >= kPollsBeforePads)) {
      padsStarted_ = true;
      pads_.open();
    }
    out = FrameInput{};
    out.held = held_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, out);
    touches_.report(out.touches);
    playScripted(out);
    out.held = held_;
    out.pointerX = pointerX_;
    out.pointerY = pointerY_;
  }

  void waitForEvents(double timeoutSeconds) override {
    if (!(timeoutSeconds < static_cast<double>(INT_MAX) / 1000)) {
      SDL_WaitEvent(nullptr);
      return;
    }
    // Rounded up: waking a little early would only cost a frame that finds nothing due yet.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::max(0.0, timeoutSeconds) * 1000)));
  }

  // Scripted input, already in output pixels, joins the frame after the window's own events.
  enum class Scripted { Press, Move, Release, Key, Wheel, Quit };
  struct ScriptedAction {
    Scripted kind;
    float x = 0, y = 0;
    Key key = Key::Unknown;
    unsigned modifiers = 0;
  };
  void push(ScriptedAction a) {
    scripted_.push_back(a);
    // A sleeping loop must see it without waiting for the window system.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
  }

 private:
  // Window points (origin upper left) to output pixels (origin lower left).
  void setPointerFromWindow(int x, int y) {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    pointerX_ = static_cast<float>(x) * pw / (ww > 0 ? ww : 1);
    pointerY_ = static_cast<float>(ph) - static_cast<float>(y) * ph / (wh > 0 ? wh : 1);
  }
  void setPointerFromTouch(float nx, float ny) {
    pointerX_ = touchX(nx);
    pointerY_ = touchY(ny);
  }
  // A finger's normalised position (origin upper left) in output pixels (origin lower left).
  float touchX(float nx) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return nx * static_cast<float>(pw);
  }
  float touchY(float ny) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return (1.0f - ny) * static_cast<float>(ph);
  }
  void down(int button, FrameInput& out) {
    held_[button] = true;
    out.pressed[button] = true;
  }
  void up(int button, FrameInput& out) {
    if (!held_[button]) return;
    held_[button] = false;
    out.released[button] = true;
  }

  void playScripted(FrameInput& out) {
    for (const ScriptedAction& a : scripted_) {
      switch (a.kind) {
        case Scripted::Press:
          pointerX_ = a.x;
          pointerY_ = a.y;
          down(0, out);
          break;
        case Scripted::Move:
          pointerX_ = a.x;
          pointerY_ = a.y;
          break;
        case Scripted::Release:
          up(0, out);
          break;
        case Scripted::Key:
          if (windowKey(a.key, a.modifiers)) break;
          out.keysDown.push_back(a.key);
          out.keysUp.push_back(a.key);
          out.keyModifiers = a.modifiers;
          break;
        case Scripted::Wheel:
          out.wheelY += a.y;
          break;
        case Scripted::Quit:
          out.quitRequested = true;
          break;
      }
    }
    scripted_.clear();
  }

 public:
  // The window's place while windowed, as last seen: what the next run opens at.
  WindowPlace windowed() const { return windowed_; }
  void setWindowed(const WindowPlace& p) { windowed_ = p; }
  void noteWindowed() {
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  }

 private:
  // F11 and Alt+Enter belong to the window: they toggle full screen and never reach the game, so
  // Alt+Enter cannot also press a button or pick up a tile.
  bool windowKey(Key k, unsigned modifiers) {
    if (k != Key::F11 && !(k == Key::Enter && (modifiers & kModAlt))) return false;
    toggleFullscreen(window_);
    return true;
  }

  void handle(const SDL_Event& e, FrameInput& out) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        out.quitRequested = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.wentToBackground = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          out.wentToBackground = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
        if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) noteWindowed();
        // The window system may have lost what was on screen; the next frame must reach it even if
        // nothing in the game changed.
        switch (e.window.event) {
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            drawing_.invalidate();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        setPointerFromWindow(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Synthetic mouse events of a touch are switched off by hint; this catches any that remain.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = buttonIndex(e.button.button);
        if (b < 0) break;
        setPointerFromWindow(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          down(b, out);
        else
          up(b, out);
        break;
      }
      case SDL_MOUSEWHEEL:
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        out.wheelY += static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
        break;
      case SDL_FINGERDOWN:
        touches_.down(static_cast<long long>(e.tfinger.fingerId), touchX(e.tfinger.x), touchY(e.tfinger.y));
        if (fingerDown_) break;  // only the first finger is the pointer
        fingerDown_ = true;
        finger_ = e.tfinger.fingerId;
        setPointerFromTouch(e.tfinger.x, e.tfinger.y);
        down(0, out);
        break;
      case SDL_FINGERMOTION:
        touches_.move(static_cast<long long>(e.tfinger.fingerId), touchX(e.tfinger.x), touchY(e.tfinger.y));
        if (fingerDown_ && e.tfinger.fingerId == finger_) setPointerFromTouch(e.tfinger.x, e.tfinger.y);
        break;
      case SDL_FINGERUP:
        touches_.up(static_cast<long long>(e.tfinger.fingerId), touchX(e.tfinger.x), touchY(e.tfinger.y));
        if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
        fingerDown_ = false;
        setPointerFromTouch(e.tfinger.x, e.tfinger.y);
        up(0, out);
        break;
      case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::Unknown) {
          const unsigned mods = modifiersFromSdl(e.key.keysym.mod);
          if (windowKey(k, mods)) break;
          out.keysDown.push_back(k);
          out.keyModifiers = mods;
        }
        break;
      case SDL_KEYUP:
        if (Key k = keyFromSdl(e.key.keysym.sym); k != Key::Unknown && k != Key::F11) out.keysUp.push_back(k);
        break;
      default:
        pads_.handle(e, out);
        break;
    }
  }

  static unsigned modifiersFromSdl(Uint16 mod) {
    return ((mod & KMOD_SHIFT) ? kModShift : 0u) | ((mod & KMOD_CTRL) ? kModCtrl : 0u) |
           ((mod & KMOD_ALT) ? kModAlt : 0u);
  }

  // Controllers start once the first picture with anything on it is up (their device scan would
  // hold it back), or after this many frames of a screen of one colour.
  static constexpr int kPollsBeforePads = 30;
  int polls_ = 0;
  bool padsStarted_ = false;
  SDL_Window* window_;
  SdlPads pads_;
  WindowPlace windowed_;
  SDL_Renderer* renderer_;
  SdlRenderer& drawing_;
  std::array<bool, kPointerButtons> held_{};
  float pointerX_ = 0, pointerY_ = 0;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  TouchList touches_;
  std::vector<ScriptedAction> scripted_;
};

class WindowClock : public Clock {
 public:
  explicit WindowClock(double nominal) : nominal_(nominal) {}
  double frameSeconds() override {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double dt = nominal_;
    if (last_ != 0) dt = static_cast<double>(now - last_) / freq;
    if (start_ == 0) start_ = now;
    last_ = now;
    since_ = static_cast<double>(now - start_) / freq;
    return dt;
  }
  double sinceStartSeconds() const override { return since_; }
  long long localTicks() const override {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long long ms = static_cast<long long>(SDL_GetTicks64() % 1000);
    return (static_cast<long long>(now) + local.tm_gmtoff) * 1000 + ms;
  }

 private:
  double nominal_;
  Uint64 start_ = 0, last_ = 0;
  double since_ = 0;
};

class WindowDevice : public Device {
 public:
  WindowDevice(SDL_Window* window, SDL_Renderer* renderer, float dpiOverride, LanguageChoice language,
               const WindowHost& host)
      : window_(window),
        renderer_(renderer),
        dpiOverride_(dpiOverride),
        language_(std::move(language)),
        openUrl_(host.openUrl),
        canQuit_(host.canQuit),
        host_(host) {}
  int screenWidth() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
  }
  int screenHeight() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
  }
  float dpi() const override {
    if (dpiOverride_ > 0) return dpiOverride_;
    float ddpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0) return 0;
    return ddpi;
  }
  DeviceLanguage language() const override { return language_.language; }
  std::string cultureName() const override { return language_.culture; }
  std::string appName() const override { return "Pellway Tubes"; }
  bool openUrl(const std::string& url) override {
    if (openUrl_) {
      if (!isOpenableUrl(url)) {
        logRefusedUrl(url);
        return false;
      }
      return openUrl_(url);
    }
    return openUrlWithDesktop(url);
  }
  void quit() override { quit_ = true; }
  bool canQuit() const override { return canQuit_; }
  bool quitRequested() const override { return quit_; }
  SafeInsets safeInsets() const override { return host_.safeInsets ? host_.safeInsets() : configuredInsets; }
  bool newVersionWaiting() const override { return host_.newVersionWaiting && host_.newVersionWaiting(); }
  void restartIntoNewVersion() override {
    if (host_.restartIntoNewVersion) host_.restartIntoNewVersion();
  }
  SafeInsets configuredInsets;

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_;
  float dpiOverride_;
  LanguageChoice language_;
  std::function<bool(const std::string&)> openUrl_;
  bool canQuit_;
  bool quit_ = false;
  WindowHost host_;
};

// SDL's clipboard, which answers a read at once.
class SdlClipboard : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    const bool ok = SDL_SetClipboardText(text.c_str()) == 0;
    EngineLog::write(std::string("Clipboard: ") + (ok ? "copied " : "could not copy ") + text);
    return ok;
  }
  void requestText() override {
    ClipboardRead read;
    // SDL hands out an empty string both for an empty clipboard and for a failed read; only the
    // error message tells them apart.
    SDL_ClearError();
    char* raw = SDL_GetClipboardText();
    read.text = raw ? raw : "";
    SDL_free(raw);
    const std::string error = SDL_GetError();
    if (!read.text.empty()) {
      read.outcome = ClipboardRead::Outcome::Text;
    } else if (!error.empty()) {
      read.outcome = ClipboardRead::Outcome::Refused;
      read.reason = error;
      EngineLog::write("Clipboard: could not read it: " + error);
    }
    answer_ = read;
  }
  std::optional<ClipboardRead> takeText() override { return std::exchange(answer_, std::nullopt); }

 private:
  std::optional<ClipboardRead> answer_;
};

// The file store with the host's steps after each flush that reached the disk (a page hands the
// save's changes to the browser's own storage, and copies the user folder there).
class HostedPreferences : public FilePreferences {
 public:
  HostedPreferences(std::string dir, std::function<bool()> after, std::function<void(const std::string&)> saved)
      : FilePreferences(std::move(dir)), after_(std::move(after)), saved_(std::move(saved)) {}
  bool flush() override {
    if (!FilePreferences::flush()) return false;
    return after_ ? after_() : true;
  }

 protected:
  void saved(const Changes& changes) override {
    if (saved_) saved_(changesJson(changes));
  }

 private:
  std::function<bool()> after_;
  std::function<void(const std::string&)> saved_;
};

class WindowBackend : public Backend, public ScriptedInput {
 public:
  WindowBackend(const BackendConfig& config, const WindowHost& host)
      : fontsAhead_(!host.findFont),
        session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
        userDir_(config.userDir.empty() ? defaultUserFolder() : config.userDir),
        prefs_(host.prefsDir.empty() ? userDir_ : host.prefsDir, host.afterPrefsFlush, host.prefsSaved),
        data_(userDir_),
        resources_(findAssetsFolder(config.dataDir)),
        clock_(config.frameSeconds),
        ads_(config.adDelayMs >= 0 ? config.adDelayMs : kAdDelayMs) {
    // A save's fsyncs wait on the disk, at worst for seconds: a window writes them on a thread of
    // its own. A page hands each save on to the browser's storage (its steps after a flush) and
    // has no threads to write with.
    if (!host.afterPrefsFlush && !host.prefsSaved) prefs_.startWriter();
    StartupTimings::mark("SDL video started, preferences read");
    // A renderer named by the player (SDL_RENDER_DRIVER) is left to SDL.
    const bool chosenByPlayer = std::getenv("SDL_RENDER_DRIVER") != nullptr;
    const bool software = !chosenByPlayer && !(host.gpu ? *host.gpu : glHasGpu());
    Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    if (software) {
      // Otherwise SDL would back the window's image with a GL texture and load GL all the same.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (!chosenByPlayer) {
      // Made for GL from the start: SDL would otherwise throw the first window away and map a
      // second one when the GL renderer arrives.
      windowFlags |= SDL_WINDOW_OPENGL;
    }
    // The place of the last run, unless this run asked for a size or that place is off every screen.
    std::optional<WindowPlace> kept = config.rememberWindow ? loadWindowPlace(userDir_) : std::nullopt;
    if (kept && !screensCanGive(*kept)) kept.reset();
    if (kept) window_ = SDL_CreateWindow("Pellway Tubes", kept->x, kept->y, kept->width, kept->height, windowFlags);
    if (kept && !window_) {
      // The screens showed the place, yet the system refused it: the default window, not no game.
      EngineLog::write(std::string("Window: cannot open the last run's place (") + SDL_GetError() +
                       "); opening the default window");
      kept.reset();
    }
    // A kept file the game did not use is replaced at once, so a start never meets it again.
    std::error_code placeEc;
    const bool replacePlace =
        config.rememberWindow && !kept && std::filesystem::exists(windowPlacePath(userDir_), placeEc);
    if (!kept)
      window_ = SDL_CreateWindow("Pellway Tubes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                 config.height, windowFlags);
    if (!window_) {
      EngineLog::write(std::string("Window: cannot open: ") + SDL_GetError());
      return;
    }
    rememberWindow_ = config.rememberWindow;
    if (kept && kept->fullscreen) toggleFullscreen(window_);
    StartupTimings::mark("window created");
    SDL_Renderer* r = software ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE)
                               : SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
      EngineLog::write(std::string("Window: no accelerated renderer (") + SDL_GetError() + "); drawing in software");
      r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
      EngineLog::write(std::string("Window: no renderer at all: ") + SDL_GetError());
      return;
    }
    renderer_ = std::make_unique<SdlRenderer>(r, nullptr);
    StartupTimings::mark("renderer created");
    fontsAhead_.wait();
    fonts_ = std::make_unique<SdlFonts>(*renderer_, host.findFont);
    StartupTimings::mark("fonts ready");
    input_ = std::make_unique<WindowInput>(window_, r, *renderer_);
    if (kept)
      input_->setWindowed(*kept);
    else
      input_->noteWindowed();
    if (replacePlace) saveWindowPlace(userDir_, input_->windowed());
    device_ = std::make_unique<WindowDevice>(window_, r, config.dpi,
                                             host.language ? *host.language : chooseLanguage(config.language), host);
    device_->configuredInsets = config.safeInsets;
    audio_ = std::make_unique<SdlAudio>(host.audio ? *host.audio : SdlAudio::Output::Device);
    audioMade_ = host.audioMade;
    if (audioMade_) audioMade_(audio_.get());
    StartupTimings::mark("audio opening started");

    platform_.renderer = renderer_.get();
    platform_.fonts = fonts_.get();
    platform_.input = input_.get();
    platform_.scripted = this;
    platform_.audio = audio_.get();
    platform_.clock = &clock_;
    platform_.prefs = &prefs_;
    platform_.resources = &resources_;
    platform_.data = &data_;
    platform_.device = device_.get();
    hostClipboard_ = host.clipboard;
    platform_.clipboard = hostClipboard_ ? hostClipboard_.get() : &clipboard_;
    platform_.ads = &ads_;
  }

  ~WindowBackend() override {
    if (rememberWindow_ && window_ && input_) {
      WindowPlace place = input_->windowed();
      place.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
      saveWindowPlace(userDir_, place);
    }
    if (audioMade_) audioMade_(nullptr);
    audio_.reset();
    fonts_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
  }

  Platform& platform() override { return platform_; }
  bool ready() const { return renderer_ != nullptr; }

  void pointerPress(float x, float y) override { input_->push({WindowInput::Scripted::Press, x, y}); }
  void pointerMove(float x, float y) override { input_->push({WindowInput::Scripted::Move, x, y}); }
  void pointerRelease() override { input_->push({WindowInput::Scripted::Release}); }
  void keyPress(Key key, unsigned modifiers) override {
    input_->push({WindowInput::Scripted::Key, 0, 0, key, modifiers});
  }
  void padPress(PadButton button) override {
    // Through SDL's own event queue, as a real controller's button arrives.
    PadButton unused{};
    for (Uint8 b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
      if (!padButtonFromSdl(b, unused) || unused != button) continue;
      for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = b;
        SDL_PushEvent(&e);
      }
      return;
    }
    if (Key k = keyForPad(button); k != Key::Unknown) input_->push({WindowInput::Scripted::Key, 0, 0, k});
  }
  void wheel(float notches) override { input_->push({WindowInput::Scripted::Wheel, 0, notches}); }
  void requestQuit() override { input_->push({WindowInput::Scripted::Quit}); }
  bool resize(int w, int h) override {
    if (w <= 0 || h <= 0) return false;
    // The window is sized in points; on a high-density screen a point is more than one pixel.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_->sdl(), &pw, &ph);
    const int pointsW = std::max(1, static_cast<int>(std::lround(static_cast<double>(w) * ww / std::max(1, pw))));
    const int pointsH = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * wh / std::max(1, ph))));
    SDL_SetWindowSize(window_, pointsW, pointsH);
    return true;
  }

 private:
  // Before the session, so the font list loads while SDL opens the display.
  FontConfigPreload fontsAhead_;
  SdlSession session_;
  std::string userDir_;
  HostedPreferences prefs_;
  FileDataFolder data_;
  FileResources resources_;
  WindowClock clock_;
  LocalAdSdk ads_;
  SdlClipboard clipboard_;
  std::shared_ptr<Clipboard> hostClipboard_;  // the host's own, used instead of SDL's when set
  SDL_Window* window_ = nullptr;
  bool rememberWindow_ = false;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlFonts> fonts_;
  std::unique_ptr<WindowInput> input_;
  std::unique_ptr<WindowDevice> device_;
  std::unique_ptr<SdlAudio> audio_;
  std::function<void(SdlAudio*)> audioMade_;
  Platform platform_;
};

}  // namespace

std::unique_ptr<Backend> makeSdlBackend(const BackendConfig& config, WindowHost host) {
  auto backend = std::make_unique<WindowBackend>(config, host);
  if (!backend->ready()) return nullptr;
  return backend;
}

}  // namespace plat
