// What the player sees and touches: camera mapping, sprite drawing, the point ray cast, canvas
// layout, buttons and their groups, text layout, the animation player, sounds and resources.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

using namespace eng;
using Kind = fake::DrawCall::Kind;

namespace {

class ViewTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::unique_ptr<World> world;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    world = std::make_unique<World>(fakes.platform);
  }
  void TearDown() override { world.reset(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame();
  }
  Camera* camera(Vec3 at, float size) {
    GameObject* o = createObject("Main Camera");
    o->setLocalPosition(at);
    return o->addComponentConfigured<Camera>([&](Camera& c) { c.orthographicSize = size; });
  }
  SpriteRenderer* sprite(const std::string& name, Vec3 at, Color colour, int order = 0) {
    GameObject* o = createObject(name);
    o->setLocalPosition(at);
    return o->addComponentConfigured<SpriteRenderer>([&](SpriteRenderer& s) {
      s.color = colour;
      s.sortingOrder = order;
    });
  }
  GameObject* canvas(int order = 0) {
    GameObject* o = createObject("Canvas");
    o->addComponentConfigured<Canvas>([&](Canvas& c) { c.sortingOrder = order; });
    return o;
  }
  GameObject* uiBox(const std::string& name, GameObject* parent, Vec2 size, Vec3 offset = {}) {
    GameObject* o = createObject(name, parent);
    o->setLocalPosition(offset);
    o->addComponentConfigured<UiRect>([&](UiRect& r) { r.size = size; });
    return o;
  }
};

TEST_F(ViewTest, CameraMapsScreenPixelsToWorldAndBack) {
  Camera* cam = camera({2, 3, -10}, 5);  // 1080 x 1920 screen: 192 pixels per unit
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 192);
  EXPECT_EQ(cam->screenToWorldPoint({540, 960, 0}), (Vec3{2, 3, 0}));
  EXPECT_EQ(cam->screenToWorldPoint({540, 1920, 0}), (Vec3{2, 8, 0}));  // top edge: orthographicSize above
  EXPECT_EQ(cam->screenToWorldPoint({0, 0, 0}), (Vec3{2 - 540.0f / 192, -2, 0}));
  for (Vec3 p : {Vec3{0, 0}, Vec3{-1.25f, 7.5f}, Vec3{4.4f, -0.3f}}) {
    Vec3 back = cam->screenToWorldPoint(cam->worldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
  }
  cam->gameObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(ViewTest, SpritesDrawBySortingOrderThenCreationWithTurnAndColour) {
  camera({0, 0, 0}, 5);
  Camera::main()->backgroundColor = Color::hex(0x102030);
  sprite("Red", {0, 0, 0}, Color::hex(0xff0000));
  sprite("Green", {1, 0, 0}, Color::hex(0x00ff00));
  sprite("Blue", {0, 1, 0}, Color::hex(0x0000ff), -1);
  SpriteRenderer* turned = sprite("Turned", {0, -1, 0}, Color::white(), 5);
  turned->sprite.texture = fakes.renderer.add(8, 8);
  turned->gameObject().setLocalRotationZ(30);
  sprite("Hidden", {0, 0, 0}, Color::white(), 9)->gameObject().setActive(false);
  createTemplate("Template")->addComponent<SpriteRenderer>();
  frames(1);

  auto& calls = fakes.renderer.last;
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, Kind::Clear);
  EXPECT_EQ(calls[0].colour.r, 0x10);
  EXPECT_EQ(calls[0].colour.b, 0x30);
  // Blue (order -1), then Red and Green in creation order, then the turned sprite on top.
  std::vector<std::uint8_t> fills;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(calls[i].kind, Kind::Fill);
    fills.push_back(calls[i].colour.b ? 'b' : calls[i].colour.r ? 'r' : 'g');
  }
  EXPECT_EQ(fills, (std::vector<std::uint8_t>{'b', 'r', 'g'}));
  // Red sits on the screen centre, one unit = 192 px, in the renderer's top-left frame.
  EXPECT_FLOAT_EQ(calls[2].dst.x, 540 - 96);
  EXPECT_FLOAT_EQ(calls[2].dst.y, 960 - 96);
  EXPECT_FLOAT_EQ(calls[2].dst.w, 192);
  // Blue is one unit up on the world, so higher on screen: a smaller top-left y.
  EXPECT_FLOAT_EQ(calls[1].dst.y, 960 - 96 - 192);
  EXPECT_EQ(calls[4].kind, Kind::Texture);
  EXPECT_FLOAT_EQ(calls[4].angleDegrees, -30);  // counter-clockwise in the world = clockwise -30

  // Orders changed, sprites added and removed after a frame: the next frame sorts afresh.
  SpriteRenderer* green = nullptr;
  for (auto* o : world->sceneObjects())
    if (o->name() == "Green") green = o->getComponent<SpriteRenderer>();
  ASSERT_NE(green, nullptr);
  auto fillOrder = [&] {
    std::string out;
    for (auto& c : calls)
      if (c.kind == Kind::Fill) out += c.colour.g == 128 ? 'y' : c.colour.b ? 'b' : c.colour.r ? 'r' : 'g';
    return out;
  };
  green->sortingOrder = -2;
  frames(1);
  EXPECT_EQ(fillOrder(), "gbr");
  sprite("Grey", {0, 0, 0}, Color{0.5f, 0.5f, 0.5f, 1}, -1);  // joins Blue's order, after it
  destroy(findObject("Red"));
  frames(1);
  EXPECT_EQ(fillOrder(), "gbyr");  // Red is still drawn in the frame that ends it
  frames(1);
  EXPECT_EQ(fillOrder(), "gby");
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3].colour.r, 128);  // 127.5 rounds up
}

TEST_F(ViewTest, DebugLinesShowForTheirRealTimeOverTheWorld) {
  fakes.renderer.lines.clear();
  camera({0, 0, 0}, 5);
  Time::setTimeScale(0);  // real time: a paused game still shows them
  Debug::drawLine({0, 0, 0}, {1, 1, 0}, Color::hex(0xff0000), 0.05f);
  Debug::drawLine({0, 0, 0}, {0, -1, 0}, Color::white());
  frames(1);
  EXPECT_TRUE(world->wantsContinuousFrames());
  ASSERT_EQ(fakes.renderer.lines.size(), 2u);
  // World (1, 1) is 192 px right of and above the centre; the renderer's y runs down.
  EXPECT_EQ(fakes.renderer.lines[0], (std::array<float, 4>{540, 960, 540 + 192, 960 - 192}));
  std::vector<std::size_t> perFrame;
  for (int i = 0; i < 4; ++i) {
    fakes.renderer.lines.clear();
    frames(1);
    perFrame.push_back(fakes.renderer.lines.size());
  }
  // The 0 s line went after its one frame; 0.05 s at 60 Hz is three frames in all.
  EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 1, 0, 0}));
  EXPECT_FALSE(world->wantsContinuousFrames());  // a shown line kept the loop awake until now
}

TEST_F(ViewTest, RaycastPicksTheNewestColliderUnderThePoint) {
  auto box = [&](const std::string& name, Vec3 at, Vec2 size, float turn = 0, float scale = 1) {
    GameObject* o = createObject(name);
    o->setLocalPosition(at);
    o->setLocalRotationZ(turn);
    o->setLocalScale({scale, scale, 1});
    return o->addComponentConfigured<BoxCollider2D>([&](BoxCollider2D& b) { b.size = size; });
  };
  box("Under", {0, 0, 0}, {1, 1});
  BoxCollider2D* over = box("Over", {0.3f, 0, 0}, {1, 1});
  box("Bar", {5, 0, 0}, {2, 0.2f}, 90);
  box("Big", {10, 0, 0}, {1, 1}, 0, 3);
  GameObject* holder = createObject("Holder");
  holder->setLocalPosition({0, 20, 0});
  holder->setLocalRotationZ(90);
  GameObject* inner = createObject("Inner", holder);
  inner->setLocalPosition({2, 0, 0});  // turned with its parent: world (0, 22)
  inner->addComponent<BoxCollider2D>();

  struct Case {
    Vec2 point;
    const char* hit;
  };
  const Case cases[] = {
      {{0.2f, 0}, "Over"},    {{-0.4f, 0}, "Under"}, {{2, 2}, ""},
      {{5, 0.8f}, "Bar"},     {{5.8f, 0}, ""},   // the bar is turned upright
      {{11.4f, 1.4f}, "Big"}, {{11.6f, 0}, ""},  // scaled to 3 x 3
      {{0, 22}, "Inner"},     {{2, 20}, ""},
  };
  for (const Case& c : cases) {
    RaycastHit2D hit = Physics2D::raycast(c.point);
    EXPECT_EQ(hit ? hit.gameObject()->name() : std::string(), c.hit) << c.point.x << "," << c.point.y;
  }
  over->gameObject().setActive(false);
  EXPECT_EQ(Physics2D::raycast({0.2f, 0}).gameObject()->name(), "Under");
  over->gameObject().setActive(true);
  over->setEnabled(false);
  EXPECT_EQ(Physics2D::raycast({0.2f, 0}).gameObject()->name(), "Under");
}

TEST_F(ViewTest, UiRectsFollowAnchorPivotStretchAndParentScale) {
  fakes.renderer.w = 540;  // half the reference screen: one canvas unit = 0.5 px
  fakes.renderer.h = 960;
  GameObject* root = canvas();
  GameObject* corner = uiBox("Corner", root, {100, 50}, {-20, -20});
  auto* r = corner->getComponent<UiRect>();
  r->anchor = {1, 1};
  r->pivot = {1, 1};
  plat::RectF a = r->screenRect();
  EXPECT_FLOAT_EQ(a.x, 540 - 10 - 50);
  EXPECT_FLOAT_EQ(a.y, 960 - 10 - 25);
  EXPECT_FLOAT_EQ(a.w, 50);
  EXPECT_FLOAT_EQ(a.h, 25);

  GameObject* panel = createObject("Panel", root);
  panel->addComponentConfigured<UiRect>([](UiRect& p) {
    p.stretch = true;
    p.inset = 10;
  });
  plat::RectF b = panel->getComponent<UiRect>()->screenRect();
  EXPECT_FLOAT_EQ(b.x, 5);
  EXPECT_FLOAT_EQ(b.w, 530);
  EXPECT_FLOAT_EQ(b.h, 950);

  // A parent scaled by 2 about its centre doubles its children's sizes and offsets.
  panel->setLocalScale({2, 2, 1});
  GameObject* item = uiBox("Item", panel, {40, 40}, {20, 0});
  plat::RectF c = item->getComponent<UiRect>()->screenRect();
  EXPECT_FLOAT_EQ(c.w, 40);
  EXPECT_FLOAT_EQ(c.x, 270 + 20 - 20);
  EXPECT_TRUE(item->getComponent<UiRect>()->containsScreenPoint({280, 480, 0}));
  EXPECT_FALSE(item->getComponent<UiRect>()->containsScreenPoint({250, 480, 0}));
}

struct ClickCase {
  const char* name;
  Vec3 press, release;
  bool interactable = true, groupInteractable = true, groupBlocks = true;
  int clicks;
  bool overUi;
};

class ButtonTest : public ViewTest, public ::testing::WithParamInterface<ClickCase> {};

// The button is 200 x 100 canvas units at the centre of a 1080 x 1920 screen: x 440..640, y 910..1010.
TEST_P(ButtonTest, ClickNeedsPressAndReleaseInsideWhileUsable) {
  const ClickCase& c = GetParam();
  GameObject* root = canvas();
  root->addComponentConfigured<CanvasGroup>([&](CanvasGroup& g) {
    g.interactable = c.groupInteractable;
    g.blocksRaycasts = c.groupBlocks;
  });
  GameObject* b = uiBox("Play", root, {200, 100});
  b->addComponent<UiImage>();
  auto* button = b->addComponentConfigured<UiButton>([&](UiButton& u) { u.interactable = c.interactable; });
  int clicks = 0;
  button->onClick.add(this, 1, [&] { ++clicks; });
  frames(1);

  fakes.input.press(c.press.x, c.press.y);
  frames(1);
  EXPECT_EQ(Input::pointerOverUi(), c.overUi);
  fakes.input.move(c.release.x, c.release.y);
  frames(1);
  fakes.input.release();
  frames(1);
  EXPECT_EQ(Input::pointerOverUi(), c.overUi);  // the release frame still belongs to the press
  frames(1);
  EXPECT_FALSE(Input::pointerOverUi());
  EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonTest,
    ::testing::Values(ClickCase{"inside", {540, 960}, {600, 1000}, true, true, true, 1, true},
                      ClickCase{"releasedOutside", {540, 960}, {700, 960}, true, true, true, 0, true},
                      ClickCase{"pressedOutside", {700, 960}, {540, 960}, true, true, true, 0, false},
                      ClickCase{"notInteractable", {540, 960}, {540, 960}, false, true, true, 0, true},
                      ClickCase{"groupNotInteractable", {540, 960}, {540, 960}, true, false, true, 0, true},
                      ClickCase{"groupLetsPressesThrough", {540, 960}, {540, 960}, true, true, false, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewTest, OverlaysTakePressesAndButtonsTintTheirImage) {
  GameObject* low = canvas(0);
  GameObject* b = uiBox("Play", low, {200, 100});
  auto* img = b->addComponentConfigured<UiImage>([](UiImage& i) { i.color = Color::hex(0x808080); });
  auto* button = b->addComponent<UiButton>();
  button->colors.pressed = Color{0.5f, 0.5f, 0.5f, 1};
  int clicks = 0;
  button->onClick.add(this, 1, [&] { ++clicks; });
  frames(1);

  auto fillOf = [&](const plat::RectF& r) -> const fake::DrawCall* {
    for (auto& d : fakes.renderer.last)
      if (d.kind == Kind::Fill && d.dst.x == r.x && d.dst.w == r.w) return &d;
    return nullptr;
  };
  plat::RectF drawn{440, 1920 - 1010, 200, 100};
  ASSERT_NE(fillOf(drawn), nullptr);
  EXPECT_EQ(fillOf(drawn)->colour.r, 0x80);
  fakes.input.press(540, 960);
  frames(1);
  EXPECT_EQ(fillOf(drawn)->colour.r, 0x40);  // image colour times the pressed tint
  fakes.input.release();
  frames(1);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  frames(1);
  EXPECT_EQ(fillOf(drawn)->colour.a, 128);  // the disabled tint is half transparent
  button->interactable = true;

  // A full-screen blocker on a higher canvas takes the press even where it is invisible.
  GameObject* high = canvas(1);
  GameObject* blocker = createObject("Blocker", high);
  blocker->addComponentConfigured<UiRect>([](UiRect& r) { r.stretch = true; });
  blocker->addComponentConfigured<UiImage>([](UiImage& i) { i.color = Color::clear(); });
  fakes.input.press(540, 960);
  frames(1);
  fakes.input.release();
  frames(1);
  EXPECT_EQ(clicks, 1);
  blocker->getComponent<UiImage>()->raycastTarget = false;
  fakes.input.press(540, 960);
  frames(1);
  fakes.input.release();
  frames(1);
  EXPECT_EQ(clicks, 2);
  (void)img;
}

TEST_F(ViewTest, GroupAlphaMultipliesDownTheTree) {
  GameObject* c = canvas();
  GameObject* outer = uiBox("Outer", c, {1080, 1920});
  auto* outerGroup = outer->addComponentConfigured<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  GameObject* inner = uiBox("Inner", outer, {100, 100});
  inner->addComponentConfigured<CanvasGroup>([](CanvasGroup& g) { g.alpha = 0.5f; });
  GameObject* box = uiBox("Box", inner, {10, 10});
  box->addComponentConfigured<UiImage>([](UiImage& i) { i.color = Color{1, 0, 0, 0.8f}; });
  GameObject* side = uiBox("Side", outer, {20, 20});
  side->addComponentConfigured<UiImage>([](UiImage& i) { i.color = Color{0, 1, 0, 1}; });
  auto alphaOf = [&](int w) {
    for (auto& d : fakes.renderer.last)
      if (d.kind == Kind::Fill && d.dst.w == static_cast<float>(w)) return static_cast<int>(d.colour.a);
    return -1;  // not drawn
  };
  frames(1);
  EXPECT_NEAR(alphaOf(10), 0.8 * 0.25 * 255, 1);
  EXPECT_NEAR(alphaOf(20), 0.5 * 255, 1);
  outerGroup->alpha = 0;
  frames(1);
  EXPECT_LE(alphaOf(10), 0);  // gone or fully transparent
  EXPECT_LE(alphaOf(20), 0);
}

TEST_F(ViewTest, TextShrinksWrapsAndLaysRunsLeftToRight) {
  // The fake font: every byte is half the em wide, a line one em high.
  GameObject* root = canvas();
  auto text = [&](const std::string& name, Vec2 size, auto configure) {
    GameObject* o = uiBox(name, root, size);
    return o->addComponentConfigured<UiText>([&](UiText& t) {
      t.fontSize = 48;
      configure(t);
    });
  };
  text("Fits", Vec2{200, 100}, [](UiText& t) { t.setText("Hello"); });
  text("Shrinks", Vec2{200, 100}, [](UiText& t) { t.setText("Hello wonderful world"); });
  text("Wraps", Vec2{150, 200}, [](UiText& t) {
    t.wrap = true;
    t.shrinkToFit = false;
    t.setText("ab cd ef");
  });
  text("WrapsRtl", Vec2{150, 200}, [](UiText& t) {
    t.wrap = true;
    t.shrinkToFit = false;
    t.setRuns({{"fe dc ba", plat::TextDirection::RightToLeft, "Arab"}});
  });
  text("Runs", Vec2{400, 100}, [](UiText& t) {
    t.align = TextAlign::Left;
    t.setRuns({{"abc", plat::TextDirection::LeftToRight, ""}, {"XYZW", plat::TextDirection::RightToLeft, "Hebr"}});
  });
  frames(1);

  auto& r = fakes.fonts.rendered;
  auto has = [&](const std::string& s) { return std::find(r.begin(), r.end(), s) != r.end(); };
  EXPECT_TRUE(has("Hello"));
  EXPECT_TRUE(has("Hello wonderful world"));
  // Wrapped lines, the right-to-left run filled in reading order and drawn in display order.
  EXPECT_TRUE(has("ab cd"));
  EXPECT_TRUE(has("ef"));
  EXPECT_TRUE(has("dc ba"));
  EXPECT_TRUE(has("fe"));

  // The long label went down to the largest size that fits 200 units: 21 bytes at 19 px = 199
  // (20 px would be 210), and was drawn once at that size.
  std::vector<float> widths;
  for (auto& d : fakes.renderer.last)
    if (d.kind == Kind::Texture) widths.push_back(d.dst.w);
  EXPECT_EQ(std::count(widths.begin(), widths.end(), 199.0f), 1);
  EXPECT_EQ(std::count(widths.begin(), widths.end(), 210.0f), 0);

  // Runs side by side in the order given: "abc" at the left edge (340), then "XYZW" after it.
  std::vector<plat::RectF> runDraws;
  for (auto& d : fakes.renderer.last)
    if (d.kind == Kind::Texture && (d.dst.w == 3 * 24 || d.dst.w == 4 * 24) && d.dst.x >= 340 && d.dst.x < 500)
      runDraws.push_back(d.dst);
  ASSERT_EQ(runDraws.size(), 2u);
  EXPECT_FLOAT_EQ(runDraws[0].x, 340);
  EXPECT_FLOAT_EQ(runDraws[1].x, 340 + 72);

  // Drawing again reuses the textures; a new text renders once.
  std::size_t before = r.size();
  frames(1);
  EXPECT_EQ(r.size(), before);
}

TEST_F(ViewTest, WrappedCjkKeepsKoreanWordsJapanesePhrasesAndClosingPunctuation) {
  // 48 px fake font: a CJK character is 3 bytes, 72 px; a 300-unit rect holds four of them.
  struct Case {
    const char* script;
    const char* text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"Kore", "연결하세요 다시", {"연결하세요", "다시"}},  // broken at the space only
      {"Jpan", "あいうえ、お", {"あい", "うえ、お"}},       // whole phrases; no line starts with the comma
      // A phrase wider than the line opens at its inner breaks rather than shrinking the label.
      {"Jpan", "パイプをつなげよう", {"パイプを", "つなげよ", "う"}},
      {"Hans", "你好世界你好", {"你好世界", "你好"}},  // any two ideographs may part
  };
  GameObject* root = canvas();
  for (const Case& c : cases) {
    fakes.fonts.rendered.clear();
    GameObject* o = uiBox("Label", root, {300, 400});
    o->addComponentConfigured<UiText>([&](UiText& t) {
      t.fontSize = 48;
      t.wrap = true;
      t.shrinkToFit = false;
      t.setRuns({{c.text, plat::TextDirection::LeftToRight, c.script}});
    });
    frames(1);
    EXPECT_EQ(fakes.fonts.rendered, c.lines) << c.script;
    destroyImmediate(o);
  }
}

TEST_F(ViewTest, AnimatorInterpolatesFiresEventsAndLoops) {
  GameObject* o = createObject("Pop");
  GameObject* label = createObject("Label", o);
  label->addComponent<SpriteRenderer>();
  auto controller = std::make_shared<AnimatorController>();
  auto move = std::make_shared<AnimationClip>();
  move->name = "move";
  move->length = 1;
  move->tracks = {{"", AnimProperty::PositionX, {{0, 0}, {1, 10}}},
                  {"Label", AnimProperty::Alpha, {{0, 1}, {0.5f, 0}}}};
  int halfway = 0;
  move->events = {{0.5f, [&](GameObject&) { ++halfway; }}};
  auto spin = std::make_shared<AnimationClip>();
  spin->name = "spin";
  spin->length = 0.25f;
  spin->loop = true;
  int rounds = 0;
  spin->events = {{0, [&](GameObject&) { ++rounds; }}};
  controller->clips = {move, spin};
  auto* anim = o->addComponentConfigured<Animator>([&](Animator& a) { a.controller = controller; });

  frames(15);  // the first clip starts at frame 1 and steps 1/60 s in each frame
  EXPECT_NEAR(o->localPosition().x, 2.5f, 1e-3);
  EXPECT_NEAR(label->getComponent<SpriteRenderer>()->color.a, 0.5f, 1e-3);
  EXPECT_EQ(halfway, 0);
  frames(14);
  EXPECT_EQ(halfway, 0);
  frames(2);
  EXPECT_EQ(halfway, 1);
  frames(40);
  EXPECT_FLOAT_EQ(o->localPosition().x, 10);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(halfway, 1);

  // A looping clip passes its time-0 event once a round; a scaled animator stops with time.
  anim->play("spin");
  frames(50);  // 0.83 s of a 0.25 s loop: the start plus three wraps
  EXPECT_EQ(rounds, 4);
  Time::setTimeScale(0);
  frames(60);
  EXPECT_EQ(rounds, 4);
  anim->unscaledTime = true;
  frames(15);
  EXPECT_EQ(rounds, 5);
}

// A paced animator poses only at its own rate, on the same game-time clip: between poses the
// picture stays as it is and the window is told when the next pose falls due.
TEST_F(ViewTest, APacedAnimatorPosesAtItsOwnRateOnTheSameClip) {
  GameObject* o = createObject("Pulse");
  o->addComponent<SpriteRenderer>();
  auto controller = std::make_shared<AnimatorController>();
  auto grow = std::make_shared<AnimationClip>();
  grow->name = "grow";
  grow->length = 1;
  grow->tracks = {{"", AnimProperty::PositionX, {{0, 0}, {1, 60}}}};
  controller->clips = {grow};
  o->addComponentConfigured<Animator>([&](Animator& a) {
    a.controller = controller;
    a.framesPerSecond = 20;  // a pose every third frame at 60 Hz
  });
  frames(1);  // starts, and takes its first step (1/60 s) at once
  std::vector<float> seen;
  for (int i = 0; i < 9; ++i) {
    frames(1);
    seen.push_back(o->localPosition().x);
  }
  // Poses at frames 4, 7 and 10, each at the clip time of all frames so far: the clip keeps its
  // length in game time.
  const std::vector<float> expected{1, 1, 4, 4, 4, 7, 7, 7, 10};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-3) << "frame " << i + 2;
  frames(1);
  EXPECT_GT(world->secondsUntilNextFrame(), 0.0) << "between poses nothing else moves";
  EXPECT_LE(world->secondsUntilNextFrame(), 1.0 / 20);
}

TEST_F(ViewTest, AudioSourcesOwnTheirPlayersAndCopiesGetTheirOwn) {
  GameObject* tmpl = createTemplate("Sfx");
  tmpl->addComponentConfigured<AudioSource>([](AudioSource& a) {
    a.clip = 3;
    a.pitch = 1.5f;
  });
  GameObject* one = instantiate(*tmpl);
  GameObject* two = instantiate(*tmpl);
  auto* a = one->getComponent<AudioSource>();
  auto* b = two->getComponent<AudioSource>();
  ASSERT_NE(a->player(), 0u);
  EXPECT_NE(a->player(), b->player());
  a->play();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
  one->setActive(false);  // an inactive source falls silent
  EXPECT_FALSE(a->isPlaying());
  auto p = std::to_string(a->player());
  auto& calls = fakes.audio.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "pitch " + p + " 1.500000"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "play " + p + " 3"), calls.end());
  destroyImmediate(one);
  EXPECT_EQ(calls.back(), "destroy " + p);
}

TEST_F(ViewTest, ResourcesAndPrefsGoThroughThePlatform) {
  fakes.resources.files = {"Sprites/tile.png", "Sounds/click.wav"};
  fakes.resources.texts["Levels/easy/Level_easy_1"] = "{}";
  SpriteAsset s = Resources::loadSprite("Sprites/tile");
  EXPECT_TRUE(s.valid());
  EXPECT_EQ(s.pixelWidth, 64);
  EXPECT_EQ(Resources::loadSprite("Sprites/tile"), s);
  EXPECT_EQ(fakes.renderer.loaded, std::vector<std::string>{"/assets/Sprites/tile.png"});
  EXPECT_FALSE(Resources::loadSprite("Sprites/none").valid());
  EXPECT_NE(Resources::loadClip("Sounds/click"), 0u);
  EXPECT_EQ(Resources::loadClip("Sounds/none"), 0u);
  EXPECT_EQ(Resources::loadText("Levels/easy/Level_easy_1"), std::optional<std::string>("{}"));
  EXPECT_EQ(Resources::loadText("Levels/easy/Level_easy_2"), std::nullopt);

  Prefs::setInt("SelectedLevel", 4);
  Prefs::setString("SelectedDifficulty", "hard");
  EXPECT_EQ(Prefs::getInt("SelectedLevel", 1), 4);
  EXPECT_EQ(Prefs::getInt("SelectedDifficulty", 7), 7);  // stored as text
  EXPECT_EQ(Prefs::getString("Missing", "easy"), "easy");
  Prefs::save();
  EXPECT_EQ(fakes.prefs.flushes, 1);
}

}  // namespace
