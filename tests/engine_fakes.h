// A small in-memory platform for engine tests and benchmarks: it records draws and audio calls,
// steps a fixed clock and plays pointer input set by the test.
#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace fake {

// One recorded renderer call. A clear keeps only its colour, and a fill has texture 0 and angle 0.
// The source rectangle of a texture draw is not kept, so a test cannot check which part of a
// texture was used.
struct DrawCall {
  enum class Kind { Clear, Texture, Fill } kind = Kind::Fill;
  plat::TextureId texture = 0;
  plat::RectF dst;
  float angleDegrees = 0;  // clockwise, as the renderer takes it
  plat::Color8 colour;
};

// Nothing reaches a screen: draws gather in `frame` until present() turns them into `last`. Lines
// go to lists of their own, outside that cycle.
class Renderer : public plat::Renderer {
 public:
  int w = 1080, h = 1920;
  std::vector<DrawCall> frame;  // draws since the last present
  std::vector<DrawCall> last;   // the last presented frame
  // Sizes of the textures not yet destroyed, so what is left here shows what was never given back.
  std::map<plat::TextureId, std::pair<int, int>> textures;
  std::vector<std::string> loaded;
  int presents = 0;

  int width() const override { return w; }
  int height() const override { return h; }
  plat::TextureId createTexture(int tw, int th, const std::uint8_t*) override { return add(tw, th); }
  // Every path succeeds with a 64 by 32 texture, whether or not such a file exists; loading the
  // same path twice records it twice and gives two ids.
  plat::TextureId loadTexture(const std::string& file) override {
    loaded.push_back(file);
    return add(64, 32);
  }
  // For an unknown or destroyed id this returns false and leaves tw and th as they were.
  bool textureSize(plat::TextureId id, int& tw, int& th) const override {
    auto it = textures.find(id);
    if (it == textures.end()) return false;
    tw = it->second.first;
    th = it->second.second;
    return true;
  }
  void destroyTexture(plat::TextureId id) override { textures.erase(id); }
  void clear(plat::Color8 c) override { frame.push_back({DrawCall::Kind::Clear, 0, {}, 0, c}); }
  void drawTexture(plat::TextureId id, const plat::RectF*, const plat::RectF& dst, float angle,
                   plat::Color8 tint) override {
    frame.push_back({DrawCall::Kind::Texture, id, dst, angle, tint});
  }
  void fillRect(const plat::RectF& r, plat::Color8 c) override { frame.push_back({DrawCall::Kind::Fill, 0, r, 0, c}); }
  // present() does not empty this list. A test that wants the lines of one frame clears it
  // together with lineColours, since the two are matched by index.
  std::vector<std::array<float, 4>> lines;  // x1, y1, x2, y2 of every line since cleared
  std::vector<plat::Color8> lineColours;    // the colour of each of those lines
  void drawLine(float x1, float y1, float x2, float y2, plat::Color8 c) override {
    lines.push_back({x1, y1, x2, y2});
    lineColours.push_back(c);
  }
  void setClip(const plat::RectF*) override {}
  void present() override {
    last = std::move(frame);
    // A moved-from vector has no promised contents, so it is emptied explicitly before the next
    // frame records into it.
    frame.clear();
    ++presents;
  }
  bool saveScreenshot(const std::string&) override { return false; }

  plat::TextureId add(int tw, int th) {
    // Ids start at 1 and are not reused after a destroy, which leaves 0 free to mean "no texture",
    // as renderText returns on failure.
    plat::TextureId id = ++next_;
    textures[id] = {tw, th};
    return id;
  }

 private:
  plat::TextureId next_ = 0;
};

// Every character is half the em wide and the line one em high; renders become textures of that size.
class Fonts : public plat::Fonts {
 public:
  explicit Fonts(Renderer& r) : renderer_(r) {}
  std::map<plat::FontId, int> sizeOf;
  std::vector<std::string> rendered;

  plat::FontId openFont(const std::string&, int sizePixels) override {
    // Fonts are never removed, so the count plus one is a fresh id: the first font is 1, the
    // second 2, even for the same file and size.
    plat::FontId id = static_cast<plat::FontId>(sizeOf.size() + 1);
    sizeOf[id] = sizePixels;
    return id;
  }
  std::string findFontFile(const std::string&) override { return "/fonts/fake.ttf"; }
  plat::TextureId renderText(plat::FontId font, const std::string& utf8, plat::Color8, plat::TextDirection dir,
                             const std::string& script, int& tw, int& th) override {
    // Measuring first means an unopened font yields 0 without a record or a texture.
    if (!measureText(font, utf8, dir, script, tw, th)) return 0;
    rendered.push_back(utf8);
    return renderer_.add(tw, th);
  }
  bool measureText(plat::FontId font, const std::string& utf8, plat::TextDirection, const std::string&, int& tw,
                   int& th) override {
    auto it = sizeOf.find(font);
    if (it == sizeOf.end()) return false;
    // The length is in UTF-8 bytes, so a two-byte letter counts twice. Five bytes at size 30 give
    // 5 * 30 / 2 = 75 wide and 30 high; three bytes at 15 give 22, as the division drops the half.
    tw = static_cast<int>(utf8.size()) * it->second / 2;
    th = it->second;
    return true;
  }

 private:
  Renderer& renderer_;
};

class Input : public plat::InputDevice {
 public:
  plat::FrameInput next;

  // `pressed` lasts for one poll, while `held` stays set until release().
  void press(float x, float y) {
    next.pointerX = x;
    next.pointerY = y;
    next.pressed[0] = true;
    next.held[0] = true;
  }
  void move(float x, float y) {
    next.pointerX = x;
    next.pointerY = y;
  }
  // The pointer stays where it was last put. A press and release before the same poll arrive
  // together, with `held` already false.
  void release() {
    next.released[0] = true;
    next.held[0] = false;
  }
  void poll(plat::FrameInput& out) override {
    out = next;
    // One-time events are cleared once handed over, so each is seen in a single frame; the pointer
    // position and held buttons carry on.
    next.pressed = {};
    next.released = {};
    next.keysDown.clear();
    next.keysUp.clear();
    next.quitRequested = false;
    next.wentToBackground = false;
  }
  // Returns at once, so a loop that waits for input does not slow a test.
  void waitForEvents(double) override {}
};

class Clock : public plat::Clock {
 public:
  double step = 1.0 / 60.0;
  std::vector<double> script;  // taken first, then step
  double since = 0;
  // Each call uses up one scripted length. With script {0.25}, the first call gives 0.25 and later
  // ones 1/60.
  double frameSeconds() override {
    double s = step;
    if (!script.empty()) {
      s = script.front();
      script.erase(script.begin());
    }
    // The running total moves only here, so time stands still between frames, however long the
    // test really takes.
    since += s;
    return s;
  }
  double sinceStartSeconds() const override { return since; }
  long long localTicks() const override { return 0; }
};

class Prefs : public plat::Preferences {
 public:
  std::map<std::string, plat::PrefValue> values;
  int flushes = 0;
  // Runs inside flush(), after the count has gone up, so a test can note what else had happened by
  // the time of the write.
  std::function<void()> onFlush;
  bool hasKey(const std::string& k) const override { return values.count(k) > 0; }
  std::int32_t getInt(const std::string& k, std::int32_t d) const override { return get<std::int32_t>(k, d); }
  float getFloat(const std::string& k, float d) const override { return get<float>(k, d); }
  std::string getString(const std::string& k, const std::string& d) const override { return get<std::string>(k, d); }
  void setInt(const std::string& k, std::int32_t v) override { values[k] = v; }
  void setFloat(const std::string& k, float v) override { values[k] = v; }
  void setString(const std::string& k, const std::string& v) override { values[k] = v; }
  void deleteKey(const std::string& k) override { values.erase(k); }
  void deleteAll() override { values.clear(); }
  bool flush() override {
    ++flushes;
    if (onFlush) onFlush();
    return true;
  }
  std::vector<std::pair<std::string, plat::PrefValue>> all() const override { return {values.begin(), values.end()}; }

 private:
  template <class T>
  T get(const std::string& k, const T& d) const {
    auto it = values.find(k);
    if (it == values.end()) return d;
    // A value stored under another type counts as absent: after setFloat, getInt on that key gives
    // the default.
    auto* v = std::get_if<T>(&it->second);
    return v ? *v : d;
  }
};

class Resources : public plat::Resources {
 public:
  std::map<std::string, std::string> texts;
  // Full names with their extension; filePath() looks only here and readText() only in `texts`.
  std::set<std::string> files;  // "Sprites/a.png"
  std::optional<std::string> readText(const std::string& path) const override {
    auto it = texts.find(path);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> filePath(const std::string& path, const std::vector<std::string>& exts) const override {
    // Extensions are tried in the caller's order and the first match wins. With "Sprites/a.png" in
    // `files`, path "Sprites/a" and {".jpg", ".png"} give "/assets/Sprites/a.png".
    for (auto& e : exts)
      if (files.count(path + e)) return "/assets/" + path + e;
    return std::nullopt;
  }
  std::string assetsRoot() const override { return "/assets"; }
};

class Audio : public plat::AudioDevice {
 public:
  std::vector<std::string> calls;
  // A player joins on play() and leaves on stop(); no clip runs out by itself, so a test ends a
  // sound with stop().
  std::set<plat::PlayerId> playing;
  plat::ClipId loadClip(const std::string& file) override {
    calls.push_back("load " + file);
    return ++nextClip_;
  }
  plat::PlayerId createPlayer() override { return ++nextPlayer_; }
  void destroyPlayer(plat::PlayerId p) override { calls.push_back("destroy " + std::to_string(p)); }
  void play(plat::PlayerId p, plat::ClipId c) override {
    calls.push_back("play " + std::to_string(p) + " " + std::to_string(c));
    playing.insert(p);
  }
  void stop(plat::PlayerId p) override {
    calls.push_back("stop " + std::to_string(p));
    playing.erase(p);
  }
  void setPitch(plat::PlayerId p, float v) override {
    // std::to_string writes six decimals, so pitch 1.5 on player 1 reads "pitch 1 1.500000".
    calls.push_back("pitch " + std::to_string(p) + " " + std::to_string(v));
  }
  void setVolume(plat::PlayerId, float) override {}
  void setLoop(plat::PlayerId, bool) override {}
  bool isPlaying(plat::PlayerId p) const override { return playing.count(p) > 0; }

 private:
  plat::ClipId nextClip_ = 0;
  plat::PlayerId nextPlayer_ = 0;
};

// The whole fake platform, wired into one plat::Platform.
// A phone-sized device whose language and culture a test sets; links are kept, not opened.
class Device : public plat::Device {
 public:
  plat::DeviceLanguage lang = plat::DeviceLanguage::English;
  std::string culture = "en-US";
  std::vector<std::string> urls;
  int screenWidth() const override { return 1080; }
  int screenHeight() const override { return 1920; }
  float dpi() const override { return 0; }
  plat::DeviceLanguage language() const override { return lang; }
  std::string cultureName() const override { return culture; }
  std::string appName() const override { return "Pellway Tubes"; }
  // Reports success, so the caller goes on as if the link had opened.
  bool openUrl(const std::string& url) override {
    urls.push_back(url);
    return true;
  }
  void quit() override {}
  bool quitRequested() const override { return false; }
};

struct Platform {
  Renderer renderer;
  // Declared after the renderer because it keeps a reference to it; members are built in the order
  // they are declared.
  Fonts fonts{renderer};
  Input input;
  Clock clock;
  Prefs prefs;
  Resources resources;
  Audio audio;
  plat::Platform platform;

  // The pointers lead into this same object, so it must stay in place and outlive whatever uses
  // `platform`; a copy would still point at the first one's parts.
  Platform() {
    platform.renderer = &renderer;
    platform.fonts = &fonts;
    platform.input = &input;
    platform.clock = &clock;
    platform.prefs = &prefs;
    platform.resources = &resources;
    platform.audio = &audio;
  }
};

}  // namespace fake
