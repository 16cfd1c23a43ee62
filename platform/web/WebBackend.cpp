#include "platform/web/WebBackend.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"

namespace plat {
namespace {

// noopener: the game's page must not be reachable from the opened one.
EM_JS(int, web_open_tab, (const char* url), {
  var w = window.open(UTF8ToString(url), '_blank', 'noopener');
  return 1;
});

// The copy of the user folder (editor levels) to IndexedDB runs behind the game; a failed copy is
// logged by the page.
EM_JS(void, web_sync_user_folder, (), {
  if (Module.pellwaySyncUser) Module.pellwaySyncUser();
});

// One save's changed and deleted keys, which the page merges into what IndexedDB holds.
EM_JS(void, web_prefs_saved, (const char* changes), {
  if (Module.pellwayPrefsSaved) Module.pellwayPrefsSaved(UTF8ToString(changes));
});

EM_JS(char*, web_language, (), {
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  var n = lengthBytesUTF8(lang) + 1;
  var p = _malloc(n);
  stringToUTF8(lang, p, n);
  return p;
});

// CSS pixels from the shell, read once per frame: the layout asks for them once per element.
EM_JS(void, web_safe_insets, (float* out), {
  var v = (typeof pellwayShell !== 'undefined' && pellwayShell.insets) ? pellwayShell.insets() : [0, 0, 0, 0];
  for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = v[i] || 0;
});

EM_JS(int, web_new_version_waiting, (), {
  return (typeof pellwayShell !== 'undefined' && pellwayShell.newVersion) ? 1 : 0;
});

EM_JS(void, web_restart_into_new_version, (), {
  if (typeof pellwayShell !== 'undefined') pellwayShell.restart();
});

// The browser's clipboard. A write is handed over at once and its refusal only logged, since the
// press that asked for it is what lets it through. A read is a promise the browser may hold while
// it asks the player; its answer waits on the page for the game to take it, and wakes a sleeping
// frame loop. Only the newest read's answer counts. Outcome numbers as ClipboardRead::Outcome.
EM_JS(int, web_clipboard_write, (const char* text), {
  if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
  navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.warn("Clipboard: could not copy: " + e); });
  return 1;
});

EM_JS(void, web_clipboard_read, (), {
  var ask = (Module.pellwayClipboardAsk || 0) + 1;
  Module.pellwayClipboardAsk = ask;
  Module.pellwayClipboardAnswer = null;
  function answer(outcome, text, reason) {
    if (Module.pellwayClipboardAsk !== ask) return;
    Module.pellwayClipboardAnswer = {outcome : outcome, text : text || "", reason : reason || ""};
    if (Module._pellway_wake) Module._pellway_wake();
  }
  if (!navigator.clipboard || !navigator.clipboard.readText) {
    answer(3, "", "this browser lets no page read the clipboard");
    return;
  }
  navigator.clipboard.readText().then(function(t) { answer(t ? 0 : 1, t, ""); },
                                      function(e) { answer(2, "", String((e && e.name) || e)); });
});

// The waiting answer's outcome, or -1 while none waits; the text and reason are taken after it.
EM_JS(int, web_clipboard_outcome, (), {
  var a = Module.pellwayClipboardAnswer;
  return a ? a.outcome : -1;
});

EM_JS(char*, web_clipboard_take_text, (int reason), {
  var a = Module.pellwayClipboardAnswer;
  var s = a ? (reason ? a.reason : a.text) : "";
  if (reason) Module.pellwayClipboardAnswer = null;
  var n = lengthBytesUTF8(s) + 1;
  var p = _malloc(n);
  stringToUTF8(s, p, n);
  return p;
});

std::string takeJsText(int reason) {
  char* raw = web_clipboard_take_text(reason);
  std::string s = raw ? raw : "";
  std::free(raw);
  return s;
}

class WebClipboard : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    const bool handed = web_clipboard_write(text.c_str()) != 0;
    EngineLog::write(std::string("Clipboard: ") + (handed ? "copied " : "this browser has none for ") + text);
    return handed;
  }
  void requestText() override { web_clipboard_read(); }
  std::optional<ClipboardRead> takeText() override {
    const int outcome = web_clipboard_outcome();
    if (outcome < 0) return std::nullopt;
    ClipboardRead read;
    read.outcome = outcome <= 3 ? static_cast<ClipboardRead::Outcome>(outcome) : ClipboardRead::Outcome::Refused;
    // Text first: taking the reason clears the answer.
    read.text = takeJsText(0);
    read.reason = takeJsText(1);
    if (!read.reason.empty()) EngineLog::write("Clipboard: could not read it: " + read.reason);
    return read;
  }
};

// Sound. Where the browser has an audio worklet, the page's own output (web/sound.js and the
// processor in web/sound-worklet.js) asks for the mix in small blocks over its port, so no sound
// work is done on the page's thread beyond mixing; elsewhere SDL's device plays it through a
// ScriptProcessorNode. Either way the page's audio context is suspended while nothing plays, so a
// still screen costs no sound work at all. A worklet that cannot start hands over to SDL's device.
// The sample rate is the context's own, so the browser resamples nothing.
EM_JS(int, web_sound_open, (), {
  return typeof pellwaySound !== 'undefined' ? pellwaySound.open() : 0;
});

EM_JS(void, web_sound_connect, (float* buffer, int blockFrames), {
  pellwaySound.connect(blockFrames, function() {
    Module._pellway_sound_pull(buffer, blockFrames);
    return HEAPF32.slice(buffer >> 2, (buffer >> 2) + blockFrames * 2);
  }, function() { Module._pellway_sound_use_device(); });
});

EM_JS(void, web_sound_sleep, (int asleep), {
  if (typeof pellwaySound !== 'undefined') pellwaySound.sleep(!!asleep);
});

// Frames of one block: 512 is about 11 ms, and the processor keeps a few of them queued.
constexpr int kSoundBlockFrames = 512;
float soundBlock[kSoundBlockFrames * 2];
SdlAudio* pageMixer = nullptr;

SafeInsets insetsNow;

void refreshInsets() {
  float css[4] = {};
  web_safe_insets(css);
  const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
  insetsNow = {css[0] * ratio, css[1] * ratio, css[2] * ratio, css[3] * ratio};
}

LanguageChoice browserLanguage(const std::string& englishName) {
  if (!englishName.empty()) return chooseLanguage(englishName);
  char* raw = web_language();
  std::string tag = raw ? raw : "";
  std::free(raw);
  // "pt-BR" is a BCP 47 tag; the enumeration reads POSIX locales ("pt_BR").
  std::string posix = tag;
  for (char& c : posix)
    if (c == '-') c = '_';
  LanguageChoice choice;
  choice.language = languageFromLocale(posix);
  choice.culture = tag;
  EngineLog::write("Device language from the browser: " + tag);
  return choice;
}

}  // namespace

std::string bundledFontFile(const std::string& dataDir, const std::string& family) {
  const bool bold = family.find(":bold") != std::string::npos;
  const std::string name = family.substr(0, family.find(':'));
  std::string file;
  if (name.rfind("Noto Sans CJK ", 0) == 0 && name.size() > 14) {
    // One subset per language, cut to the characters that language's texts use.
    file = "NotoSansCJK" + name.substr(14) + (bold ? "-Bold.otf" : "-Regular.otf");
  } else if (name == "Noto Sans Arabic") {
    file = bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf";
  } else {
    file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  }
  return dataDir + "/fonts/" + file;
}

std::unique_ptr<Backend> makeWebBackend(const BackendConfig& config) {
  BackendConfig web = config;
  if (web.userDir.empty()) web.userDir = kWebUserFolder;
  if (web.dataDir.empty()) web.dataDir = kWebDataFolder;
  if (web.adDelayMs < 0) web.adDelayMs = 0;
  // A finger is a finger: no mouse events made up from touches, nor touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

  WindowHost host;
  host.openUrl = [](const std::string& url) { return web_open_tab(url.c_str()) != 0; };
  const std::string dataDir = web.dataDir;
  host.findFont = [dataDir](const std::string& family) {
    SdlFonts::FontFile f;
    f.file = bundledFontFile(dataDir, family);
    return f;
  };
  host.afterPrefsFlush = [] {
    web_sync_user_folder();
    return true;
  };
  // The preferences file lives outside the folder the page copies whole: each tab's copy of it is
  // only its own view, and what reaches IndexedDB is each save's changes, merged there.
  host.prefsDir = kWebPrefsFolder;
  host.prefsSaved = [](const std::string& changes) { web_prefs_saved(changes.c_str()); };
  host.language = browserLanguage(config.language);
  const int workletRate = web_sound_open();
  host.audio = workletRate > 0 ? SdlAudio::Output::Pulled : SdlAudio::Output::DeviceHere;
  host.audioMade = [workletRate](SdlAudio* mixer) {
    pageMixer = mixer;
    if (!mixer) return;
    mixer->setSleeper([](bool asleep) { web_sound_sleep(asleep ? 1 : 0); });
    if (workletRate <= 0) return;
    mixer->setPulledRate(workletRate);
    web_sound_connect(soundBlock, kSoundBlockFrames);
  };
  host.gpu = true;
  host.canQuit = false;
  host.safeInsets = [] { return insetsNow; };
  host.newVersionWaiting = [] { return web_new_version_waiting() != 0; };
  host.restartIntoNewVersion = [] { web_restart_into_new_version(); };
  host.clipboard = std::make_shared<WebClipboard>();
  refreshInsets();
  return makeSdlBackend(web, std::move(host));
}

namespace {

// The page starts the game while the pictures are still on their way (the game reads only their
// headers as it starts) and holds its frames until they are in.
EM_JS(int, web_frames_held, (), { return Module.pellwayHeld ? 1 : 0; });

struct LoopState {
  FrameLoop loop;
  double dueAt = 0;  // emscripten_get_now() milliseconds
  bool sleeping = false;
};

void frame(void* arg) {
  auto* s = static_cast<LoopState*>(arg);
  static bool held = true;
  if (held && (held = web_frames_held() != 0)) return;
  const double now = emscripten_get_now();
  if (now < s->dueAt && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    if (!s->sleeping && s->loop.noteSkipped) s->loop.noteSkipped();
    s->sleeping = true;
    return;
  }
  s->sleeping = false;
  refreshInsets();
  if (!s->loop.step()) {
    emscripten_cancel_main_loop();
    if (s->loop.done) s->loop.done();
    delete s;
    return;
  }
  const double wait = s->loop.secondsUntil ? s->loop.secondsUntil() : 0;
  s->dueAt = wait > 0 ? now + wait * 1000 : 0;
}

}  // namespace

}  // namespace plat

// The page's sound output, pulling one block of the mix into the buffer it was given.
extern "C" EMSCRIPTEN_KEEPALIVE void pellway_sound_pull(float* out, int frames) {
  if (plat::pageMixer) plat::pageMixer->pull(out, frames);
  else std::fill(out, out + frames * 2, 0.0f);
}

// The worklet could not start: SDL's device plays instead.
extern "C" EMSCRIPTEN_KEEPALIVE void pellway_sound_use_device() {
  if (plat::pageMixer) plat::pageMixer->openDeviceHere();
}

// For the page's test: the buffers the mixer gave and those that held sound, "mixed sounding".
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_sound_counts() {
  static std::string answer;
  answer = plat::pageMixer ? std::to_string(plat::pageMixer->buffersMixed()) + " " + std::to_string(plat::pageMixer->buffersSounding()) : "";
  return answer.c_str();
}

namespace plat {

void wakeFrameLoop() {
  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
}

void runFrameLoop(FrameLoop loop) {
  auto* s = new LoopState{std::move(loop)};
  // 0 frames per second: the browser's animation frame paces the loop to the display.
  emscripten_set_main_loop_arg(&frame, s, 0, 0);
}

}  // namespace plat
