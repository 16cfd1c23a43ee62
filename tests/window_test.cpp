// The game's window on SDL's dummy video driver: F11 and Alt+Enter toggle full screen and never
// reach the game, and the window opens where the last run left it, unless that place is off
// every screen, the file is damaged, or the run asked for a size of its own.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlWindowPlace.h"

namespace fs = std::filesystem;
using namespace plat;

namespace {

class GameWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineLog::setEcho(false);
    static int n = 0;
    dir = (fs::temp_directory_path() / ("pellway-window-" + std::to_string(::getpid()) + "-" + std::to_string(n++)))
              .string();
    fs::create_directories(dir);
  }
  void TearDown() override {
    backend.reset();
    fs::remove_all(dir);
  }
  void open(bool remember, int width = 300, int height = 500) {
    backend.reset();
    BackendConfig config;
    config.width = width;
    config.height = height;
    config.userDir = dir;
    config.rememberWindow = remember;
    backend = makeSdlBackend(config);
    ASSERT_NE(backend, nullptr);
    window = nullptr;
    for (Uint32 id = 1; id < 256 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
  }
  FrameInput poll() {
    FrameInput in;
    backend->platform().input->poll(in);
    return in;
  }
  void pressKey(SDL_Keycode sym, Uint16 mod) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = sym;
      e.key.keysym.mod = mod;
      e.key.windowID = SDL_GetWindowID(window);
      ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
  }
  bool fullscreen() const { return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0; }
  // Closes the window first: its own place would be written over the text when it closes.
  void writePlace(const std::string& text) {
    backend.reset();
    std::ofstream(dir + "/window.json") << text;
  }

  std::string dir;
  std::unique_ptr<Backend> backend;
  SDL_Window* window = nullptr;
};

TEST_F(GameWindow, F11AndAltEnterToggleFullScreenAndStayOutOfTheGame) {
  open(false);
  poll();
  ASSERT_FALSE(fullscreen());
  struct Case {
    const char* what;
    SDL_Keycode sym;
    Uint16 mod;
  };
  for (const Case& c : {Case{"F11", SDLK_F11, KMOD_NONE}, Case{"Alt+Enter", SDLK_RETURN, KMOD_LALT},
                        Case{"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_RALT}}) {
    SCOPED_TRACE(c.what);
    const bool before = fullscreen();
    pressKey(c.sym, c.mod);
    const FrameInput in = poll();
    EXPECT_NE(fullscreen(), before);
    EXPECT_TRUE(in.keysDown.empty()) << "the game must not see the window's own key";
  }
  // A plain Enter is the game's.
  pressKey(SDLK_RETURN, KMOD_NONE);
  const FrameInput in = poll();
  ASSERT_EQ(in.keysDown.size(), 1u);
  EXPECT_EQ(in.keysDown[0], Key::Enter);
}

TEST_F(GameWindow, OpensWhereTheLastRunLeftIt) {
  open(true);
  SDL_SetWindowSize(window, 420, 700);
  SDL_SetWindowPosition(window, 40, 30);
  poll();
  backend.reset();
  const auto kept = loadWindowPlace(dir);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->width, 420);
  EXPECT_EQ(kept->height, 700);
  EXPECT_FALSE(kept->fullscreen);

  open(true);
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowPosition(window, &x, &y);
  EXPECT_EQ(w, 420);
  EXPECT_EQ(h, 700);
  EXPECT_EQ(x, kept->x);
  EXPECT_EQ(y, kept->y);

  // Left full screen: the next run opens full screen, and leaving it gives the windowed size back.
  SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  poll();
  backend.reset();
  ASSERT_TRUE(loadWindowPlace(dir));
  EXPECT_TRUE(loadWindowPlace(dir)->fullscreen);
  EXPECT_EQ(loadWindowPlace(dir)->width, 420) << "the windowed size, not the screen's";
  open(true);
  EXPECT_TRUE(fullscreen());
}

TEST_F(GameWindow, APlaceTheScreensCannotGiveADamagedFileOrAChosenSizeIsNotUsed) {
  const std::string cases[] = {
      R"({"x": 90000, "y": 90000, "width": 420, "height": 700})",  // a monitor unplugged since
      R"({"x": 10, "y": 10, "width": 40, "height": 700})",         // too small to be real
      R"({"x": "10", "y": 10, "width": 420, "height": 700})",
      "{\"x\": 10, ",
      // Sizes SDL refuses outright, which once kept every start from opening a window.
      R"({"x": 10, "y": 10, "width": 16385, "height": 700})",
      R"({"x": 10, "y": 10, "width": 420, "height": 99999})",
      // Larger than every screen together, and full screen on a display unplugged since.
      R"({"x": 0, "y": 0, "width": 1800, "height": 700})",
      R"({"x": 3000, "y": 10, "width": 420, "height": 700, "fullscreen": true})",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    writePlace(text);
    open(true);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 500);
    EXPECT_FALSE(fullscreen());
    // Replaced while the game runs, so a start killed now does not meet the place again.
    const auto replaced = loadWindowPlace(dir);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->width, 300);
    EXPECT_FALSE(replaced->fullscreen);
  }
  writePlace(R"({"x": 10, "y": 10, "width": 420, "height": 700})");
  open(false);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 300) << "a run that asked for its own size keeps it";
  backend.reset();
  EXPECT_EQ(loadWindowPlace(dir)->width, 420) << "and leaves the kept place alone";
}

}  // namespace
