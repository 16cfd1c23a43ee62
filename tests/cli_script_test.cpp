// The command line and input scripts: parsing (tables of good and bad lines), and the script
// player in a small real scene, where a drag-cell must land on the board's cells and a click on
// the named button's centre, through the same input path a player's pointer takes.
#include <algorithm>
#include <chrono>
#include <tuple>

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/InputScript.h"
#include "app/RunOptions.h"
#include "app/ScriptPlayer.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/StartupTimings.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

using Reader = std::optional<RunOptions> (*)(const std::vector<std::string>&, std::string&);

// The desktop's reader and the page's (which reads by hand, without the usage text) must take and
// refuse the same command lines: every table below runs through both.
class CommandLineReaders : public ::testing::TestWithParam<Reader> {
 protected:
  std::optional<RunOptions> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "pellway-tubes");
    return GetParam()(args, error);
  }
};

INSTANTIATE_TEST_SUITE_P(BothReaders, CommandLineReaders, ::testing::Values(&parseCommandLine, &parsePageCommandLine),
                         [](const auto& info) { return info.index == 0 ? "Desktop" : "Page"; });

TEST_P(CommandLineReaders, ParsesEveryOption) {
  std::string error;
  auto o = parse({"--headless",
                  "--screen",
                  "720x1280",
                  "--dpi",
                  "326",
                  "--frames",
                  "90",
                  "--data",
                  "/d",
                  "--user-dir",
                  "/u",
                  "--start-scene",
                  "level_select",
                  "--pref",
                  "SelectedLevel=4",
                  "--pref",
                  "Name=a=b",
                  "--input",
                  "s.txt",
                  "--report",
                  "r.json",
                  "--lang",
                  "Japanese",
                  "--screenshot-at",
                  "30:a.png",
                  "--timings",
                  "--ad-delay",
                  "250",
                  "--solver-slices",
                  "--open-level",
                  "ABC"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->width, 720);
  EXPECT_EQ(o->height, 1280);
  EXPECT_EQ(o->dpi, 326.0f);
  EXPECT_EQ(o->frames, 90);
  EXPECT_EQ(o->dataDir, "/d");
  EXPECT_EQ(o->userDir, "/u");
  EXPECT_EQ(o->startScene, "level_select");
  ASSERT_EQ(o->prefs.size(), 2u);
  EXPECT_EQ(o->prefs[1], (std::pair<std::string, std::string>{"Name", "a=b"})) << "only the first = splits";
  EXPECT_EQ(o->inputFile, "s.txt");
  EXPECT_EQ(o->reportFile, "r.json");
  EXPECT_EQ(o->language, "Japanese");
  ASSERT_EQ(o->screenshotsAt.size(), 1u);
  EXPECT_EQ(o->screenshotsAt[0].first, 30);
  EXPECT_TRUE(o->timings);
  EXPECT_EQ(o->adDelayMs, 250);
  EXPECT_TRUE(o->solverSlices);
  EXPECT_EQ(o->openLevel, "ABC");
  // A clicked link arrives from the desktop entry as the one bare argument.
  auto link = parse({"pellway://level#201V1VV09"}, error);
  ASSERT_TRUE(link) << error;
  EXPECT_EQ(link->openLevel, "pellway://level#201V1VV09");

  auto none = parse({}, error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->headless);
  EXPECT_EQ(none->frames, -1);
  EXPECT_FALSE(none->timings);
  EXPECT_FALSE(none->solverSlices);
  EXPECT_EQ(none->adDelayMs, -1) << "the backend's own latency";
}

// A real start-up with --timings: the steps come in the order they happen, and the log closes
// with the first frame that shows the player something: not the bare start-up frame, nor the
// start screen's first frame, which the opaque fade still covers whole.
TEST(Timings, LogTheStepsUpToTheFirstFrameWithContent) {
  plat::EngineLog::setEcho(false);
  const std::string dir = ::testing::TempDir() + "timings_user";
  RunOptions options;
  options.headless = true;
  options.frames = 5;
  options.timings = true;
  options.userDir = dir;
  ASSERT_EQ(runGame(options), 0);
  std::vector<std::string> names;
  double last = -1;
  for (const auto& step : plat::StartupTimings::steps()) {
    EXPECT_GE(step.ms, last) << step.name;
    last = step.ms;
    names.push_back(step.name);
  }
  const std::vector<std::string> tail{"scene \"startup\" built",        "first scene loaded",
                                      "frame 1 presented (one colour)", "scene \"start\" built",
                                      "frame 2 presented (one colour)", "frame 3 presented"};
  ASSERT_GE(names.size(), tail.size());
  EXPECT_EQ(std::vector<std::string>(names.end() - static_cast<long>(tail.size()), names.end()), tail);
  EXPECT_EQ(names.front(), "timing started");
}

TEST_P(CommandLineReaders, RejectsMistakes) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "ten"},
      {"--frames", "-1"},
      {"--screen", "1080"},
      {"--screen", "0x100"},
      {"--screen", "10x10x10"},
      {"--dpi", "many"},
      {"--pref", "novalue"},
      {"--pref", "=3"},
      {"--bogus"},
      {"--input"},
      {"--screenshot-at", "x.png"},
      {"--screenshot-at", "0:x.png"},
      {"--ad-delay", "-5"},
      {"--ad-delay", "soon"},
      {"--ad-delay", "60001"},
      {"--open-level"},
      {"pellway://level"},
      {"pellway://other#AB"},
      {"pellway://level#A B"},
  };
  for (const auto& args : bad) {
    std::string error;
    EXPECT_FALSE(parse(args, error)) << args[0] << (args.size() > 1 ? " " + args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}

// Forms the page's reader has to treat as the desktop's does: values after '=', numbers at the
// edges of their ranges, an option given twice, a second bare argument.
TEST_P(CommandLineReaders, TakesTheSameFormsAsEachOther) {
  struct Case {
    std::vector<std::string> args;
    bool taken;
  };
  const Case cases[] = {
      {{"--screen=720x1280", "--pref=Name=a=b", "--frames=0"}, true},
      {{"--dpi", "1.5", "--ad-delay", "0", "--ad-delay=60000"}, false},
      {{"--dpi", "0", "--ad-delay", "60000", "--safe-area", "0,0,4096,4096"}, true},
      {{"--frames", "5", "--frames", "6"}, false},
      {{"pellway://level#AB", "pellway://level#CD"}, false},
      {{"stray"}, false},
      {{"--dpi", "nan"}, false},
      {{"--dpi", "inf"}, false},
      {{"--dpi", "-1"}, false},
      {{"--frames", "1.5"}, false},
      {{"--safe-area", "1,2,3"}, false},
      {{"--safe-area", "1,2,3,4097"}, false},
      {{"--screen", "16385x10"}, false},
      {{"--headless", "--timings", "--solver-slices", "--pref", "A=", "--screenshot-at", "1:a", "--screenshot-at",
        "2:b"},
       true},
  };
  for (const Case& c : cases) {
    std::string error;
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    const auto o = parse(c.args, error);
    EXPECT_EQ(o.has_value(), c.taken) << line << error;
    if (!c.taken) {
      EXPECT_FALSE(error.empty()) << line;
    }
  }
  std::string error;
  const auto o = parse({"--screen=720x1280", "--pref=Name=a=b", "--safe-area", "1,2,3,4", "--dpi", "2.5",
                        "--screenshot-at", "7:x:y.png"},
                       error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(std::tie(o->width, o->height), std::make_tuple(720, 1280));
  EXPECT_EQ(o->prefs, (std::vector<std::pair<std::string, std::string>>{{"Name", "a=b"}}));
  EXPECT_EQ(std::make_tuple(o->safeLeft, o->safeTop, o->safeRight, o->safeBottom), std::make_tuple(1.f, 2.f, 3.f, 4.f));
  EXPECT_EQ(o->dpi, 2.5f);
  EXPECT_EQ(o->screenshotsAt, (std::vector<std::pair<long long, std::string>>{{7, "x:y.png"}}));
}

TEST(CommandLine, PrefValuesAreIntegersOnlyWhenWhollyOne) {
  struct Case {
    const char* text;
    bool integer;
    int value;
  };
  const Case cases[] = {
      {"42", true, 42},         {"-7", true, -7},  {"0", true, 0},    {"2147483647", true, 2147483647},
      {"2147483648", false, 0}, {"4.5", false, 0}, {"", false, 0},    {"12abc", false, 0},
      {" 3", false, 0},         {"+3", false, 0},  {"easy", false, 0}};
  for (const auto& c : cases) {
    int v = 0;
    EXPECT_EQ(prefValueIsInteger(c.text, v), c.integer) << '"' << c.text << '"';
    if (c.integer) {
      EXPECT_EQ(v, c.value);
    }
  }
}

TEST(InputScriptParse, ReadsEveryCommandAndSkipsComments) {
  std::string error;
  auto s = parseInputScript(
      "# a comment\n"
      "wait 3\n"
      "\n"
      "press 10 20.5   # trailing comment\n"
      "move 11 21\r\n"
      "release\n"
      "drag-cell 2 3 left\n"
      "click Next Button\n"
      "wait-for EditorSave 5\n"
      "key Escape\n"
      "key Ctrl+Shift+Tab\n"
      "pad LeftShoulder\n"
      "wheel -2.5\n"
      "screenshot out/shot#1.png\n"
      "resize 720 480\n"
      "quit\n",
      error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->size(), 14u);
  using K = ScriptCommand::Kind;
  std::vector<K> kinds;
  for (const auto& c : *s) kinds.push_back(c.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Wait, K::Press, K::Move, K::Release, K::DragCell, K::Click, K::WaitFor, K::Key,
                                   K::Key, K::Pad, K::Wheel, K::Screenshot, K::Resize, K::Quit}));
  EXPECT_EQ((*s)[0].frames, 3);
  EXPECT_EQ((*s)[1].y, 20.5f);
  EXPECT_EQ((*s)[1].line, 4);
  EXPECT_EQ((*s)[4].direction, ScriptCommand::Direction::Left);
  EXPECT_EQ((*s)[5].text, "Next Button");
  EXPECT_EQ((*s)[6].text, "EditorSave");
  EXPECT_EQ((*s)[6].frames, 5);
  EXPECT_EQ((*s)[7].key, plat::Key::Escape);
  EXPECT_EQ((*s)[7].modifiers, 0u);
  EXPECT_EQ((*s)[8].key, plat::Key::Tab);
  EXPECT_EQ((*s)[8].modifiers, plat::kModCtrl | plat::kModShift);
  EXPECT_EQ((*s)[9].pad, plat::PadButton::LeftShoulder);
  EXPECT_EQ(plat::keyForPad((*s)[9].pad), plat::Key::Z) << "the left shoulder undoes";
  EXPECT_EQ((*s)[10].y, -2.5f);
  EXPECT_EQ((*s)[11].text, "out/shot#1.png");
  EXPECT_EQ((*s)[12].x, 720);
  EXPECT_EQ((*s)[12].y, 480);
}

TEST(InputScriptParse, NamesTheLineOfTheFirstMistake) {
  const std::vector<std::string> bad = {"wait",
                                        "wait -2",
                                        "wait 1.5",
                                        "press 1",
                                        "press a b",
                                        "release now",
                                        "drag-cell 1 1 sideways",
                                        "drag-cell 1.5 1 up",
                                        "click",
                                        "key",
                                        "key Hyper",
                                        "key Ctrl+",
                                        "key Meta+Z",
                                        "pad",
                                        "pad Trigger",
                                        "wheel",
                                        "wheel up",
                                        "wheel 1 2",
                                        "screenshot",
                                        "resize 720",
                                        "resize 0 480",
                                        "resize 720 4.5",
                                        "wait-for",
                                        "wait-for A 0",
                                        "wait-for A 1.5",
                                        "wait-for A 2 3",
                                        "jump 3",
                                        "quit now"};
  for (const auto& line : bad) {
    std::string error;
    EXPECT_FALSE(parseInputScript("wait 1\n" + line + "\n", error)) << line;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << line << " -> " << error;
  }
}

TEST(InputScriptParse, EveryKindOfBlankIsABlank) {
  // A line of only a vertical tab or form feed was kept by the trim and then split into no words.
  for (const std::string blank : {"\v", "\f", " \v\f\t ", "\fwait 2\v", "wait\v2"}) {
    std::string error;
    const auto s = parseInputScript("wait 1\n" + blank + "\n", error);
    ASSERT_TRUE(s) << error;
    // The samples holding "wait" must yield a second command, even where a vertical tab is the
    // separator between word and number; the purely blank ones must leave just the first wait.
    const bool holdsWait = blank.find("wait") != std::string::npos;
    ASSERT_EQ(s->size(), holdsWait ? 2u : 1u);
    if (holdsWait) {
      EXPECT_EQ(s->back().frames, 2);
    }
  }
}

// Records what the game saw of the pointer in each frame.
struct PointerSample {
  float x, y;
  // down and up mark the single frame in which the button changes; held stays true through the
  // frames of the drag in between.
  bool down, held, up;
};
// Global because the scene builder is a plain function with no fixture to reach.
std::vector<PointerSample> gSamples;
int gClicks = 0;

class PointerRecorder : public eng::Cloneable<PointerRecorder> {
 protected:
  void update() override {
    const auto p = eng::Input::mousePosition();
    gSamples.push_back(
        {p.x, p.y, eng::Input::getMouseButtonDown(0), eng::Input::getMouseButton(0), eng::Input::getMouseButtonUp(0)});
  }
};

// The anchor is a fraction of the canvas and becomes the button's centre: {0.5, 0.9} on 540 x 960
// is pixel (270, 864). The buttons share one counter, so gClicks tells how many clicks landed but
// not on which button.
eng::GameObject* makeButton(eng::GameObject* canvas, const std::string& name, eng::Vec2 anchor) {
  auto* o = eng::createObject(name, canvas);
  o->addComponentConfigured<eng::UiRect>([&](eng::UiRect& r) {
    r.anchor = anchor;
    r.size = {200, 100};
  });
  o->addComponent<eng::UiImage>();
  auto* b = o->addComponent<eng::UiButton>();
  b->onClick.add(o, 1, [] { ++gClicks; });
  return o;
}

// Slides its button down from above the screen into place over 30 frames, as a menu's buttons
// come in.
class SlideIn : public eng::Cloneable<SlideIn> {
 protected:
  void update() override {
    if (step_ > kFrames) return;
    auto* r = gameObject().getComponent<eng::UiRect>();
    r->anchor.y = 1.2f - 0.6f * static_cast<float>(step_++) / kFrames;
  }

 private:
  static constexpr int kFrames = 30;
  int step_ = 0;
};

// A 540 x 960 screen, a camera of half-height 5 (96 pixels per world unit) at the origin, a board
// frame whose cell (0, 0) sits at world (-2, -2), three buttons near the top, and below them
// buttons a click must refuse: under a cover, above the screen, two of one name.
void buildTestScene() {
  auto* cam = eng::createObject("Main Camera");
  cam->addComponentConfigured<eng::Camera>([](eng::Camera& c) { c.orthographicSize = 5; });
  auto* holder = eng::createObject("TilesHolder");
  holder->setLocalPosition({-2, -2, 0});
  eng::createObject("Recorder")->addComponent<PointerRecorder>();
  auto* canvas = eng::createObject("Canvas");
  canvas->addComponent<eng::Canvas>();
  makeButton(canvas, "Play", {0.5f, 0.9f});
  makeButton(canvas, "Hidden", {0.2f, 0.9f})->setActive(false);
  makeButton(canvas, "Off", {0.8f, 0.9f})->getComponent<eng::UiButton>()->interactable = false;
  makeButton(canvas, "Covered", {0.2f, 0.75f});
  auto* cover = eng::createObject("Cover", canvas);
  cover->addComponentConfigured<eng::UiRect>([](eng::UiRect& r) {
    r.anchor = {0.2f, 0.75f};
    r.size = {300, 200};
  });
  cover->addComponent<eng::UiImage>();
  makeButton(canvas, "Above", {0.5f, 1.2f});
  makeButton(canvas, "Twin", {0.5f, 0.75f});
  makeButton(canvas, "Twin", {0.8f, 0.75f});
  makeButton(canvas, "Slider", {0.8f, 1.2f})->addComponent<SlideIn>();
}

class ScriptInScene : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    gSamples.clear();
    gClicks = 0;
    backend = plat::makeHeadlessBackend(plat::BackendConfig{});
    world = std::make_unique<eng::World>(backend->platform());
    world->registerScene("test", 0, buildTestScene);
    world->loadSceneNow("test");
  }
  void TearDown() override {
    // The world was built on the backend's platform, so it has to go first.
    world.reset();
    backend.reset();
  }
  // Plays the script the way the run harness does; returns the frames run.
  int play(const std::string& text, ScriptPlayer*& out) {
    std::string error;
    auto commands = parseInputScript(text, error);
    EXPECT_TRUE(commands) << error;
    player = std::make_unique<ScriptPlayer>(std::move(*commands), *backend, *world);
    out = player.get();
    int frames = 0;
    // The player acts before the frame, so the frame already sees its input. Asking finished()
    // after that call means that a last command needing no frame, such as a failed one, adds none
    // to the count.
    while (player->beforeFrame() && !player->finished()) {
      world->runFrame();
      ++frames;
    }
    return frames;
  }
  std::unique_ptr<plat::HeadlessBackend> backend;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<ScriptPlayer> player;
};

TEST_F(ScriptInScene, DragCellPressesOnTheCellCentreAndMovesOneCellOverSixFrames) {
  ScriptPlayer* p = nullptr;
  // Each drag takes ten frames: the press in frame 0, six moves in frames 1 to 6, two frames held
  // at the target and the release in frame 9. The second drag therefore starts at sample 10.
  ASSERT_EQ(play("drag-cell 1 2 right\ndrag-cell 3 0 up\n", p), 20);
  EXPECT_FALSE(p->failed());
  ASSERT_EQ(gSamples.size(), 20u);
  // Cell (1, 2) is world (-1, 0): 96 px left of the screen centre (270, 480).
  EXPECT_TRUE(gSamples[0].down);
  EXPECT_FLOAT_EQ(gSamples[0].x, 174);
  EXPECT_FLOAT_EQ(gSamples[0].y, 480);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_TRUE(gSamples[k].held) << k;
    EXPECT_FALSE(gSamples[k].down) << k;
    // One cell is 96 pixels, so each of the six steps is 16: at k = 3 the pointer is at 174 + 48 =
    // 222, and at k = 6 it reaches 270, the centre of the next cell.
    EXPECT_NEAR(gSamples[k].x, 174 + 16 * k, 1e-3) << k;
    EXPECT_FLOAT_EQ(gSamples[k].y, 480) << k;
  }
  EXPECT_TRUE(gSamples[8].held);
  EXPECT_FLOAT_EQ(gSamples[8].x, 270);
  EXPECT_TRUE(gSamples[9].up);
  EXPECT_FALSE(gSamples[9].held);
  // Cell (3, 0) is world (1, -2); up moves toward larger y (origin at the lower left).
  EXPECT_TRUE(gSamples[10].down);
  // One unit right of the centre is 270 + 96 = 366, two units below it is 480 - 192 = 288. Six
  // moves later, in sample 16, y is 288 + 96 = 384.
  EXPECT_FLOAT_EQ(gSamples[10].x, 366);
  EXPECT_FLOAT_EQ(gSamples[10].y, 288);
  EXPECT_NEAR(gSamples[16].y, 384, 1e-3);
  EXPECT_TRUE(gSamples[19].up);
}

TEST_F(ScriptInScene, ClickPressesTheShownButtonAndReleasesNextFrame) {
  ScriptPlayer* p = nullptr;
  // Three frames: the press, the release and the one waited.
  ASSERT_EQ(play("click Play\nwait 1\n", p), 3);
  EXPECT_FALSE(p->failed());
  EXPECT_EQ(gClicks, 1);
  // The button's centre: x half the screen, y 90 % up.
  EXPECT_TRUE(gSamples[0].down);
  EXPECT_FLOAT_EQ(gSamples[0].x, 270);
  EXPECT_FLOAT_EQ(gSamples[0].y, 864);
  EXPECT_TRUE(gSamples[1].up);
}

// A click presses only the one button of its name a player could press: shown, usable, on the
// screen and topmost under its centre. Anything else fails with the reason, pressing nothing.
TEST_F(ScriptInScene, ClickRefusesAButtonOutOfReachOrNotTheOnlyOneOfItsName) {
  const struct {
    const char* name;
    const char* reason;
  } refused[] = {
      {"Hidden", "no shown, usable button named \"Hidden\""},
      {"Off", "no shown, usable button named \"Off\""},
      {"Nowhere", "no shown, usable button named \"Nowhere\""},
      {"Covered", "the button named \"Covered\" is out of reach"},
      {"Above", "the button named \"Above\" is out of reach"},
      {"Twin", "2 buttons named \"Twin\" are within reach"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    plat::EngineLog::clear();
    gClicks = 0;
    gSamples.clear();
    ScriptPlayer* p = nullptr;
    EXPECT_EQ(play(std::string("click ") + r.name + "\nwait 1\n", p), 1) << "the script goes on after a failed click";
    EXPECT_TRUE(p->failed());
    EXPECT_EQ(gClicks, 0);
    ASSERT_FALSE(gSamples.empty());
    EXPECT_FALSE(gSamples.back().down) << "nothing was pressed";
    std::string logged;
    for (const auto& l : plat::EngineLog::lines())
      if (l.rfind("Input script line 1: click: ", 0) == 0) logged = l;
    EXPECT_NE(logged.find(r.reason), std::string::npos) << logged;
  }
}

// wait-for returns once the button stands where it lands, so the click after it presses the
// button's final centre; a wait that returned while it was within reach but still sliding would
// press short of it.
TEST_F(ScriptInScene, WaitForReturnsOnceTheButtonHasLanded) {
  ScriptPlayer* p = nullptr;
  play("wait-for Slider 5\nclick Slider\n", p);
  EXPECT_FALSE(p->failed());
  EXPECT_EQ(gClicks, 1);
  const auto press = std::find_if(gSamples.begin(), gSamples.end(), [](const PointerSample& s) { return s.down; });
  ASSERT_NE(press, gSamples.end());
  EXPECT_GE(press - gSamples.begin(), 30) << "pressed before the slide ended";
  EXPECT_FLOAT_EQ(press->x, 432);
  EXPECT_FLOAT_EQ(press->y, 576) << "the landed centre: 60 % up the screen";
}

// Background work finishes in real time while headless frames race ahead: wait-for idles frame by
// frame until the button can be pressed, however many frames that takes, and gives up on the clock.
TEST_F(ScriptInScene, WaitForIdlesUntilTheButtonIsUsableAndGivesUpOnTheClock) {
  auto* off = eng::findObject("Off")->getComponent<eng::UiButton>();
  const auto start = std::chrono::steady_clock::now();
  int frames = 0;
  std::string error;
  auto commands = parseInputScript("wait-for Off 20\nclick Off\nwait-for Hidden 1\n", error);
  ASSERT_TRUE(commands) << error;
  player = std::make_unique<ScriptPlayer>(std::move(*commands), *backend, *world);
  while (player->beforeFrame() && !player->finished()) {
    // The button turns usable after 0.2 s of real time, as a proof on another thread would let it.
    if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200)) off->interactable = true;
    world->runFrame();
    ++frames;
  }
  EXPECT_EQ(gClicks, 1) << "the click after the wait lands on the now usable button";
  EXPECT_GT(frames, 2);
  EXPECT_TRUE(player->failed()) << "Hidden never shows, so its wait fails";
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
  bool logged = false;
  for (const auto& l : plat::EngineLog::lines())
    logged = logged || l.find("Input script line 3: wait-for: no shown, usable button named \"Hidden\" after 1 s") !=
                           std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(ScriptInScene, DragWithoutBoardFails) {
  // Removed at once, so the board is already gone when the first command looks for it.
  eng::destroyImmediate(eng::findObject("TilesHolder"));
  ScriptPlayer* p = nullptr;
  EXPECT_EQ(play("drag-cell 0 0 up\n", p), 0);
  EXPECT_TRUE(p->failed());
}

TEST_F(ScriptInScene, QuitStopsAndWaitCountsFrames) {
  ScriptPlayer* p = nullptr;
  // Five frames of waiting and one for the key make six. Quit ends the run without a frame of its
  // own and counts as used, which leaves just the final wait.
  EXPECT_EQ(play("wait 5\nkey Escape\nquit\nwait 100\n", p), 6);
  EXPECT_EQ(p->commandsLeft(), 1u);
}

}  // namespace
