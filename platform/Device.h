// The device around the game: screen, language, culture, URLs, clipboard, quitting.
#pragma once
#include <optional>
#include <string>

namespace plat {

// Device languages the game can tell apart; Unknown when the locale names none of them.
enum class DeviceLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown,
};

const char* languageEnglishName(DeviceLanguage lang);             // "German", "ChineseSimplified"...
DeviceLanguage languageFromEnglishName(const std::string& name);  // Unknown when none matches
// Maps a POSIX locale ("de_DE.UTF-8", "zh_TW", "C") onto the enumeration.
DeviceLanguage languageFromLocale(const std::string& locale);
// The locale that names the language of messages: LC_ALL, then LC_MESSAGES, then LANG (an empty
// value counts as unset); "C" when none is set.
std::string localeFromEnvironment();
// BCP 47 form of a POSIX locale: "de_DE.UTF-8" -> "de-DE", "zh_Hant_TW" -> "zh-Hant-TW"; "" for C/POSIX.
std::string cultureFromLocale(const std::string& locale);
// The culture assumed when a language is chosen by name rather than by locale ("Turkish" -> "tr-TR").
std::string cultureOfLanguage(DeviceLanguage lang);

// The device language and culture a backend reports: by English name when one is given (an
// unknown name logs one line and counts as Unknown), else from the locale environment.
struct LanguageChoice {
  DeviceLanguage language = DeviceLanguage::Unknown;
  std::string culture;
};
LanguageChoice chooseLanguage(const std::string& englishName);

// What a phone's screen keeps for itself (a cut-out, rounded corners, the home bar), as insets
// from each edge in output pixels. Buttons and the board stay inside; backdrops may run under it.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const SafeInsets&) const = default;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual int screenWidth() const = 0;  // output pixels
  virtual int screenHeight() const = 0;
  virtual float dpi() const = 0;  // 0 when unknown
  virtual DeviceLanguage language() const = 0;
  virtual std::string cultureName() const = 0;  // BCP 47, e.g. "de-DE"
  virtual std::string appName() const = 0;
  // Opens a web page, store page or mailto: link with the desktop's handler. No shell is involved.
  virtual bool openUrl(const std::string& url) = 0;
  virtual void quit() = 0;
  // False where the player leaves by other means (a browser tab is closed, not quit): no Exit button.
  virtual bool canQuit() const { return true; }
  virtual bool quitRequested() const = 0;
  virtual SafeInsets safeInsets() const { return {}; }
  // True once a newer build of the game has arrived and waits for a restart (a page's next
  // version, fetched whole in the background). A desktop install never has one.
  virtual bool newVersionWaiting() const { return false; }
  // Restarts into the waiting version, back on the screen the player was on; nothing when none waits.
  virtual void restartIntoNewVersion() {}
};

// Percent-escapes text for a URL query or mailto: field.
std::string escapeUrl(const std::string& text);

// What a read of the clipboard brought: its text, or why there is none.
struct ClipboardRead {
  enum class Outcome {
    Text,         // text holds what was there
    Empty,        // nothing there, or nothing that is text
    Refused,      // the platform or the player would not hand it over (a browser asks first)
    Unavailable,  // this platform has no clipboard the game can read
  };
  Outcome outcome = Outcome::Empty;
  std::string text;
  std::string reason;  // what the platform said when it refused, for the log
};

// The device's clipboard. Sharing has no system sheet here: the game's own chooser offers copying
// the message, and this is where it goes; a code a friend sent comes back in through it.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's text; false when the device refused it.
  virtual bool setText(const std::string& text) = 0;
  // Starts a read. A desktop answers at once; a browser lets a page read only just after a press
  // and may ask the player first, so its answer comes frames later, or as a refusal. Reading is
  // two calls rather than one with a callback so that nothing is called back into a screen that
  // has gone: whoever asked polls takeText() while it waits. A new request replaces one pending.
  virtual void requestText() = 0;
  // The answer to the last request once it has come, handed out once; nothing before that.
  virtual std::optional<ClipboardRead> takeText() = 0;
};

}  // namespace plat
