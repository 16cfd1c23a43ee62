// The page's entry: the same run harness as the desktop's, on the browser backend, stepped once
// per animation frame. main() returns at once; the page's loop keeps the game alive.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PagePlace.h"
#include "app/RunOptions.h"
#include "app/ScriptPlayer.h"
#include "engine/LineBreak.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "localization/CultureDate.h"
#include "localization/TextFormatting.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/web/WebBackend.h"

namespace {

GameSession* session = nullptr;
std::string probeAnswer;
// Screens' worth of pixels the presented frames drew, for the benchmark (a partial redraw counts
// its area only).
double screensDrawn = 0;
long long framesSeen = 0;

void countDrawnPixels() {
  auto* r = dynamic_cast<plat::SdlRenderer*>(session->platform().renderer);
  if (!r || r->framesPresented() == framesSeen) return;
  framesSeen = r->framesPresented();
  const double screen = static_cast<double>(r->width()) * r->height();
  if (screen > 0) screensDrawn += static_cast<double>(r->pixelsLastDrawn()) / screen;
}

std::optional<PagePlace> toldPlace;
bool backPressed = false;

// The arguments as a JSON array; pack names are the game's own, but nothing read
// from the preferences goes into script unescaped.
std::string scriptArray(const std::vector<std::string>& items) {
  std::string out = "[";
  for (const auto& item : items) {
    if (out.size() > 1) out += ',';
    out += '"';
    for (unsigned char c : item) {
      if (c == '"' || c == '\\') out += '\\';
      if (c < 0x20) continue;
      out += static_cast<char>(c);
    }
    out += '"';
  }
  return out + "]";
}

// Named parameters rather than EM_ASM's $0: the page is built with -Wpedantic as errors, and a
// '$' in an identifier is an extension there.
EM_JS(void, web_tell_place, (int backPresses, const char* args), {
  if (typeof pellwayShell !== 'undefined') pellwayShell.setPlace(backPresses, JSON.parse(UTF8ToString(args)));
});

// Tells the shell where the game is once that changed, and after every back press it answered
// (the shell took an entry off for it and wants to know how many to keep).
void tellPlace() {
  std::optional<PagePlace> place = pagePlace(session->world());
  if (!place) return;
  if (!backPressed && toldPlace && *toldPlace == *place) return;
  backPressed = false;
  toldPlace = place;
  const std::string args = scriptArray(place->restartArguments);
  web_tell_place(place->backPresses, args.c_str());
}

// The page counts drawn frames (its loading bar goes at the first; its test measures rates), and
// the benchmark, while it asks, the time each frame's step took on the page's thread.
EM_JS(void, web_frame_done, (double workMs), {
  if (Module.pellwayFrames++ === 0 && Module.pellwayFirstFrame) Module.pellwayFirstFrame();
  if (Module.pellwayFrameWork) Module.pellwayFrameWork.push(workMs);
});

// The shell hands the browser's back and its news to the game through these.
EM_JS(void, web_hand_game_to_shell, (), {
  if (typeof pellwayShell !== 'undefined') pellwayShell.game = {back : Module._pellway_back, wake : Module._pellway_wake};
});

}  // namespace

// The browser's back, as the shell hands it over: one press of the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void pellway_back() {
  if (!session || !session->platform().scripted) return;
  backPressed = true;
  session->platform().scripted->keyPress(plat::Key::Escape);
}

// Something the page learnt while the game slept (a new version waiting): step once to see it.
extern "C" EMSCRIPTEN_KEEPALIVE void pellway_wake() { plat::wakeFrameLoop(); }

// Test probes for the page's browser test, which drives the game with real touches and so must
// know where to put its finger. Both answer in CSS pixels of the canvas (origin upper left) as
// "x y" (the cell also its side), or "" when there is nothing of that name on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_button_at(const char* name) {
  probeAnswer.clear();
  eng::Vec3 c;
  if (session && shownButtonCentre(session->world(), name, c)) {
    const auto& d = *session->platform().device;
    const double scale = emscripten_get_device_pixel_ratio();
    probeAnswer = std::to_string(c.x / scale) + " " + std::to_string((d.screenHeight() - c.y) / scale);
  }
  return probeAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_cell_at(int x, int y) {
  probeAnswer.clear();
  eng::Vec3 c;
  float side = 0;
  if (session && boardCellCentre(static_cast<float>(x), static_cast<float>(y), c, side)) {
    const auto& d = *session->platform().device;
    const double scale = emscripten_get_device_pixel_ratio();
    probeAnswer = std::to_string(c.x / scale) + " " + std::to_string((d.screenHeight() - c.y) / scale) + " " +
                  std::to_string(side / scale);
  }
  return probeAnswer.c_str();
}

// The text of a shown label of that name (reading order, as set), or "" when none is shown: the
// browser test reads what the editor's code panel says after a paste.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_label_text(const char* name) {
  probeAnswer.clear();
  if (!session) return probeAnswer.c_str();
  for (eng::GameObject* o : session->world().sceneObjects()) {
    if (o->name() != name || !o->activeInHierarchy()) continue;
    if (auto* t = o->getComponent<eng::UiText>()) {
      probeAnswer = t->text();
      break;
    }
  }
  return probeAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE double pellway_screens_drawn() { return screensDrawn; }

// The page's line breaks and letter cases come from the browser too; the browser test checks them
// through the game's own calls. Pieces are joined by "|"; mode 1 asks for every break.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_line_pieces_probe(const char* text, int everyBreak) {
  probeAnswer.clear();
  const auto mode = everyBreak ? eng::LineBreakMode::Characters : eng::LineBreakMode::Phrases;
  for (const std::string& piece : eng::lineBreakPieces(text, "", mode)) probeAnswer += (probeAnswer.empty() ? "" : "|") + piece;
  return probeAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_case_probe(const char* text, int format, const char* culture) {
  probeAnswer = Localization::FormatText(text, static_cast<Localization::TextFormatting>(format), culture);
  return probeAnswer.c_str();
}

// The page's dates come from the browser's Intl, and a stored date must read back as the same
// moment: the browser test writes one through the game's own formatter in each culture and reads
// it back. "" when it does not come back (or does not read as a date); else the text written.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pellway_date_round_trip(double localMillis, const char* culture) {
  const auto ms = static_cast<long long>(localMillis);
  const std::string text = Localization::FormatGeneralDate(ms, culture);
  const auto back = Localization::TryParseGeneralDate(text, culture);
  probeAnswer = back && *back == ms && !Localization::TryParseGeneralDate(text + "0", culture) ? text : "";
  return probeAnswer.c_str();
}

// The page's loader calls this each time a pack it fetched after the menu is written to the data
// folder: the sounds held as silence until now are read again.
extern "C" EMSCRIPTEN_KEEPALIVE void pellway_files_arrived() {
  if (session && session->platform().audio) session->platform().audio->reloadChangedClips();
}

// What the game has not saved yet goes to the store now: the page calls it as it is hidden or
// left, when a phone may end it without another frame.
extern "C" EMSCRIPTEN_KEEPALIVE void pellway_flush_prefs() {
  if (session && session->platform().prefs) {
    session->platform().prefs->flush();
    session->platform().prefs->waitForSaves();
  }
}

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  std::string error;
  auto options = parsePageCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "pellway-tubes: %s\n", error.c_str());
    return 2;
  }
  int exitCode = 0;
  std::unique_ptr<GameSession> opened = GameSession::open(*options, exitCode, plat::makeWebBackend);
  if (!opened) return exitCode;
  session = opened.release();
  EM_ASM({ if (Module.pellwayStarted) Module.pellwayStarted(); });
  web_hand_game_to_shell();
  plat::runFrameLoop(plat::FrameLoop{
      [] {
        const double began = emscripten_get_now();
        const bool more = session->step();
        countDrawnPixels();
        tellPlace();
        web_frame_done(emscripten_get_now() - began);
        return more;
      },
      [] { return session->secondsUntilNextStep(); },
      [] { session->world().noteOutsideWait(); },
      [] {
        session->finish();
        delete session;
        session = nullptr;
      },
  });
  return 0;
}
