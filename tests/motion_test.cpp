// Tile curves, the joined motion path with its booster indices, the curve baker, and the shipped
// catalogue's curves and templates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/scenes/StartupReadAhead.h"
#include "core/model/CoreManager.h"
#include "core/model/Tile.h"
#include "core/rules/TileCatalogueFlags.h"
#include "engine/Camera.h"
#include "engine/Physics.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "motion/AcceleroPath.h"
#include "motion/MotionPath.h"
#include "motion/SplineBaker.h"
#include "motion/SplineDataHolder.h"
#include "motion/TileCatalogue.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

using eng::GameObject;
using eng::Vec3;

namespace {

constexpr float kEps = 1e-5f;

void expectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The baker's two simple shapes, written out here so the tests do not lean on the baker.
SplinePoints line(int n) {
  SplinePoints p;
  for (int i = 0; i < n; ++i) p.push_back({0.5f, float(i) / float(n - 1), 0});
  return p;
}
SplinePoints cap(int n) {
  SplinePoints p;
  for (int i = 0; i < n; ++i) p.push_back({0.5f, (float(i) / float(n)) * 0.5f, 0});
  return p;
}
SplinePoints turned(SplinePoints pts, float degrees) {
  SplineDataHolder h;
  h.push(pts);
  h.degrees = degrees;
  h.translate();
  return *h.SplineData;
}

class MotionTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::unique_ptr<eng::World> world;
  GameObject* board = nullptr;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    CoreManager::Instance = nullptr;
    world = std::make_unique<eng::World>(fakes.platform);
    // Away from the origin, so a mix-up of world and board positions shows.
    board = eng::createObject("Board");
    board->setWorldPosition({3, -2, 0});
  }
  void TearDown() override { world.reset(); }

  SplineDataHolder* tile(int x, int y, const SplinePoints& curve, bool reverse = false, bool booster = false) {
    // Appended piece by piece: the one-expression concatenation trips GCC 12's -Wrestrict at -O3.
    std::string name = "T";
    name += std::to_string(x);
    name += '_';
    name += std::to_string(y);
    GameObject* o = eng::createObject(name, board);
    o->setLocalPosition({float(x), float(y), 0});
    o->addComponentConfigured<Tile>([&](Tile& t) { t.isAccelero = booster; });
    return o->addComponentConfigured<SplineDataHolder>([&](SplineDataHolder& h) {
      h.push(curve);
      h.reverse = reverse;
    });
  }
};

// ---------- SplineDataHolder ----------

TEST(SplineDataHolderTest, OnePointCurveIsItsOwnReverse) {
  SplineDataHolder h;
  h.push({{0.2f, 0.7f, 0}});
  EXPECT_EQ(h.getFirstDataPoint(), h.getLastDataPoint());
  EXPECT_EQ(h.getSize(), 1);
  for (bool reverse : {false, true}) {
    h.reverse = reverse;
    EXPECT_EQ(*h.getReverseData(), *h.SplineData);
    EXPECT_EQ(*h.getNormalData(), *h.SplineData);
    EXPECT_EQ(*h.getForcedReverseData(), *h.SplineData);
  }
}

TEST(SplineDataHolderTest, NormalDataIsTheHoldersOwnArrayAndReverseFlipsWhichIsCopied) {
  SplineDataHolder h;
  SplinePoints mine{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  h.push(mine);
  mine[0] = {9, 9, 9};  // the holder kept a copy
  EXPECT_EQ(h.getFirstDataPoint(), (Vec3{0, 0, 0}));

  const SplinePoints reversed{{2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(h.getNormalData().get(), h.SplineData.get());
  EXPECT_EQ(h.getForcedNormalData().get(), h.SplineData.get());
  EXPECT_NE(h.getReverseData().get(), h.SplineData.get());
  EXPECT_EQ(*h.getReverseData(), reversed);

  h.reverse = true;
  EXPECT_EQ(h.getReverseData().get(), h.SplineData.get());
  EXPECT_EQ(*h.getNormalData(), reversed);
  EXPECT_EQ(h.getForcedNormalData().get(), h.SplineData.get());
  EXPECT_EQ(*h.getForcedReverseData(), reversed);
  // First and last come from the stored order whatever reverse says.
  EXPECT_EQ(h.getFirstDataPoint(), (Vec3{0, 0, 0}));
  EXPECT_EQ(h.getLastDataPoint(), (Vec3{2, 0, 0}));
}

TEST(SplineDataHolderTest, TranslateTurnsAboutThePivotAndAccumulates) {
  const SplinePoints straight{{0.5f, 0, 0}, {0.5f, 1, 0}, {0.8f, 0.3f, 0.25f}};
  EXPECT_EQ(turned(straight, 0), straight);

  const SplinePoints half = turned(straight, 180);
  expectNear(half[0], {0.5f, 1, 0});
  expectNear(half[1], {0.5f, 0, 0});
  expectNear(half[2], {0.2f, 0.7f, 0.25f});

  const SplinePoints quarter = turned(straight, 90);
  expectNear(quarter[0], {1, 0.5f, 0});
  expectNear(quarter[1], {0, 0.5f, 0});

  SplineDataHolder twice;
  twice.push(straight);
  twice.degrees = 90;
  twice.translate();
  twice.translate();
  for (std::size_t i = 0; i < straight.size(); ++i) expectNear((*twice.SplineData)[i], half[i]);
}

TEST_F(MotionTest, CopiesOfATemplateOwnTheirCurve) {
  GameObject* tmpl = eng::createTemplate("Curve");
  auto* original = tmpl->addComponent<SplineDataHolder>();
  original->push(line(3));
  GameObject* copy = eng::instantiate(*tmpl, Vec3{}, nullptr);
  auto* h = copy->getComponent<SplineDataHolder>();
  h->degrees = 90;
  h->translate();
  expectNear(original->getFirstDataPoint(), {0.5f, 0, 0});
  expectNear(h->getFirstDataPoint(), {1, 0.5f, 0});
}

// ---------- MotionPath and AcceleroPath ----------

TEST_F(MotionTest, StartCapAboveFinishCapJoinsAtTheSharedEdge) {
  auto* start = tile(0, 1, cap(90), /*reverse=*/true);
  auto* finish = tile(0, 0, turned(cap(90), 180));  // opens upward
  MotionPath path;
  path.GenerateData({start, finish});

  ASSERT_EQ(path.GetSize(), 180);
  EXPECT_EQ(path.lastWrite, 180);
  EXPECT_EQ(path.lastObject, &finish->gameObject());
  // Board frame: the start cell's centre is (0, 1); the ball starts just below it.
  expectNear(path.GetData(0), {0, 1 - 0.5f / 90, 0});
  expectNear(path.GetData(89), {0, 0.5f, 0});
  expectNear(path.GetData(90), {0, 0.5f, 0});
  expectNear(path.GetData(179), {0, 0.5f / 90, 0}, 1e-4f);
  for (int k = 1; k < 180; ++k) EXPECT_LT(eng::distance(path.GetData(k - 1), path.GetData(k)), 0.01f) << k;
}

TEST_F(MotionTest, BoosterQueueHoldsEachBoosterStretchStartInPipeOrder) {
  // Start, straight, booster, finish down one column.
  auto* s = tile(0, 3, cap(90), true);
  auto* a = tile(0, 2, line(150));
  auto* b = tile(0, 1, line(150), false, /*booster=*/true);
  auto* f = tile(0, 0, turned(cap(90), 180));
  AcceleroPath queue;
  MotionPath path;
  path.GenerateData({s, a, b, f}, queue);
  ASSERT_EQ(queue.targetFrames.size(), 1u);
  EXPECT_EQ(queue.GetCurrent(), 90 + 150);
  EXPECT_EQ(path.GetSize(), 90 + 150 + 150 + 90);

  // Boosters second and fourth.
  AcceleroPath two;
  MotionPath longer;
  auto* s2 = tile(2, 4, cap(90), true);
  auto* b1 = tile(2, 3, line(150), false, true);
  auto* m = tile(2, 2, line(150));
  auto* b2 = tile(2, 1, line(150), false, true);
  auto* f2 = tile(2, 0, turned(cap(90), 180));
  longer.GenerateData({s2, b1, m, b2, f2}, two);
  EXPECT_EQ(two.GetCurrent(), 90);
  EXPECT_EQ(two.GetCurrent(), 90);  // reading does not consume
  two.Advance();
  EXPECT_EQ(two.GetCurrent(), 90 + 150 + 150);
  two.Advance();
  EXPECT_EQ(two.GetCurrent(), -1);
  two.Advance();
  EXPECT_EQ(two.GetCurrent(), -1);
  EXPECT_TRUE(two.targetFrames.empty());

  // The form without a queue reads the same curves.
  MotionPath plain;
  plain.GenerateData({s2, b1, m, b2, f2});
  EXPECT_EQ(plain.PathData, longer.PathData);
}

TEST_F(MotionTest, EquidistantEndsKeepTheNormalOrder) {
  // The start's exit is the top edge of its cell; the horizontal line above has both ends equally
  // far from it.
  auto* start = tile(0, 0, turned(cap(90), 180), true);  // opens upward, exit (0.5, 1)
  SplinePoints horizontal;
  for (int i = 0; i < 150; ++i) horizontal.push_back({float(i) / 149.0f, 0.5f, 0});
  auto* across = tile(0, 1, horizontal);
  MotionPath path;
  path.GenerateData({start, across});
  ASSERT_EQ(path.GetSize(), 240);
  expectNear(path.GetData(90), {-0.5f, 1, 0});
  expectNear(path.GetData(239), {0.5f, 1, 0});
}

TEST_F(MotionTest, ReverseOnAMiddleTileRunsItBackwardButTheNextTileFollowsTheRule) {
  auto* start = tile(0, 2, cap(90), true);                 // exits downward
  auto* middle = tile(0, 1, line(150), /*reverse=*/true);  // stored bottom -> top
  auto* next = tile(1, 1, line(150));                      // beside it, only its ends matter here
  MotionPath path;
  path.GenerateData({start, middle, next});
  ASSERT_EQ(path.GetSize(), 390);
  // The rule picks the stored top end (nearer the start), so getReverseData() is appended, which
  // with reverse set is the stored order: the ball runs the middle tile from its bottom.
  expectNear(path.GetData(90), {0, 0.5f, 0});
  expectNear(path.GetData(239), {0, 1.5f, 0});
  // The next reference is the rule's own choice, the stored first point (bottom edge), not where
  // the ball left: so the next tile starts at its bottom end.
  expectNear(path.GetData(240), {1, 0.5f, 0});
  expectNear(path.GetData(389), {1, 1.5f, 0});
}

// ---------- SplineBaker ----------

TEST_F(MotionTest, SimulateBuildsThreeSectionsWithoutBaking) {
  GameObject* o = eng::createObject("Baker");
  auto* baker = o->addComponent<SplineBaker>();
  baker->start = {0.5f, 0, 0};
  baker->A = {0.5f, 0.3f, 0};
  baker->B = {0.5f, 0.5f, 0};
  baker->C = {0.7f, 0.5f, 0};
  baker->end = {1, 0.5f, 0};
  baker->Simulate();
  ASSERT_TRUE(baker->bufferData.has_value());
  const SplinePoints& b = *baker->bufferData;
  ASSERT_EQ(b.size(), 180u);
  expectNear(b[0], baker->start);
  expectNear(b[60], baker->A);
  expectNear(b[120], baker->C);
  expectNear(b[179], baker->C + (baker->end - baker->C) * (59.0f / 60.0f));
  expectNear(b[90], baker->nextStep(0.5f));
  EXPECT_TRUE(baker->sim);
  EXPECT_EQ(o->getComponent<SplineDataHolder>(), nullptr);
}

TEST_F(MotionTest, BakeLineAndBakeCapStoreTheirPointCounts) {
  GameObject* o = eng::createObject("Baker");
  auto* baker = o->addComponent<SplineBaker>();

  baker->Bake();  // no buffer yet: nothing happens
  EXPECT_EQ(o->getComponent<SplineDataHolder>(), nullptr);

  baker->BakeLine();
  auto* h = o->getComponent<SplineDataHolder>();
  ASSERT_NE(h, nullptr);  // added on the first bake
  ASSERT_EQ(h->getSize(), 150);
  for (int i = 0; i < 150; ++i) EXPECT_EQ((*h->SplineData)[std::size_t(i)], (Vec3{0.5f, float(i) / 149.0f, 0}));

  baker->BakeCap();
  ASSERT_EQ(h->getSize(), 90);
  EXPECT_EQ(o->getComponents<SplineDataHolder>().size(), 1u);
  EXPECT_FLOAT_EQ(h->getLastDataPoint().y, 0.5f * 89.0f / 90.0f);
  EXPECT_EQ(h->getFirstDataPoint(), (Vec3{0.5f, 0, 0}));

  baker->precision = 1;  // 2.5 rounds to even: two points, both ends
  baker->BakeLine();
  EXPECT_EQ(*h->SplineData, (SplinePoints{{0.5f, 0, 0}, {0.5f, 1, 0}}));
  // The holder stores a copy: later buffers do not reach it.
  (*baker->bufferData)[0] = {7, 7, 7};
  EXPECT_EQ(h->getFirstDataPoint(), (Vec3{0.5f, 0, 0}));
}

TEST_F(MotionTest, SimulatedMarkerVisitsOnePointPerFrameThenStops) {
  GameObject* marker = eng::createObject("Marker");
  GameObject* o = eng::createObject("Baker");
  auto* baker = o->addComponentConfigured<SplineBaker>([&](SplineBaker& b) {
    b.bakeTarget = marker;
    b.precision = 2;
    b.start = {0, 0, 0};
    b.A = {1, 0, 0};
    b.B = {2, 1, 0};
    b.C = {2, 2, 0};
    b.end = {2, 4, 0};
  });
  baker->Simulate();
  const SplinePoints points = *baker->bufferData;
  ASSERT_EQ(points.size(), 6u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    world->runFrame();
    EXPECT_EQ(marker->worldPosition(), points[i]) << i;
    EXPECT_TRUE(baker->sim);
  }
  world->runFrame();
  EXPECT_FALSE(baker->sim);
  EXPECT_EQ(marker->worldPosition(), points.back());
}

// The curve being built shows as red segments joining neighbouring buffer points, drawn afresh
// in every frame the tool runs, and nothing before there is a buffer.
TEST_F(MotionTest, BufferShowsAsRedSegmentsEveryFrame) {
  GameObject* cam = eng::createObject("Main Camera");
  cam->addComponentConfigured<eng::Camera>([](eng::Camera& c) { c.orthographicSize = 5; });
  const float ppu = float(fakes.renderer.height()) / 10.0f;
  const float cx = float(fakes.renderer.width()) / 2, cy = float(fakes.renderer.height()) / 2;
  auto* baker = eng::createObject("Baker")->addComponentConfigured<SplineBaker>([](SplineBaker& b) {
    b.precision = 2;
    b.start = {0, 0, 0};
    b.A = {1, 0, 0};
    b.B = {2, 1, 0};
    b.C = {2, 2, 0};
    b.end = {2, 4, 0};
  });
  fakes.renderer.lines.clear();
  world->runFrame();
  EXPECT_TRUE(fakes.renderer.lines.empty()) << "lines drawn without a buffer";

  baker->Simulate();
  const SplinePoints points = *baker->bufferData;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    fakes.renderer.lines.clear();
    fakes.renderer.lineColours.clear();
    world->runFrame();
    ASSERT_EQ(fakes.renderer.lines.size(), points.size() - 1);
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      const auto& l = fakes.renderer.lines[k];
      // Screen y runs down from the top edge.
      EXPECT_NEAR(l[0], cx + points[k].x * ppu, 0.01f);
      EXPECT_NEAR(l[1], cy - points[k].y * ppu, 0.01f);
      EXPECT_NEAR(l[2], cx + points[k + 1].x * ppu, 0.01f);
      EXPECT_NEAR(l[3], cy - points[k + 1].y * ppu, 0.01f);
      EXPECT_EQ(fakes.renderer.lineColours[k], (plat::Color8{255, 0, 0, 255}));
    }
  }
}

TEST(SplineBakerTest, NormalizeMapsOntoTheRange) {
  EXPECT_FLOAT_EQ(SplineBaker::Normalize(5.0f, 0.0f, 10.0f), 0.5f);
  EXPECT_FLOAT_EQ(SplineBaker::Normalize(3, 2, 6), 0.25f);
  EXPECT_FLOAT_EQ(SplineBaker::Normalize(3, 2, 6, 4.0f), 1.0f);
  EXPECT_FLOAT_EQ(SplineBaker::Normalize(12.0f, 10.0f, 20.0f, 0.5f), 0.1f);
}

// ---------- the shipped catalogue ----------

std::string shippedCatalogue() {
  std::ifstream in(std::string(PELLWAY_SOURCE_ASSETS) + "/tiles.json");
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The catalogue read on a thread while the window opens is handed only to a scene whose assets
// folder it came from, once, and holds what the file holds.
TEST(TileCatalogueAhead, GoesOnlyToTheFolderItWasReadFromAndOnlyOnce) {
  const std::string shipped = PELLWAY_SOURCE_ASSETS;
  readStartupAhead(shipped, "en-US");
  EXPECT_FALSE(takeTileCatalogueAhead(shipped + "/Sprites").has_value());
  EXPECT_FALSE(takeTileCatalogueAhead(shipped).has_value()) << "the read-ahead was already given up";

  readStartupAhead(shipped, "en-US");
  readStartupAhead(shipped, "en-US");  // a second start replaces the first without leaking its thread
  const auto ahead = takeTileCatalogueAhead(shipped);
  ASSERT_TRUE(ahead.has_value());
  EXPECT_EQ(*ahead, nlohmann::json::parse(shippedCatalogue()));
  EXPECT_FALSE(takeTileCatalogueAhead(shipped).has_value());

  // A folder without the file: nothing to hand over, so the scene reads (and reports) it itself.
  readStartupAhead(shipped + "/Sprites", "en-US");
  EXPECT_FALSE(takeTileCatalogueAhead(shipped + "/Sprites").has_value());
}

TEST_F(MotionTest, ShippedTemplatesCarryFlagsSpritesAndCurvesFittingTheirOpenings) {
  const std::string text = shippedCatalogue();
  const auto flags = tileCatalogueFromJson(text);
  ASSERT_TRUE(flags.has_value());
  const std::vector<GameObject*> templates = loadTileTemplates(text);
  ASSERT_EQ(templates.size(), flags->flags.size());
  ASSERT_GE(templates.size(), 2u);
  EXPECT_EQ(flags->names[0], "Empty");

  for (std::size_t id = 0; id < templates.size(); ++id) {
    SCOPED_TRACE(flags->names[id]);
    GameObject* t = templates[id];
    EXPECT_TRUE(t->isTemplate());
    EXPECT_EQ(t->name(), flags->names[id]);
    EXPECT_EQ(t->name().find('('), std::string::npos);
    EXPECT_EQ(flags->idOf(t->name()), int(id));  // unique: the first match is itself

    const Tile* tile = t->getComponent<Tile>();
    ASSERT_NE(tile, nullptr);
    const TileFlags& f = flags->flags[id];
    EXPECT_EQ(std::tie(tile->movable, tile->isStart, tile->isFinish, tile->top, tile->left, tile->right, tile->bottom,
                       tile->isAccelero),
              std::tie(f.movable, f.isStart, f.isFinish, f.top, f.left, f.right, f.bottom, f.isAccelero));
    const auto* box = t->getComponent<eng::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size.x, 1);
    EXPECT_EQ(box->size.y, 1);
    ASSERT_NE(t->getComponent<eng::SpriteRenderer>(), nullptr);
    ASSERT_GE(t->childCount(), 1);
    EXPECT_EQ(t->child(0)->name(), "Pipe");
    EXPECT_NE(t->child(0)->getComponent<eng::SpriteRenderer>(), nullptr);
    if (f.isAccelero) {
      ASSERT_EQ(t->childCount(), 2);
      EXPECT_EQ(t->child(1)->name(), "Booster");
    } else {
      EXPECT_EQ(t->childCount(), 1);
    }

    const auto* h = t->getComponent<SplineDataHolder>();
    ASSERT_NE(h, nullptr);
    ASSERT_GE(h->getSize(), 1);
    EXPECT_EQ(h->reverse, f.isStart);

    // Each opening's edge midpoint is one end of the curve; a cap's other end is at the centre.
    std::vector<Vec3> mouths;
    if (f.top) mouths.push_back({0.5f, 1, 0});
    if (f.bottom) mouths.push_back({0.5f, 0, 0});
    if (f.left) mouths.push_back({0, 0.5f, 0});
    if (f.right) mouths.push_back({1, 0.5f, 0});
    const Vec3 first = h->getFirstDataPoint(), last = h->getLastDataPoint();
    // A blank tile's pipe child has no image, which would draw as a plain rectangle: it is hidden.
    EXPECT_EQ(t->child(0)->activeSelf(), !mouths.empty());
    if (mouths.empty()) {
      EXPECT_EQ(h->getSize(), 1);
    } else if (mouths.size() == 1) {
      EXPECT_LT(eng::distance(first, mouths[0]), 1e-4f);
      EXPECT_LT(eng::distance(last, {0.5f, 0.5f, 0}), 0.01f);
    } else {
      ASSERT_EQ(mouths.size(), 2u);
      const bool forward = eng::distance(first, mouths[0]) < 1e-4f && eng::distance(last, mouths[1]) < 1e-4f;
      const bool backward = eng::distance(first, mouths[1]) < 1e-4f && eng::distance(last, mouths[0]) < 1e-4f;
      EXPECT_TRUE(forward || backward);
    }
    // Smooth: no step is long enough to show as a jump, and every point stays in the cell.
    for (int k = 0; k < h->getSize(); ++k) {
      const Vec3 p = (*h->SplineData)[std::size_t(k)];
      EXPECT_TRUE(p.x > -1e-4f && p.x < 1 + 1e-4f && p.y > -1e-4f && p.y < 1 + 1e-4f) << k;
      if (k > 0) {
        EXPECT_LT(eng::distance((*h->SplineData)[std::size_t(k - 1)], p), 0.01f) << k;
      }
    }
  }
}

// The page ships the catalogue with each curve's points as a string of float bits, written by
// the web build's own script: every template made from it is the one the source makes, to the bit.
TEST_F(MotionTest, ThePagesPackedCatalogueMakesTheSameTemplates) {
  const std::string packedPath = ::testing::TempDir() + "tiles-packed.json";
  const std::string command = std::string("python3 ") + PELLWAY_TESTS_DIR + "/../scripts/web/tiles.py " +
                              PELLWAY_SOURCE_ASSETS + "/tiles.json " + packedPath;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(packedPath);
  std::ostringstream packed;
  packed << in.rdbuf();
  ASSERT_LT(packed.str().size(), shippedCatalogue().size());
  ASSERT_EQ(packed.str().find("[0.5"), std::string::npos) << "no point is left as an array";

  const std::vector<GameObject*> source = loadTileTemplates(shippedCatalogue());
  const std::vector<GameObject*> page = loadTileTemplates(packed.str());
  ASSERT_EQ(page.size(), source.size());
  for (std::size_t id = 0; id < source.size(); ++id) {
    SCOPED_TRACE(source[id]->name());
    EXPECT_EQ(page[id]->name(), source[id]->name());
    const auto* a = source[id]->getComponent<SplineDataHolder>();
    const auto* b = page[id]->getComponent<SplineDataHolder>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::tie(b->degrees, b->reverse), std::tie(a->degrees, a->reverse));
    ASSERT_EQ(b->getSize(), a->getSize());
    for (int k = 0; k < a->getSize(); ++k) {
      const Vec3 p = (*a->SplineData)[std::size_t(k)], q = (*b->SplineData)[std::size_t(k)];
      ASSERT_TRUE(p.x == q.x && p.y == q.y && p.z == q.z) << "point " << k;
    }
    const auto* ta = source[id]->getComponent<Tile>();
    const auto* tb = page[id]->getComponent<Tile>();
    EXPECT_EQ(
        std::tie(tb->movable, tb->isStart, tb->isFinish, tb->top, tb->left, tb->right, tb->bottom, tb->isAccelero),
        std::tie(ta->movable, ta->isStart, ta->isFinish, ta->top, ta->left, ta->right, ta->bottom, ta->isAccelero));
  }
}

// A damaged point string leaves that curve at the centre point (with a log line) and every other
// entry as it was.
TEST_F(MotionTest, ADamagedPointStringRestsTheBallAtTheCentre) {
  const char* cases[] = {"3f0000003f000000000000", "3f0000003f00000000000g00", "-f0000003f00000000000000"};
  for (const char* bits : cases) {
    SCOPED_TRACE(bits);
    plat::EngineLog::clear();
    const std::string text = std::string(R"([{"name":"A","curve":{"points":")") + bits +
                             R"("}},{"name":"B","curve":{"points":"3f8000003e80000000000000"}}])";
    const std::vector<GameObject*> t = loadTileTemplates(text);
    ASSERT_EQ(t.size(), 2u);
    const auto* a = t[0]->getComponent<SplineDataHolder>();
    ASSERT_EQ(a->getSize(), 1);
    EXPECT_EQ(a->getFirstDataPoint().x, 0.5f);
    EXPECT_EQ(a->getFirstDataPoint().y, 0.5f);
    const auto* b = t[1]->getComponent<SplineDataHolder>();
    ASSERT_EQ(b->getSize(), 1);
    EXPECT_EQ(b->getFirstDataPoint().x, 1.0f);
    EXPECT_EQ(b->getFirstDataPoint().y, 0.25f);
    ASSERT_FALSE(plat::EngineLog::lines().empty());
    EXPECT_NE(plat::EngineLog::lines().front().find("entry 0"), std::string::npos);
  }
}

TEST_F(MotionTest, ShippedCurvesJoinIntoOneSmoothRunAcrossABoard) {
  const std::vector<GameObject*> templates = loadTileTemplates(shippedCatalogue());
  GameObject* core = eng::createObject("Core");
  core->addComponentConfigured<CoreManager>([&](CoreManager& c) { c.Tiles = templates; });
  const auto flags = tileCatalogueFromJson(shippedCatalogue());
  ASSERT_TRUE(flags.has_value());

  // Start at the top left, down, round to the right through a booster column's neighbour, into
  // the finish: every shape (cap, line, bend, booster) in both turning senses.
  struct Cell {
    int x, y;
    const char* name;
  };
  const Cell pipe[] = {{0, 2, "StartDown"},         {0, 1, "PipeVertical"},  {0, 0, "CornerTopRight"},
                       {1, 0, "PipeHorizontal"},    {2, 0, "BoosterLeftUp"}, {2, 1, "BoosterVertical"},
                       {2, 2, "CornerBottomRight"}, {3, 2, "FinishLeft"}};
  std::vector<SplineDataHolder*> parts;
  for (const Cell& c : pipe) {
    const int id = flags->idOf(c.name);
    ASSERT_GE(id, 0) << c.name;
    GameObject* placed =
        eng::instantiate(*templates[std::size_t(id)], board->worldPosition() + Vec3{float(c.x), float(c.y), 0}, board);
    parts.push_back(placed->getComponent<SplineDataHolder>());
  }
  AcceleroPath boosters;
  MotionPath path;
  path.GenerateData(parts, boosters);

  expectNear(path.GetData(0), {0, 2, 0}, 0.01f);                   // in the start socket
  expectNear(path.GetData(path.GetSize() - 1), {3, 2, 0}, 0.01f);  // in the finish socket
  for (int k = 1; k < path.GetSize(); ++k)
    ASSERT_LT(eng::distance(path.GetData(k - 1), path.GetData(k)), 0.01f) << "jump at " << k;
  // Both boosters announce themselves where their stretch begins: at their entry edges.
  ASSERT_EQ(boosters.targetFrames.size(), 2u);
  expectNear(path.GetData(boosters.GetCurrent()), {1.5f, 0, 0}, 1e-4f);
  boosters.Advance();
  expectNear(path.GetData(boosters.GetCurrent()), {2, 0.5f, 0}, 1e-4f);
}

}  // namespace
