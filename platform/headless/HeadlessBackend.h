// PLATFORM: tests, tools and CI: no window, a stepped clock (fixed frame time), scripted pointer,
// keys and screen size, an off-screen renderer that keeps each frame's draws and rasterises them
// only when a PNG is asked for, an audio device that only records calls (a clip is measured from
// its WAV header, never decoded), preferences in a temporary folder unless one is given.
// LIMITATIONS: nothing is drawn between screenshots, so a frame costs only the game's own work;
// waiting for events returns at once (the clock is stepped, nothing arrives on its own).
// DEPENDENCIES: the pictures alone come from SDL: platform/sdl/SdlPictures.h lends it the window
// backend's renderer and fonts on an off-screen surface (SDL's software rasteriser, SDL2_ttf,
// fontconfig, libpng). Audio, clock, input, device, clipboard and files are its own or platform/'s.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace plat {

// Scripted input (pointer, keys, quit, resize) comes through the ScriptedInput half.
class HeadlessBackend : public Backend, public ScriptedInput {
 public:
  // A finger, as a touch screen reports it; the first finger down also drives the pointer and
  // button 0, as on the window backend. Takes effect at the next poll, in order with the rest.
  virtual void touchDown(long long finger, float x, float y) = 0;
  virtual void touchMove(long long finger, float x, float y) = 0;
  virtual void touchUp(long long finger) = 0;
  virtual void setFrameSeconds(double seconds) = 0;
  virtual void setLocalTicks(long long ticks) = 0;

  virtual const std::vector<AudioCall>& audioCalls() const = 0;
  virtual void clearAudioCalls() = 0;
  virtual bool isPlaying(PlayerId player) const = 0;
  virtual float pitchOf(PlayerId player) const = 0;
  virtual float volumeOf(PlayerId player) const = 0;

  // The last frame drew exactly what the one before it drew (same draws, same screen size).
  virtual bool lastFrameRepeated() const = 0;

  virtual std::vector<std::string> openedUrls() const = 0;
  // Every text put on the clipboard, oldest first.
  virtual std::vector<std::string> clipboardTexts() const = 0;
  // What another program copied: the clipboard's text from now on, until the game copies again.
  virtual void fillClipboard(const std::string& text) = 0;
  // Reads are refused with this reason from now on, as a browser may refuse them; "" lets them be.
  virtual void refuseClipboardReads(const std::string& reason) = 0;
  // Each answer is held back for this many takeText() calls, as a browser's comes frames later.
  virtual void delayClipboardAnswers(int takes) = 0;

  // A phone's cut-out and home bar, in output pixels, as the game sees them from the next frame on.
  virtual void setSafeInsets(SafeInsets insets) = 0;
  // As a page does once its next version has been fetched whole; counts the restarts asked for.
  virtual void announceNewVersion() = 0;
  virtual int restartsAsked() const = 0;
  // Every text run the fonts were asked to draw, with the family pattern it was drawn in.
  struct DrawnText {
    std::string family;
    std::string text;
    bool operator<(const DrawnText& o) const { return family != o.family ? family < o.family : text < o.text; }
  };
  virtual const std::set<DrawnText>& drawnTexts() const = 0;
};

std::unique_ptr<HeadlessBackend> makeHeadlessBackend(const BackendConfig& config);

}  // namespace plat
