// The headless backend: the window backend's renderer and fonts on an off-screen RGBA surface
// (borrowed through SdlPictures.h, the one thing taken from SDL), and stand-ins for everything
// that would touch the outside world. All state sits in Headless.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/FileDataFolder.h"
#include "platform/FilePreferences.h"
#include "platform/FileResources.h"
#include "platform/LocalAdSdk.h"
#include "platform/Log.h"
#include "platform/WavLength.h"
#include "platform/sdl/SdlPictures.h"

namespace plat {
namespace {

// 2024-06-01 12:00 local: a fixed date, so date-dependent rules give the same answer every run.
constexpr long long kDefaultLocalTicks = 1717243200000LL;

std::string baseName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Records every call; keeps enough player state (clip length, position in stepped time) that a
// clip that is not looping ends when it would have.
class RecordingAudio : public AudioDevice {
 public:
  // A file that cannot be measured gives 0 and leaves no entry in the call log, only an engine log
  // line. Loading the same file twice makes two clips with separate ids.
  ClipId loadClip(const std::string& wavFile) override {
    double seconds = 0;
    std::string error;
    if (!wavSeconds(wavFile, seconds, error)) {
      EngineLog::write("Audio: cannot load " + wavFile + ": " + error);
      return 0;
    }
    const ClipId id = nextClip_++;
    clips_[id] = Clip{baseName(wavFile), seconds};
    calls_.push_back(AudioCall{AudioCall::Op::Load, 0, id, 0, clips_[id].file});
    return id;
  }
  PlayerId createPlayer() override {
    const PlayerId id = nextPlayer_++;
    players_[id] = Player{};
    calls_.push_back(AudioCall{AudioCall::Op::Create, id, 0, 0, {}});
    return id;
  }
  // Logged even when the player is unknown; the setters below do the same, so the log shows what
  // was asked, not what took effect.
  void destroyPlayer(PlayerId player) override {
    players_.erase(player);
    calls_.push_back(AudioCall{AudioCall::Op::Destroy, player, 0, 0, {}});
  }
  void play(PlayerId player, ClipId clip) override {
    auto c = clips_.find(clip);
    calls_.push_back(AudioCall{AudioCall::Op::Play, player, clip, 0, c == clips_.end() ? "" : c->second.file});
    if (auto p = players_.find(player); p != players_.end()) {
      // Playing starts from the beginning even if the player was busy. An unknown clip is logged
      // with an empty name and leaves the player silent, so isPlaying() answers false.
      p->second.clip = clip;
      p->second.position = 0;
      p->second.playing = c != clips_.end();
    }
  }
  void stop(PlayerId player) override {
    calls_.push_back(AudioCall{AudioCall::Op::Stop, player, 0, 0, {}});
    if (auto p = players_.find(player); p != players_.end()) p->second.playing = false;
  }
  void setPitch(PlayerId player, float pitch) override {
    calls_.push_back(AudioCall{AudioCall::Op::Pitch, player, 0, pitch, {}});
    // The log holds the pitch as asked, the player the pitch cut at 0. At pitch 0 the position
    // stands still, so the clip does not end by itself.
    if (auto p = players_.find(player); p != players_.end()) p->second.pitch = std::max(0.0f, pitch);
  }
  void setVolume(PlayerId player, float volume) override {
    calls_.push_back(AudioCall{AudioCall::Op::Volume, player, 0, volume, {}});
    // Limited to 0..1 for volumeOf(), while a volume of 1.5 still stands in the log as 1.5.
    if (auto p = players_.find(player); p != players_.end()) p->second.volume = std::clamp(volume, 0.0f, 1.0f);
  }
  void setLoop(PlayerId player, bool loop) override {
    calls_.push_back(AudioCall{AudioCall::Op::Loop, player, 0, loop ? 1.0f : 0.0f, {}});
    if (auto p = players_.find(player); p != players_.end()) p->second.loop = loop;
  }
  bool isPlaying(PlayerId player) const override {
    auto p = players_.find(player);
    return p != players_.end() && p->second.playing;
  }
  float pitchOf(PlayerId player) const {
    auto p = players_.find(player);
    return p == players_.end() ? 0.0f : p->second.pitch;
  }
  float volumeOf(PlayerId player) const {
    auto p = players_.find(player);
    return p == players_.end() ? 0.0f : p->second.volume;
  }
  // Moves every playing clip on by the stepped frame time.
  void advance(double seconds) {
    for (auto& [id, p] : players_) {
      // A looping clip does not end and its position is not moved; once looping is switched off it
      // goes on from where it last stood.
      if (!p.playing || p.loop) continue;
      // Pitch scales the playing time: a 2 s clip at pitch 2 gains 1 s in a 0.5 s frame and stops
      // at the second one.
      p.position += seconds * p.pitch;
      auto c = clips_.find(p.clip);
      if (c == clips_.end() || p.position >= c->second.seconds) p.playing = false;
    }
  }
  const std::vector<AudioCall>& calls() const { return calls_; }
  // Forgets the log only; clips, players and their positions stay as they are.
  void clearCalls() { calls_.clear(); }

 private:
  struct Clip {
    std::string file;
    double seconds = 0;
  };
  struct Player {
    ClipId clip = 0;
    double position = 0;
    float pitch = 1, volume = 1;
    bool loop = false, playing = false;
  };
  std::unordered_map<ClipId, Clip> clips_;
  std::unordered_map<PlayerId, Player> players_;
  std::vector<AudioCall> calls_;
  // Ids count up from 1 and are not handed out again, leaving 0 free to mean no clip or no player.
  ClipId nextClip_ = 1;
  PlayerId nextPlayer_ = 1;
};

// Time that moves only when frameSeconds() is called, so a run does not depend on the speed of the
// machine. That call also moves the audio on, so it belongs once in a frame: a second one would
// count the frame twice for both.
class SteppedClock : public Clock {
 public:
  SteppedClock(double frameSeconds, RecordingAudio& audio) : frame_(frameSeconds), audio_(audio) {}
  double frameSeconds() override {
    since_ += frame_;
    audio_.advance(frame_);
    return frame_;
  }
  double sinceStartSeconds() const override { return since_; }
  long long localTicks() const override { return ticksBase_ + static_cast<long long>(since_ * 1000.0); }
  void setFrame(double seconds) { frame_ = seconds; }
  // Takes off the time already stepped so that localTicks() answers the given value at once: 2 s
  // in, a value of 10000 is stored as 8000, reads 10000 now and 10500 half a second later.
  void setTicks(long long ticks) { ticksBase_ = ticks - static_cast<long long>(since_ * 1000.0); }

 private:
  double frame_;
  double since_ = 0;
  long long ticksBase_ = kDefaultLocalTicks;
  RecordingAudio& audio_;
};

// Turns scripted actions into the input of one frame. They wait in the queue until poll() applies
// them in the order they were pushed; pointer position, button and fingers carry over to later
// polls, while presses, releases, keys and wheel are reported for a single poll.
class ScriptQueue : public InputDevice {
 public:
  enum class Kind { Press, Move, Release, Key, Quit, TouchDown, TouchMove, TouchUp, Wheel };
  struct Action {
    Kind kind;
    float x = 0, y = 0;
    Key key = Key::Unknown;
    long long finger = 0;
    unsigned modifiers = 0;
  };
  void push(Action a) { queue_.push_back(a); }

  void poll(FrameInput& out) override {
    out = FrameInput{};
    for (const auto& a : queue_) {
      switch (a.kind) {
        case Kind::Press:
          x_ = a.x;
          y_ = a.y;
          // Only the change from up to down counts as a press. A press and a release queued
          // together give both in the same frame, with held false at its end.
          if (!held_) out.pressed[0] = true;
          held_ = true;
          break;
        case Kind::Move:
          x_ = a.x;
          y_ = a.y;
          break;
        case Kind::Release:
          if (held_) out.released[0] = true;
          held_ = false;
          break;
        case Kind::Key:
          // A scripted key goes down and up within one frame. With several keys in one poll, the
          // modifiers of the last one stand for the whole frame.
          out.keysDown.push_back(a.key);
          out.keysUp.push_back(a.key);
          out.keyModifiers = a.modifiers;
          break;
        case Kind::Quit:
          out.quitRequested = true;
          break;
        case Kind::Wheel:
          out.wheelY += a.y;
          break;
        case Kind::TouchDown:
          touches_.down(a.finger, a.x, a.y);
          // The first finger down also acts as the pointer; later ones are tracked as touches
          // only. A negative value means no finger has the pointer, so finger ids must be zero or
          // above.
          if (pointerFinger_ < 0) {
            pointerFinger_ = a.finger;
            x_ = a.x;
            y_ = a.y;
            if (!held_) out.pressed[0] = true;
            held_ = true;
          }
          break;
        case Kind::TouchMove:
          touches_.move(a.finger, a.x, a.y);
          if (a.finger == pointerFinger_) {
            x_ = a.x;
            y_ = a.y;
          }
          break;
        case Kind::TouchUp:
          touches_.up(a.finger);
          if (a.finger == pointerFinger_) {
            // A finger still on the screen does not take over the pointer; the next one to land
            // does.
            pointerFinger_ = -1;
            if (held_) out.released[0] = true;
            held_ = false;
          }
          break;
      }
    }
    queue_.clear();
    touches_.report(out.touches);
    out.held[0] = held_;
    out.pointerX = x_;
    out.pointerY = y_;
  }
  // Returns at once: input comes only from the script, so there is no event to sleep for.
  void waitForEvents(double) override {}

 private:
  std::vector<Action> queue_;
  float x_ = 0, y_ = 0;
  bool held_ = false;
  TouchList touches_;
  long long pointerFinger_ = -1;  // the finger that drives the pointer, -1 when none
};

// Answers from stored values in place of a real device. Headless sets insets_ and newVersion_ and
// reads restarts_ directly, without accessors.
class HeadlessDevice : public Device {
 public:
  HeadlessDevice(int w, int h, float dpi, LanguageChoice language)
      : w_(w), h_(h), dpi_(dpi), language_(std::move(language)) {}
  int screenWidth() const override { return w_; }
  int screenHeight() const override { return h_; }
  void setSize(int w, int h) {
    w_ = w;
    h_ = h;
  }
  float dpi() const override { return dpi_; }
  DeviceLanguage language() const override { return language_.language; }
  std::string cultureName() const override { return language_.culture; }
  std::string appName() const override { return "Pellway Tubes"; }
  // Nothing is started; the URL is kept for the test to read.
  bool openUrl(const std::string& url) override {
    urls_.push_back(url);
    EngineLog::write("Open URL: " + url);
    return true;
  }
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }
  const std::vector<std::string>& urls() const { return urls_; }
  SafeInsets safeInsets() const override { return insets_; }
  bool newVersionWaiting() const override { return newVersion_; }
  void restartIntoNewVersion() override {
    // Counted only after a new version was announced; the flag stays set, so further calls are
    // counted too.
    if (newVersion_) ++restarts_;
  }
  SafeInsets insets_;
  bool newVersion_ = false;
  int restarts_ = 0;

 private:
  int w_, h_;
  float dpi_;
  LanguageChoice language_;
  bool quit_ = false;
  std::vector<std::string> urls_;
};

// The fonts as the window has them, keeping a note of every run drawn, so a test can hold each
// character a screen shows against the faces the page ships.
class RecordingFonts : public Fonts {
 public:
  explicit RecordingFonts(Fonts& fonts) : fonts_(fonts) {}
  FontId openFont(const std::string& family, int sizePixels) override {
    const FontId id = fonts_.openFont(family, sizePixels);
    if (id) families_[id] = family;
    return id;
  }
  std::string findFontFile(const std::string& family) override { return fonts_.findFontFile(family); }
  TextureId renderText(FontId font, const std::string& utf8, Color8 colour, TextDirection dir,
                       const std::string& scriptTag, int& w, int& h) override {
    // Noted before drawing, so a run counts even if rendering fails. The set keeps one entry per
    // family and text, and text that is merely measured is not noted.
    drawn_.insert({families_[font], utf8});
    return fonts_.renderText(font, utf8, colour, dir, scriptTag, w, h);
  }
  bool measureText(FontId font, const std::string& utf8, TextDirection dir, const std::string& scriptTag, int& w,
                   int& h) override {
    return fonts_.measureText(font, utf8, dir, scriptTag, w, h);
  }
  const std::set<HeadlessBackend::DrawnText>& drawn() const { return drawn_; }

 private:
  Fonts& fonts_;
  std::map<FontId, std::string> families_;
  std::set<HeadlessBackend::DrawnText> drawn_;
};

// A clipboard in memory: what the game copies is kept in order, and what another program would
// have copied is filled in by the test. Reads can be refused or held back, as a browser's are.
class MemoryClipboard : public Clipboard {
 public:
  // Adds to the history behind texts() and becomes what a read returns; fill() changes only the
  // latter, so the history holds the game's own copies alone.
  bool setText(const std::string& text) override {
    texts_.push_back(text);
    current_ = text;
    EngineLog::write("Clipboard: copied " + text);
    return true;
  }
  void requestText() override {
    ClipboardRead read;
    // The answer is fixed at the request: text filled in or a delay set later does not affect it.
    // A refusal is checked first and so wins even when there is text. A new request replaces an
    // answer not yet taken.
    if (!refusal_.empty()) {
      read.outcome = ClipboardRead::Outcome::Refused;
      read.reason = refusal_;
    } else if (current_.empty()) {
      read.outcome = ClipboardRead::Outcome::Empty;
    } else {
      read.outcome = ClipboardRead::Outcome::Text;
      read.text = current_;
    }
    answer_ = read;
    takesLeft_ = delay_;
  }
  std::optional<ClipboardRead> takeText() override {
    if (!answer_) return std::nullopt;
    // With a delay of 2 the first two takes come back with nothing and the third gets the answer.
    if (takesLeft_ > 0) {
      --takesLeft_;
      return std::nullopt;
    }
    // Hands the answer out once; further takes give nothing until requestText() is called again.
    return std::exchange(answer_, std::nullopt);
  }
  const std::vector<std::string>& texts() const { return texts_; }
  void fill(const std::string& text) { current_ = text; }
  void refuse(const std::string& reason) { refusal_ = reason; }
  void delay(int takes) { delay_ = std::max(0, takes); }

 private:
  std::vector<std::string> texts_;
  std::string current_;
  std::string refusal_;
  std::optional<ClipboardRead> answer_;
  int delay_ = 0;
  int takesLeft_ = 0;
};

std::string makeTempUserDir() {
  // mkdtemp writes the real name over the six X in the string itself, so it needs a writable one.
  std::string pattern = (std::filesystem::temp_directory_path() / "pellway-headless-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return std::filesystem::temp_directory_path().string();
  return pattern;
}

// Owns the parts above and joins them into one Platform. Scripted input goes to the queue, where
// it waits for the next poll(); the other controls act on their part at once. platform_ points
// into this object, so the object must stay where it was built and outlive whoever uses the
// platform.
class Headless : public HeadlessBackend {
 public:
  // Values of zero or below count as not given: the size falls back to 1080 x 1920, a frame to
  // 1/60 s and the ad delay to none.
  explicit Headless(const BackendConfig& config)
      : width_(config.width > 0 ? config.width : 1080),
        height_(config.height > 0 ? config.height : 1920),
        ownsUserDir_(config.userDir.empty()),
        userDir_(ownsUserDir_ ? makeTempUserDir() : config.userDir),
        prefs_(userDir_),
        data_(userDir_),
        resources_(findAssetsFolder(config.dataDir)),
        clock_(config.frameSeconds > 0 ? config.frameSeconds : 1.0 / 60.0, audio_),
        device_(width_, height_, config.dpi, chooseLanguage(config.language)),
        ads_(config.adDelayMs > 0 ? config.adDelayMs : 0) {
    device_.insets_ = config.safeInsets;
    pictures_ = makeOffscreenPictures(width_, height_);
    // Without an off-screen surface both renderer and fonts are null in the platform, while the
    // other parts are still set.
    if (pictures_) fonts_ = std::make_unique<RecordingFonts>(pictures_->fonts());
    platform_.renderer = pictures_ ? &pictures_->renderer() : nullptr;
    platform_.fonts = fonts_.get();
    platform_.input = &input_;
    // Lets code that holds only the Platform reach the scripting calls of this backend.
    platform_.scripted = this;
    platform_.audio = &audio_;
    platform_.clock = &clock_;
    platform_.prefs = &prefs_;
    platform_.resources = &resources_;
    platform_.data = &data_;
    platform_.device = &device_;
    platform_.clipboard = &clipboard_;
    platform_.ads = &ads_;
  }

  ~Headless() override {
    // The fonts wrapper holds a reference into pictures_, so it has to go first.
    fonts_.reset();
    pictures_.reset();
    if (ownsUserDir_) {
      std::error_code ec;
      std::filesystem::remove_all(userDir_, ec);
    }
  }

  Platform& platform() override { return platform_; }
  void pointerPress(float x, float y) override { input_.push({ScriptQueue::Kind::Press, x, y}); }
  void pointerMove(float x, float y) override { input_.push({ScriptQueue::Kind::Move, x, y}); }
  // Carries no position: the release happens wherever the pointer last was.
  void pointerRelease() override { input_.push({ScriptQueue::Kind::Release}); }
  void touchDown(long long finger, float x, float y) override {
    input_.push({ScriptQueue::Kind::TouchDown, x, y, Key::Unknown, finger});
  }
  void touchMove(long long finger, float x, float y) override {
    input_.push({ScriptQueue::Kind::TouchMove, x, y, Key::Unknown, finger});
  }
  void touchUp(long long finger) override { input_.push({ScriptQueue::Kind::TouchUp, 0, 0, Key::Unknown, finger}); }
  void keyPress(Key key, unsigned modifiers) override {
    input_.push({ScriptQueue::Kind::Key, 0, 0, key, 0, modifiers});
  }
  // No controller here: the press takes the key a real pad's button gives in the window.
  void padPress(PadButton button) override {
    if (Key k = keyForPad(button); k != Key::Unknown) input_.push({ScriptQueue::Kind::Key, 0, 0, k, 0, 0});
  }
  void requestQuit() override { input_.push({ScriptQueue::Kind::Quit}); }
  bool resize(int w, int h) override {
    // The device takes the new size only after the surface did, so a failed resize leaves the
    // reported size as it was.
    if (!pictures_ || !pictures_->resizeOutput(w, h)) return false;
    device_.setSize(w, h);
    return true;
  }
  void wheel(float notches) override { input_.push({ScriptQueue::Kind::Wheel, 0, notches}); }
  void setFrameSeconds(double seconds) override { clock_.setFrame(seconds); }
  void setLocalTicks(long long ticks) override { clock_.setTicks(ticks); }
  const std::vector<AudioCall>& audioCalls() const override { return audio_.calls(); }
  // The same live log as audioCalls(): later audio calls append to it and clearAudioCalls()
  // empties it, so copy what must last.
  const std::vector<AudioCall>* audioRecord() const override { return &audio_.calls(); }
  void clearAudioCalls() override { audio_.clearCalls(); }
  bool isPlaying(PlayerId player) const override { return audio_.isPlaying(player); }
  float pitchOf(PlayerId player) const override { return audio_.pitchOf(player); }
  float volumeOf(PlayerId player) const override { return audio_.volumeOf(player); }
  bool lastFrameRepeated() const override { return pictures_ && pictures_->lastFrameRepeated(); }
  std::vector<std::string> openedUrls() const override { return device_.urls(); }
  std::vector<std::string> clipboardTexts() const override { return clipboard_.texts(); }
  void fillClipboard(const std::string& text) override { clipboard_.fill(text); }
  void refuseClipboardReads(const std::string& reason) override { clipboard_.refuse(reason); }
  void delayClipboardAnswers(int takes) override { clipboard_.delay(takes); }
  void setSafeInsets(SafeInsets insets) override { device_.insets_ = insets; }
  void announceNewVersion() override { device_.newVersion_ = true; }
  int restartsAsked() const override { return device_.restarts_; }
  const std::set<DrawnText>& drawnTexts() const override {
    // A lasting empty set gives the returned reference something to refer to when there are no
    // fonts.
    static const std::set<DrawnText> none;
    return fonts_ ? fonts_->drawn() : none;
  }

 private:
  // Members are built in the order declared here, and later ones use earlier ones: ownsUserDir_
  // decides userDir_, which prefs_ and data_ take, and device_ takes the size. Keep that order
  // when adding fields.
  int width_, height_;
  bool ownsUserDir_;
  std::string userDir_;
  FilePreferences prefs_;
  FileDataFolder data_;
  FileResources resources_;
  // Stands before clock_, which keeps a reference to it and so is destroyed first.
  RecordingAudio audio_;
  SteppedClock clock_;
  ScriptQueue input_;
  HeadlessDevice device_;
  MemoryClipboard clipboard_;
  LocalAdSdk ads_;
  std::unique_ptr<OffscreenPictures> pictures_;
  std::unique_ptr<RecordingFonts> fonts_;  // borrows pictures_->fonts(): never outlives it
  Platform platform_;
};

}  // namespace

// A backend is returned even when the off-screen surface could not be made, so check
// platform().renderer before drawing.
std::unique_ptr<HeadlessBackend> makeHeadlessBackend(const BackendConfig& config) {
  return std::make_unique<Headless>(config);
}

}  // namespace plat
