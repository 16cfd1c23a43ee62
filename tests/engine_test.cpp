// The component runtime's subtle semantics: lifecycle order, deferred creation and destruction,
// copies, scene changes with run-long managers, clocks of timed sequences, and the event list.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <set>
#include <thread>

#include "engine/Coroutine.h"
#include "engine/Event.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

using namespace eng;
namespace {

std::vector<std::string>* gLog = nullptr;

// Writes every engine call it receives as "name:call".
class Recorder : public Cloneable<Recorder> {
 public:
  std::string label = "?";
  int value = 0;
  std::function<void(Recorder&)> onUpdate;

 protected:
  void note(const char* call) { gLog->push_back(label + ":" + call); }
  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override {
    note("update");
    if (auto fn = onUpdate) fn(*this);  // a copy: the callback may clear itself
  }
  void lateUpdate() override { note("lateUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
};

class EngineTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::unique_ptr<World> world;
  std::vector<std::string> log;

  void SetUp() override {
    gLog = &log;
    plat::EngineLog::setEcho(false);
    plat::EngineLog::clear();
    world = std::make_unique<World>(fakes.platform);
  }
  void TearDown() override {
    world.reset();
    gLog = nullptr;
  }

  Recorder* recorder(GameObject* o, const std::string& label) {
    return o->addComponentConfigured<Recorder>([&](Recorder& r) { r.label = label; });
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame();
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(EngineTest, LifecycleRunsInTheDocumentedOrder) {
  GameObject* a = createObject("A");
  Recorder* ra = recorder(a, "a");
  EXPECT_EQ(take(), (Calls{"a:awake", "a:onEnable"}));

  frames(1);
  EXPECT_EQ(take(), (Calls{"a:start", "a:update", "a:lateUpdate"}));
  frames(1);
  EXPECT_EQ(take(), (Calls{"a:update", "a:lateUpdate"}));

  a->setActive(false);
  frames(1);
  a->setActive(true);
  ra->setEnabled(false);
  ra->setEnabled(true);
  EXPECT_EQ(take(), (Calls{"a:onDisable", "a:onEnable", "a:onDisable", "a:onEnable"}));

  // An object made inactive before its component arrives wakes only when first activated.
  GameObject* b = createObject("B");
  b->setActive(false);
  recorder(b, "b");
  frames(1);
  EXPECT_EQ(take(), (Calls{"a:update", "a:lateUpdate"}));
  b->setActive(true);
  frames(1);
  EXPECT_EQ(take(),
            (Calls{"b:awake", "b:onEnable", "b:start", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));

  // A disabled component waits with its start() until it is enabled.
  GameObject* c = createObject("C");
  auto* rc = c->addComponentConfigured<Recorder>([](Recorder& r) {
    r.label = "c";
    r.setEnabled(false);
  });
  frames(1);
  EXPECT_EQ(take(), (Calls{"c:awake", "a:update", "b:update", "a:lateUpdate", "b:lateUpdate"}));
  rc->setEnabled(true);
  frames(1);
  EXPECT_EQ(take(), (Calls{"c:onEnable", "c:start", "a:update", "b:update", "c:update", "a:lateUpdate", "b:lateUpdate",
                           "c:lateUpdate"}));

  // Destroying a parent: onDisable parent first, then onDestroy children first.
  GameObject* child = createObject("Child", b);
  recorder(child, "bc");
  take();
  destroyImmediate(b);
  EXPECT_EQ(take(), (Calls{"b:onDisable", "bc:onDisable", "bc:onDestroy", "b:onDestroy"}));
}

// Every change above an object reaches it: the object's own flag, what the frame loop calls,
// and what a parent's onDestroy sees of its children.
TEST_F(EngineTest, ActiveInHierarchyFollowsEveryChangeAboveIt) {
  // grand > parent > child > leaf, beside an inactive root and a template.
  struct Tree {
    GameObject *grand, *parent, *child, *leaf, *inactiveRoot, *tmpl;
  };
  struct Case {
    const char* what;
    std::function<void(Tree&)> change;
    std::array<bool, 4> expected;  // grand, parent, child, leaf
  };
  const std::vector<Case> cases = {
      {"grandparent deactivated", [](Tree& t) { t.grand->setActive(false); }, {false, false, false, false}},
      {"grandparent deactivated and back",
       [](Tree& t) {
         t.grand->setActive(false);
         t.grand->setActive(true);
       },
       {true, true, true, true}},
      {"parent reactivated under an inactive grandparent",
       [](Tree& t) {
         t.parent->setActive(false);
         t.grand->setActive(false);
         t.parent->setActive(true);
       },
       {false, false, false, false}},
      {"grandparent back while the parent stays off",
       [](Tree& t) {
         t.parent->setActive(false);
         t.grand->setActive(false);
         t.grand->setActive(true);
       },
       {true, false, false, false}},
      {"child moved under an inactive root",
       [](Tree& t) { t.child->setParent(t.inactiveRoot); },
       {true, true, false, false}},
      {"child moved out of an inactive parent to the top",
       [](Tree& t) {
         t.parent->setActive(false);
         t.child->setParent(nullptr);
       },
       {true, false, true, true}},
      {"inactive child moved from an inactive parent to an active one",
       [](Tree& t) {
         t.child->setActive(false);
         t.parent->setActive(false);
         t.child->setParent(t.grand);
       },
       {true, false, false, false}},
      {"child moved under a template that was switched off and on",
       [](Tree& t) {
         t.tmpl->setActive(false);
         t.tmpl->setActive(true);
         t.child->setParent(t.tmpl);
       },
       {true, true, false, false}},
      {"inactive root activated above the moved child",
       [](Tree& t) {
         t.child->setParent(t.inactiveRoot);
         t.inactiveRoot->setActive(true);
       },
       {true, true, true, true}},
      {"grandparent destroyed at once", [](Tree& t) { destroyImmediate(t.grand); }, {false, false, false, false}},
      {"child destroyed at once", [](Tree& t) { destroyImmediate(t.child); }, {true, true, false, false}},
      // destroy() takes effect at the end of the frame; until then the object counts as active.
      {"parent marked for destruction", [](Tree& t) { destroy(t.parent); }, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Tree t{};
    t.grand = createObject("Grand");
    t.parent = createObject("Parent", t.grand);
    t.child = createObject("Child", t.parent);
    t.leaf = createObject("Leaf", t.child);
    t.inactiveRoot = createObject("Off");
    t.inactiveRoot->setActive(false);
    t.tmpl = createTemplate("Template");
    Recorder* leafRecorder = recorder(t.leaf, "leaf");
    // References for the clean-up: what a case destroyed is freed by the frames below.
    const std::vector<Ref<GameObject>> all{t.grand, t.parent, t.child, t.leaf, t.inactiveRoot, t.tmpl};
    frames(1);
    c.change(t);
    const std::array<GameObject*, 4> objects{t.grand, t.parent, t.child, t.leaf};
    for (std::size_t i = 0; i < objects.size(); ++i)
      EXPECT_EQ(objects[i]->activeInHierarchy(), c.expected[i]) << objects[i]->name();
    EXPECT_EQ(leafRecorder->isActiveAndEnabled(), c.expected[3]);
    take();
    const bool leafDestroyed = t.leaf->destroyed();
    frames(1);
    const Calls leafFrame = leafDestroyed || !c.expected[3] ? Calls{} : Calls{"leaf:update", "leaf:lateUpdate"};
    Calls seen = take();
    std::erase_if(seen, [](const std::string& call) { return call == "leaf:onDisable" || call == "leaf:onDestroy"; });
    EXPECT_EQ(seen, leafFrame);
    for (const auto& o : all)
      if (o) destroyImmediate(o.get());
    frames(1);
    take();
  }

  // A parent's onDisable still sees its children active; its onDestroy, which comes after theirs,
  // sees them gone.
  GameObject* parent = createObject("P");
  GameObject* child = createObject("C", parent);
  recorder(child, "c");
  std::vector<bool> childSeen;
  auto* watcher = parent->addComponent<Recorder>();
  watcher->label = "p";
  frames(1);
  take();
  struct Watch : Cloneable<Watch> {
    GameObject* child = nullptr;
    std::vector<bool>* seen = nullptr;
    void onDisable() override { seen->push_back(child->activeInHierarchy()); }
    void onDestroy() override { seen->push_back(child->activeInHierarchy()); }
  };
  parent->addComponentConfigured<Watch>([&](Watch& w) {
    w.child = child;
    w.seen = &childSeen;
  });
  destroyImmediate(parent);
  EXPECT_EQ(childSeen, (std::vector<bool>{true, false}));
  EXPECT_EQ(take(), (Calls{"p:onDisable", "c:onDisable", "c:onDestroy", "p:onDestroy"}));
}

template <int N>
class Marker : public Cloneable<Marker<N>> {};
class SubRecorder : public Cloneable<SubRecorder, Recorder> {};

// getComponent keeps recent answers per object; they must follow components as they arrive and
// survive asking for more types than it keeps.
TEST_F(EngineTest, GetComponentAnswersFollowArrivingComponents) {
  GameObject* o = createObject("O");
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  EXPECT_EQ(o->getComponent<Component>(), nullptr);
  auto* m0 = o->addComponent<Marker<0>>();
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);  // asked again after an unrelated arrival
  auto* sub = o->addComponent<SubRecorder>();
  EXPECT_EQ(o->getComponent<Recorder>(), sub);  // a miss turned into a hit, through the base class
  EXPECT_EQ(o->getComponent<Component>(), m0);  // the first that fits
  auto* plain = o->addComponent<Recorder>();
  EXPECT_EQ(o->getComponent<Recorder>(), sub);  // the earlier one still comes first
  EXPECT_EQ(o->getComponent<SubRecorder>(), sub);
  EXPECT_NE(plain, nullptr);

  auto* m1 = o->addComponent<Marker<1>>();
  auto* m2 = o->addComponent<Marker<2>>();
  auto* m3 = o->addComponent<Marker<3>>();
  // Round after round over more types than are remembered, each asked twice (the second time
  // from what the first remembered): every answer stays right.
  for (int ask = 0; ask < 6; ++ask) {
    SCOPED_TRACE(ask);
    EXPECT_EQ(o->getComponent<Marker<0>>(), m0);
    EXPECT_EQ(o->getComponent<Marker<0>>(), m0);
    EXPECT_EQ(o->getComponent<Marker<1>>(), m1);
    EXPECT_EQ(o->getComponent<Marker<1>>(), m1);
    EXPECT_EQ(o->getComponent<Marker<2>>(), m2);
    EXPECT_EQ(o->getComponent<Marker<2>>(), m2);
    EXPECT_EQ(o->getComponent<Marker<3>>(), m3);
    EXPECT_EQ(o->getComponent<Marker<3>>(), m3);
    EXPECT_EQ(o->getComponent<Marker<4>>(), nullptr);
    EXPECT_EQ(o->getComponent<Marker<5>>(), nullptr);
    EXPECT_EQ(o->getComponent<Recorder>(), sub);
    EXPECT_EQ(o->getComponent<Recorder>(), sub);
    EXPECT_EQ(o->getComponent<const SubRecorder>(), sub);
    EXPECT_EQ(o->getComponent<const SubRecorder>(), sub);
  }
  auto* m5 = o->addComponent<Marker<5>>();
  EXPECT_EQ(o->getComponent<Marker<5>>(), m5);
  EXPECT_EQ(o->getComponent<Marker<4>>(), nullptr);

  // A copy answers with its own components.
  GameObject* copy = instantiate(*o);
  EXPECT_NE(copy->getComponent<Marker<5>>(), nullptr);
  EXPECT_NE(copy->getComponent<Marker<5>>(), m5);
  EXPECT_EQ(&copy->getComponent<Recorder>()->gameObject(), copy);
}

TEST_F(EngineTest, ObjectsCreatedDuringAFrameStartNextFrame) {
  GameObject* spawner = createObject("Spawner");
  Recorder* rs = recorder(spawner, "s");
  rs->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    recorder(createObject("Spawned"), "n");
  };
  take();
  frames(1);
  EXPECT_EQ(take(), (Calls{"s:start", "s:update", "n:awake", "n:onEnable", "s:lateUpdate"}));
  frames(1);
  EXPECT_EQ(take(), (Calls{"n:start", "s:update", "n:update", "s:lateUpdate", "n:lateUpdate"}));
}

TEST_F(EngineTest, SceneStartComesAfterEveryAwakeOfTheScene) {
  world->registerScene("level", 0, [&] {
    recorder(createObject("First"), "first");
    recorder(createObject("Second"), "second");
  });
  world->loadSceneNow("level");
  EXPECT_EQ(take(), (Calls{"first:awake", "first:onEnable", "second:awake", "second:onEnable"}));
  frames(1);
  EXPECT_EQ(take(), (Calls{"first:start", "second:start", "first:update", "second:update", "first:lateUpdate",
                           "second:lateUpdate"}));
}

TEST_F(EngineTest, DestroyWaitsForTheEndOfTheFrameAndImmediateDoesNot) {
  GameObject* doomed = createObject("Doomed");
  Recorder* rd = recorder(doomed, "d");
  GameObject* killer = createObject("Killer");
  Recorder* rk = recorder(killer, "k");
  Ref<GameObject> doomedRef = doomed;
  Ref<Recorder> recorderRef = rd;
  bool seenDuringFrame = false;
  frames(1);
  take();
  rk->onUpdate = [&](Recorder& self) {
    self.onUpdate = nullptr;
    destroy(doomed);
    seenDuringFrame = doomedRef.get() != nullptr && doomed->destroyed();
  };
  frames(1);
  EXPECT_TRUE(seenDuringFrame);
  // Marked objects get no further per-frame calls; their end comes after lateUpdate.
  EXPECT_EQ(take(), (Calls{"d:update", "k:update", "k:lateUpdate", "d:onDisable", "d:onDestroy"}));
  EXPECT_FALSE(doomedRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(findObject("Doomed"), nullptr);

  GameObject* now = createObject("Now");
  Ref<GameObject> nowRef = now;
  destroyImmediate(now);
  EXPECT_FALSE(nowRef);
  EXPECT_EQ(now->name(), "Now");  // memory stays until the end of a frame
  EXPECT_EQ(findObject("Now"), nullptr);
}

TEST_F(EngineTest, InstantiateCopiesTheTreeAndNamesTheCopy) {
  GameObject* tmpl = createTemplate("Tile");
  tmpl->setTag("Tile");
  recorder(tmpl, "tmpl")->value = 7;
  GameObject* pipe = createObject("Pipe", tmpl);
  pipe->setLocalPosition({0.5f, 0, 0});
  recorder(pipe, "pipe");
  frames(2);
  EXPECT_TRUE(take().empty());  // templates never run
  EXPECT_FALSE(tmpl->activeInHierarchy());
  EXPECT_TRUE(pipe->isTemplate());

  GameObject* board = createObject("Board");
  board->setLocalPosition({10, 0, 0});
  board->setLocalScale({2, 2, 1});
  GameObject* copy = instantiate(*tmpl, Vec3{12, 4, 0}, board);
  EXPECT_EQ(copy->name(), "Tile(Clone)");
  EXPECT_EQ(copy->tag(), "Tile");
  EXPECT_FALSE(copy->isTemplate());
  EXPECT_EQ(copy->parent(), board);
  EXPECT_EQ(copy->worldPosition(), (Vec3{12, 4, 0}));
  EXPECT_EQ(copy->localPosition(), (Vec3{1, 2, 0}));
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copy->child(0)->name(), "Pipe");
  auto* copied = copy->getComponent<Recorder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, tmpl->getComponent<Recorder>());
  EXPECT_EQ(copied->value, 7);
  // The copy wakes after the whole tree is in place.
  EXPECT_EQ(take(), (Calls{"tmpl:awake", "tmpl:onEnable", "pipe:awake", "pipe:onEnable"}));
  frames(1);
  EXPECT_EQ(take(),
            (Calls{"tmpl:start", "pipe:start", "tmpl:update", "pipe:update", "tmpl:lateUpdate", "pipe:lateUpdate"}));
  EXPECT_EQ(findObjectsWithTag("Tile"), std::vector<GameObject*>{copy});

  // A copy of a copy is named after what was copied.
  EXPECT_EQ(instantiate(*copy)->name(), "Tile(Clone)(Clone)");
}

// A run-long manager as the game writes them: the first becomes the instance, a duplicate
// destroys its own object.
class Manager : public Cloneable<Manager> {
 public:
  static inline Manager* instance = nullptr;
  static inline int duplicatesRemoved = 0;

 protected:
  void awake() override {
    if (instance && instance != this) {
      ++duplicatesRemoved;
      destroy(&gameObject());
      return;
    }
    instance = this;
    gameObject().dontDestroyOnLoad();
  }
  void onDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

TEST_F(EngineTest, SceneLoadsKeepPersistentObjectsAndDuplicatesRemoveThemselves) {
  Manager::instance = nullptr;
  Manager::duplicatesRemoved = 0;
  Ref<GameObject> scenery;
  auto build = [&] {
    createObject("Managers")->addComponent<Manager>();
    scenery = createObject("Scenery");
    createObject("Child", scenery.get());
  };
  world->registerScene("menu", 0, build);
  world->registerScene("level", 1, build);
  std::vector<std::pair<std::string, int>> loaded;
  world->sceneLoaded.add(this, 1, [&](const std::string& n, int i) { loaded.push_back({n, i}); });

  world->loadSceneNow("menu");
  Manager* first = Manager::instance;
  Ref<GameObject> firstScenery = scenery;
  frames(1);

  // A load asked for during a frame waits for the end of it.
  GameObject* trigger = createObject("Trigger");
  recorder(trigger, "t")->onUpdate = [](Recorder& r) {
    r.onUpdate = nullptr;
    SceneManager::loadScene("level");
  };
  frames(1);  // trigger starts and asks
  EXPECT_EQ(world->activeSceneName(), "level");
  EXPECT_EQ(world->activeSceneIndex(), 1);
  EXPECT_FALSE(firstScenery);
  EXPECT_TRUE(scenery);
  EXPECT_EQ(Manager::instance, first);
  EXPECT_EQ(Manager::duplicatesRemoved, 1);
  frames(1);
  std::vector<Manager*> managers;
  for (auto* o : world->sceneObjects())
    if (auto* m = o->getComponent<Manager>()) managers.push_back(m);
  EXPECT_EQ(managers, std::vector<Manager*>{first});
  EXPECT_EQ(loaded, (std::vector<std::pair<std::string, int>>{{"menu", 0}, {"level", 1}}));

  // Unknown scenes leave one log line and change nothing.
  world->loadScene("nowhere");
  frames(1);
  EXPECT_EQ(world->activeSceneName(), "level");
  auto lines = plat::EngineLog::lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("nowhere"), std::string::npos);
}

// Runs one timed sequence and notes the frame of each resumption.
class Sequencer : public Cloneable<Sequencer> {
 public:
  std::vector<std::uint64_t> resumedAt;
  bool lateUpdated = false;
  bool startStepsInUpdate = false;
  Coroutine waitGame(double s) {
    co_await seconds(s);
    resumedAt.push_back(Time::frameCount());
  }
  Coroutine waitReal(double s) {
    co_await realtimeSeconds(s);
    resumedAt.push_back(Time::frameCount());
  }
  Coroutine waitSteps() {
    co_await nextFrame();
    resumedAt.push_back(Time::frameCount());
    co_await framesWait(3);
    resumedAt.push_back(Time::frameCount());
    lateUpdated = false;
    co_await endOfFrame();
    resumedAt.push_back(lateUpdated ? Time::frameCount() : 0);
  }

 protected:
  void update() override {
    if (std::exchange(startStepsInUpdate, false)) startCoroutine(waitSteps());
  }
  void lateUpdate() override { lateUpdated = true; }
};

TEST_F(EngineTest, GameTimeWaitsFreezeAtTimeScaleZeroAndRealTimeWaitsDoNot) {
  auto* game = createObject("Game")->addComponent<Sequencer>();
  auto* real = createObject("Real")->addComponent<Sequencer>();
  int invoked = 0;
  game->invoke([&] { ++invoked; }, 0.5f);
  game->startCoroutine(game->waitGame(0.5));
  real->startCoroutine(real->waitReal(0.5));
  Time::setTimeScale(0);
  frames(40);
  EXPECT_EQ(real->resumedAt, std::vector<std::uint64_t>{30});  // 30 frames of 1/60 s
  EXPECT_TRUE(game->resumedAt.empty());
  EXPECT_EQ(invoked, 0);
  // Frozen game time has nothing falling due: the window may wait for input however long.
  EXPECT_EQ(world->secondsUntilNextFrame(), World::kNoFrameDue);
  Time::setTimeScale(1);
  frames(1);
  EXPECT_NEAR(world->secondsUntilNextFrame(), 29.0 / 60.0, 1e-6);
  frames(29);
  EXPECT_EQ(game->resumedAt, std::vector<std::uint64_t>{70});
  EXPECT_EQ(invoked, 1);
  EXPECT_EQ(world->secondsUntilNextFrame(), World::kNoFrameDue);
}

// How long a window may wait after a frame, for each kind of pending sequence on its own.
TEST_F(EngineTest, TheWaitAllowedIsTheTimeUntilTheFirstSequenceFallsDue) {
  struct Case {
    const char* what;
    float timeScale;
    std::function<void(Sequencer&)> begin;
    double allowed;  // real seconds after one frame
  };
  const double f = 1.0 / 60;
  const std::vector<Case> cases = {
      {"nothing pending", 1, [](Sequencer&) {}, World::kNoFrameDue},
      {"game seconds", 1, [](Sequencer& s) { s.startCoroutine(s.waitGame(0.5)); }, 0.5 - f},
      {"game seconds at half speed", 0.5f, [](Sequencer& s) { s.startCoroutine(s.waitGame(0.5)); }, 1.0 - f},
      {"game seconds, time stopped", 0, [](Sequencer& s) { s.startCoroutine(s.waitGame(0.5)); }, World::kNoFrameDue},
      {"real seconds, time stopped", 0, [](Sequencer& s) { s.startCoroutine(s.waitReal(0.5)); }, 0.5 - f},
      {"delayed call", 1, [](Sequencer& s) { s.invoke([] {}, 0.8f); }, 0.8 - f},
      {"delayed call, time stopped", 0, [](Sequencer& s) { s.invoke([] {}, 0.8f); }, World::kNoFrameDue},
      {"frame waits", 1, [](Sequencer& s) { s.startCoroutine(s.waitSteps()); }, 0},
      {"the nearer of two", 1,
       [](Sequencer& s) {
         s.startCoroutine(s.waitGame(2));
         s.startCoroutine(s.waitReal(0.25));
       },
       0.25 - f},
  };
  for (const auto& c : cases) {
    auto* s = createObject(c.what)->addComponent<Sequencer>();
    frames(1);
    Time::setTimeScale(c.timeScale);
    c.begin(*s);
    frames(1);
    if (c.allowed == World::kNoFrameDue)
      EXPECT_EQ(world->secondsUntilNextFrame(), World::kNoFrameDue) << c.what;
    else
      EXPECT_NEAR(world->secondsUntilNextFrame(), c.allowed, 1e-5) << c.what;
    destroy(&s->gameObject());
    frames(1);
    Time::setTimeScale(1);
  }
  // A request to stay awake holds for the frame it was made in.
  world->keepAwake();
  EXPECT_TRUE(world->wantsContinuousFrames());
  frames(1);
  EXPECT_FALSE(world->wantsContinuousFrames());
}

// After a wait the world allowed, the frame gets a recent frame's length, and the rest of the wait
// runs the sequences on as still frames would have: the due wait resumes, nothing is flung.
TEST_F(EngineTest, AnAllowedWaitCountsAsStillFramesNotAsOneLongFrame) {
  auto* s = createObject("S")->addComponent<Sequencer>();
  int invoked = 0;
  frames(1);
  s->startCoroutine(s->waitGame(0.5));
  s->invoke([&] { ++invoked; }, 0.5f);
  frames(1);
  const double allowed = world->secondsUntilNextFrame();
  ASSERT_NEAR(allowed, 0.5 - 1.0 / 60, 1e-6);
  const double timeBefore = Time::time();
  world->noteOutsideWait();
  fakes.clock.script = {allowed + 1.0 / 60};
  frames(1);
  EXPECT_EQ(s->resumedAt, std::vector<std::uint64_t>{3});
  EXPECT_EQ(invoked, 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60.0f) << "the frame after the wait is an ordinary frame";
  EXPECT_NEAR(Time::time() - timeBefore, allowed + 1.0 / 60, 1e-6) << "game time still ran through the wait";

  // A wait that was not allowed (something moved) is a stall: capped, as before.
  s->startCoroutine(s->waitSteps());
  frames(1);
  world->noteOutsideWait();
  fakes.clock.script = {2.0};
  frames(1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

TEST_F(EngineTest, FrameAndEndOfFrameWaits) {
  auto* s = createObject("S")->addComponent<Sequencer>();
  frames(1);
  s->startCoroutine(s->waitSteps());  // between frames 1 and 2
  frames(6);
  EXPECT_EQ(s->resumedAt, (std::vector<std::uint64_t>{2, 5, 5}));

  // Started inside update() of frame 8: the next frame is 9, even though frame 8 still has its
  // sequence step to come.
  s->resumedAt.clear();
  s->startStepsInUpdate = true;
  frames(5);
  EXPECT_EQ(s->resumedAt, (std::vector<std::uint64_t>{9, 12, 12}));

  // Deactivating the object stops its sequences.
  auto* t = createObject("T")->addComponent<Sequencer>();
  t->startCoroutine(t->waitGame(0.1));
  t->gameObject().setActive(false);
  t->gameObject().setActive(true);
  frames(20);
  EXPECT_TRUE(t->resumedAt.empty());
}

TEST_F(EngineTest, FrameTimesFollowTheClockAndTheScale) {
  fakes.clock.script = std::vector<double>(12, 1.0 / 60.0);
  fakes.clock.script.push_back(0.25);
  frames(12);
  EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 1.0f / 60.0f);
  frames(1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
  EXPECT_NEAR(Time::smoothDeltaTime(), (9.0f / 60.0f + 0.25f) / 10.0f, 1e-6);
  Time::setTimeScale(0.5f);
  frames(10);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f / 60.0f);
  EXPECT_NEAR(Time::smoothDeltaTime(), 0.5f / 60.0f, 1e-6);
  EXPECT_EQ(Time::frameCount(), 23u);
  EXPECT_NEAR(Time::unscaledTime(), 22.0 / 60.0 + 0.25, 1e-9);
}

TEST_F(EngineTest, ExceptionsAbandonOnlyTheCallThatThrew) {
  GameObject* o = createObject("Thrower");
  recorder(o, "x")->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  recorder(createObject("Other"), "y");
  take();
  frames(2);
  EXPECT_EQ(take(), (Calls{"x:start", "y:start", "x:update", "y:update", "x:lateUpdate", "y:lateUpdate", "x:update",
                           "y:update", "x:lateUpdate", "y:lateUpdate"}));
  auto lines = plat::EngineLog::lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "std::runtime_error: boom (in Thrower.update)");
}

// Managers that save as they start share one write, made before the frame they started in is
// shown; a save made outside a frame (a scene builder, a test) is written at once.
TEST_F(EngineTest, SavesOfOneFrameAreWrittenOnceBeforeThatFrameIsShown) {
  int presentsAtFlush = -1;
  fakes.prefs.onFlush = [&] { presentsAtFlush = fakes.renderer.presents; };
  auto* r = recorder(createObject("Savers"), "a");
  r->onUpdate = [&](Recorder& self) {
    eng::Prefs::setInt("a", 1);
    eng::Prefs::save();
    eng::Prefs::setInt("b", 2);
    eng::Prefs::save();
    EXPECT_EQ(fakes.prefs.flushes, 0) << "written at the first save instead of once for the frame";
    self.onUpdate = nullptr;
  };
  const int presentsBefore = fakes.renderer.presents;
  frames(1);
  EXPECT_EQ(fakes.prefs.flushes, 1);
  EXPECT_EQ(presentsAtFlush, presentsBefore) << "the frame was shown before its saves were on disk";
  frames(1);
  EXPECT_EQ(fakes.prefs.flushes, 1) << "a frame without saves writes nothing";

  eng::Prefs::save();
  EXPECT_EQ(fakes.prefs.flushes, 2) << "a save between frames is written at once";
}

TEST_F(EngineTest, PreferencesReachDiskWhenTheAppGoesToTheBackgroundAndAtQuit) {
  frames(2);
  EXPECT_EQ(fakes.prefs.flushes, 0);
  fakes.input.next.wentToBackground = true;
  frames(1);
  EXPECT_EQ(fakes.prefs.flushes, 1);
  frames(1);
  EXPECT_EQ(fakes.prefs.flushes, 1);

  fakes.input.next.quitRequested = true;
  EXPECT_FALSE(world->runFrame());
  EXPECT_EQ(fakes.prefs.flushes, 2);
  EXPECT_FALSE(world->runFrame());  // a loop that runs on after the quit does not write again
  EXPECT_EQ(fakes.prefs.flushes, 2);
}

TEST(RandomTest, ASeedRepeatsTheSequenceAndRangesKeepTheirBounds) {
  auto draw = [] {
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) out.push_back(Random::value());
    for (int i = 0; i < 50; ++i) out.push_back(static_cast<float>(Random::range(0, 4)));
    return out;
  };
  Random::seed(99);
  const auto first = draw();
  Random::seed(99);
  EXPECT_EQ(draw(), first);
  Random::seed(100);
  EXPECT_NE(draw(), first);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int n = Random::range(-2, 3);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 3);  // the upper end is exclusive
    seen.insert(n);
    const float f = Random::range(1.5f, 2.5f);
    ASSERT_GE(f, 1.5f);
    ASSERT_LE(f, 2.5f);
  }
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::range(4, 4), 4);  // an empty range gives its start
}

TEST(EventTest, RemovalTakesTheMostRecentlyAddedEqualListener) {
  Event<int> ev;
  std::vector<std::string> calls;
  int owner = 0;
  ev.add(&owner, 1, [&](int v) { calls.push_back("first " + std::to_string(v)); });
  ev.add(&owner, 1, [&](int v) { calls.push_back("second " + std::to_string(v)); });
  ev.add(&owner, 2, [&](int v) { calls.push_back("other " + std::to_string(v)); });
  ev.remove(&owner, 1);
  ev.invoke(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 5", "other 5"}));
  ev.remove(&owner, 3);  // not there: nothing happens
  EXPECT_EQ(ev.listenerCount(), 2u);
}

TEST(EventTest, ConcurrentAddAndRemoveLoseAndDoubleNothing) {
  constexpr int kThreads = 6, kPerThread = 400;
  Event<> ev;
  std::vector<std::atomic<int>> hits(kThreads * kPerThread);
  std::atomic<int> done{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // Each adds its listeners, then takes every odd one off again.
      for (int i = 0; i < kPerThread; ++i) {
        int id = t * kPerThread + i;
        ev.add(&hits[id], 0, [&hits, id] { ++hits[id]; });
      }
      for (int i = 1; i < kPerThread; i += 2) ev.remove(&hits[t * kPerThread + i], 0);
      ++done;
    });
  // The main thread raises all the while, as the game loop would.
  do {
    ev.invoke();
  } while (done < kThreads);
  for (auto& w : workers) w.join();
  ASSERT_EQ(ev.listenerCount(), static_cast<std::size_t>(kThreads * kPerThread / 2));
  for (auto& h : hits) h = 0;
  ev.invoke();
  for (int id = 0; id < kThreads * kPerThread; ++id) EXPECT_EQ(hits[id].load(), id % 2 == 0 ? 1 : 0) << id;
}

}  // namespace
