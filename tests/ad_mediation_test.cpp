// The two mediation layers and the start-up ad timer against in-memory adapters and an in-memory
// SDK on the fake platform: the cadence of UpdateAds for each kind of showRate, the priority walk,
// the stats key written through at once, the timer's first check two seconds after the SDK's
// ready notification (and not after the scene start), a ready notification arriving from another
// thread, and the rewarded layer's priorities, placements and relayed events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdCacheTimer.h"
#include "ads/AdsManager.h"
#include "ads/IAdService.h"
#include "ads/Rewards.h"
#include "ads/RewardsProvider.h"
#include "engine/World.h"
#include "platform/LocalAdSdk.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"

namespace {

// ------------------------------------------------------------------ in-memory adapters

class FakeService : public eng::Cloneable<FakeService, IAdService> {
 public:
  std::string name;
  // The answer ShowAds gives; false plays a network without an ad, which sends the walk on to the
  // next adapter.
  bool fills = true;
  // Points to the fixture's list, so the calls of several adapters land in one common order. It
  // must be set before the first call, as nothing here tests it for null.
  std::vector<std::string>* calls = nullptr;
  bool personalized = false;

  void Initialize() override { calls->push_back("init " + name); }
  void Initialize(const std::vector<std::string>&) override { Initialize(); }
  bool ShowAds() override {
    // Logged before the answer, so a refused attempt shows up in the list too.
    calls->push_back("show " + name);
    return fills;
  }
  void Cache() override { calls->push_back("cache " + name); }
  bool Personalized() const override { return personalized; }
  void Personalized(bool value) override { personalized = value; }
};

// A rewarded adapter whose stock is the ready list. Playing logs the id that FindPlacementId
// returns, so a test sees the translated placement as well as the chosen adapter.
class FakeProvider : public eng::Cloneable<FakeProvider, RewardsProvider> {
 public:
  std::string name;
  std::vector<std::string> ready;  // local placements with an ad ready
  std::vector<std::string>* calls = nullptr;
  bool personalized = false;

  // Keeps the four callbacks in the base class members, which lets a test raise an ad event by
  // calling, say, p->AdLoaded itself.
  void RegisterCallbacks(Callback s, Callback c, Callback i, Callback l) override {
    AdStarted = std::move(s);
    AdCompleted = std::move(c);
    AdInterrupted = std::move(i);
    AdLoaded = std::move(l);
  }
  void PlayAd() override { calls->push_back("play " + name); }
  void PlayAd(const std::string& p) override { calls->push_back("play " + name + " " + FindPlacementId(p)); }
  void Cache() override {}
  void Cache(const std::string&) override {}
  void SetAutoCache(bool a) override { calls->push_back(std::string("auto ") + (a ? "on " : "off ") + name); }
  bool IsAvailable() override { return !ready.empty(); }
  bool IsAvailable(const std::string& p) override {
    // Called for its exception alone: a placement missing from the table ends in PlacementNotFound
    // instead of a plain false.
    FindPlacementId(p);
    for (const auto& r : ready)
      if (r == p) return true;
    return false;
  }
  bool Personalized() const override { return personalized; }
  void Personalized(bool value) override { personalized = value; }
};

// Counts what the timer asks for and holds the ready callback back, so the test decides in which
// frame the SDK becomes ready.
class FakeSdk : public plat::AdSdk {
 public:
  int initializeCalls = 0;
  int loadCalls = 0;
  std::function<void()> onReady;
  bool loaded = false;
  void initialize(const std::string&, std::function<void()> ready) override {
    ++initializeCalls;
    // Each initialize replaces the stored callback, even with an empty one; the test with two
    // timers relies on that.
    onReady = std::move(ready);
  }
  bool isInterstitialLoaded() const override { return loaded; }
  void loadInterstitial() override { ++loadCalls; }
  void showInterstitial() override {}
  bool isRewardedLoaded() const override { return false; }
  void loadRewarded() override {}
  void showRewarded(std::function<void(bool)>) override {}
};

// Gives each test a new world on the fake platform. The platform is declared before the world that
// uses it, so it is also destroyed after it.
class AdsTest : public ::testing::Test {
 protected:
  fake::Platform fakes;
  std::unique_ptr<eng::World> world;
  std::vector<std::string> calls;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    world = std::make_unique<eng::World>(fakes.platform);
    // The second argument is the build index; the timer tests expect the scene at index 1,
    // "first", to follow.
    world->registerScene("boot", 0, [] {});
    world->registerScene("first", 1, [] {});
    world->registerScene("other", 2, [] {});
    world->loadSceneNow("boot");
  }
  void TearDown() override {
    // The world ends here and not in the destructor, while members of derived fixtures such as
    // TimerTest's sdk still exist.
    world.reset();
    plat::EngineLog::setEcho(true);
  }
  // At the default clock step 60 frames make one second; a test that changes the step has to work
  // out its frame counts anew.
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame();
  }

  FakeService* service(eng::GameObject* on, const std::string& name, int priority, bool fills = true) {
    return on->addComponentConfigured<FakeService>([&](FakeService& s) {
      s.name = name;
      s.priority = priority;
      s.fills = fills;
      s.calls = &calls;
    });
  }
  AdsManager* manager(std::vector<eng::Ref<IAdService>> services, int showRate) {
    eng::GameObject* o = eng::createObject("AdsManager");
    return o->addComponentConfigured<AdsManager>([&](AdsManager& m) {
      m.services = std::move(services);
      m.showRate = showRate;
    });
  }
};

// ------------------------------------------------------------------ interstitial cadence

struct CadenceCase {
  // The interval between shows in UpdateAds calls: 0 turns ads off, and a negative value acts by
  // its size, so -3 behaves like 3.
  int showRate;
  const char* cachedOn;  // the UpdateAds calls (1 to 6) that pre-load
  const char* shownOn;   // and those that show
};

class Cadence : public AdsTest, public ::testing::WithParamInterface<CadenceCase> {};

// Makes six UpdateAds calls and writes down the number of each call that cached or showed. With a
// rate of 3, calls 2 and 5 cache while 3 and 6 show; with a rate of 1 each call does both.
TEST_P(Cadence, PreloadsOneCallBeforeEachShow) {
  const CadenceCase& c = GetParam();
  eng::GameObject* adapters = eng::createObject("Adapters");
  AdsManager* m = manager({service(adapters, "a", 0)}, c.showRate);
  std::string cached, shown;
  for (int call = 1; call <= 6; ++call) {
    // Emptied before each call, so what the log holds afterwards belongs to this call number
    // alone.
    calls.clear();
    m->UpdateAds();
    // Appended piece by piece: GCC 12 at -O3 takes "" + std::string for an overlapping copy.
    auto note = [call](std::string& list) {
      if (!list.empty()) list += ' ';
      list += std::to_string(call);
    };
    for (const auto& k : calls) {
      if (k == "cache a") note(cached);
      if (k == "show a") note(shown);
    }
  }
  EXPECT_EQ(cached, c.cachedOn);
  EXPECT_EQ(shown, c.shownOn);
  // The level count goes on at every rate, including 0, where no ad is shown.
  EXPECT_EQ(m->LevelsCount, 6);
  // Every interstitial shown is counted and written through at once.
  const int showCount = shown.empty() ? 0 : static_cast<int>(std::count(shown.begin(), shown.end(), ' ')) + 1;
  // The count comes from the blanks between the numbers: "3 6" has one blank and so two shows. The
  // empty list is handled apart, since it would otherwise count as one.
  EXPECT_EQ(fakes.prefs.getInt("AdsShownStats", 0), showCount);
  EXPECT_EQ(fakes.prefs.flushes, showCount);
}

INSTANTIATE_TEST_SUITE_P(ShowRates, Cadence,
                         ::testing::Values(CadenceCase{2, "1 3 5", "2 4 6"}, CadenceCase{3, "2 5", "3 6"},
                                           CadenceCase{0, "", ""}, CadenceCase{1, "1 2 3 4 5 6", "1 2 3 4 5 6"},
                                           CadenceCase{-1, "1 2 3 4 5 6", "1 2 3 4 5 6"},
                                           CadenceCase{-3, "2 5", "3 6"}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so the minus sign is spelled out: -3 becomes "minus3".
                           const int r = info.param.showRate;
                           return r < 0 ? "minus" + std::to_string(-r) : std::to_string(r);
                         });

TEST_F(AdsTest, WithoutAdaptersNothingShowsAndNothingIsCounted) {
  // A rate of 1 makes the very first call due, so the missing stats key can only come from the
  // empty adapter list.
  AdsManager* m = manager({}, 1);
  EXPECT_FALSE(m->ShowAds());
  m->UpdateAds();
  EXPECT_FALSE(fakes.prefs.hasKey("AdsShownStats"));
  EXPECT_EQ(fakes.prefs.flushes, 0);
}

TEST_F(AdsTest, TheBestAdapterIsAskedFirstAndTheWalkEndsAtTheFirstThatShows) {
  eng::GameObject* adapters = eng::createObject("Adapters");
  FakeService* low = service(adapters, "one", 1);
  FakeService* high = service(adapters, "five", 5);
  // The weaker adapter is listed first and no frame runs, so the expected order cannot come from
  // the list or from the sort that follows a second after the start.
  AdsManager* m = manager({low, high}, 2);
  EXPECT_TRUE(m->ShowAds());
  EXPECT_EQ(calls, (std::vector<std::string>{"show five"}));

  calls.clear();
  high->fills = false;
  EXPECT_TRUE(m->ShowAds());
  EXPECT_EQ(calls, (std::vector<std::string>{"show five", "show one"}));

  calls.clear();
  low->fills = false;
  // Two calls are needed: at a rate of 2 the first only preloads and the second tries to show,
  // which both adapters now refuse.
  m->UpdateAds();
  m->UpdateAds();
  EXPECT_FALSE(fakes.prefs.hasKey("AdsShownStats")) << "nobody showed: nothing counted";
}

TEST_F(AdsTest, ExtremePrioritiesStillSortHighestFirst) {
  eng::GameObject* adapters = eng::createObject("Adapters");
  // The extremes rule out a comparison by subtraction: INT_MAX - (-7) does not fit an int, and the
  // overflow could turn the order round.
  AdsManager* m = manager({service(adapters, "min", INT_MIN), service(adapters, "zero", 0),
                           service(adapters, "max", INT_MAX), service(adapters, "minus", -7)},
                          2);
  m->PriorityOrder();
  std::vector<std::string> order;
  // The list holds IAdService references, so the cast is needed to reach the fake's name; each
  // entry here was made by service().
  for (auto& s : m->services) order.push_back(static_cast<FakeService*>(s.get())->name);
  EXPECT_EQ(order, (std::vector<std::string>{"max", "zero", "minus", "min"}));
}

TEST_F(AdsTest, StartInitialisesInListOrderThenSortsASecondLater) {
  eng::GameObject* adapters = eng::createObject("Adapters");
  AdsManager* m = manager({service(adapters, "low", 1), service(adapters, "high", 9)}, 2);
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"init low", "init high"}));
  // After one frame the adapters are initialised but still in list order, with the lower priority
  // in front.
  EXPECT_EQ(static_cast<FakeService*>(m->services[0].get())->name, "low");
  // With the frame before, this makes 63 frames, just over the one second after which the list is
  // sorted.
  frames(62);
  EXPECT_EQ(static_cast<FakeService*>(m->services[0].get())->name, "high");
}

TEST_F(AdsTest, ASecondManagerLeavesTheFirstOnesCount) {
  AdsManager* first = manager({}, 2);
  first->UpdateAds();
  first->UpdateAds();
  first->UpdateAds();
  // The scene change shows that the first manager outlives its scene; the second is then created
  // in the new one, as when a scene brings its own copy.
  world->loadScene("other");
  frames(1);
  manager({}, 2);
  // Gives the second manager a frame in which its removal can take effect before the count below.
  frames(1);
  EXPECT_EQ(AdsManager::Instance, first);
  EXPECT_EQ(first->LevelsCount, 3);
  int managers = 0;
  for (eng::GameObject* o : world->sceneObjects()) managers += o->getComponent<AdsManager>() ? 1 : 0;
  EXPECT_EQ(managers, 1);
}

TEST_F(AdsTest, AnAdapterDestroyedWithItsObjectDropsOutOfTheWalk) {
  eng::GameObject* gone = eng::createObject("Gone");
  eng::GameObject* kept = eng::createObject("Kept");
  AdsManager* m = manager({service(gone, "gone", 9), service(kept, "kept", 1)}, 2);
  // The adapter with the higher priority goes, so it would be asked first if its dead reference
  // were still followed.
  eng::destroy(gone);
  frames(1);
  EXPECT_TRUE(m->ShowAds());
  // The frame also ran the manager's start, which logs an init line, so only the last entry is
  // compared.
  EXPECT_EQ(calls.back(), "show kept");
  // The dead entry is taken out of the list, not just passed over.
  EXPECT_EQ(m->services.size(), 1u);
}

// ------------------------------------------------------------------ the start-up timer

class TimerTest : public AdsTest {
 protected:
  FakeSdk sdk;
  // Passing nullptr builds a timer that has no SDK at all.
  AdCacheTimer* addTimer(plat::AdSdk* withSdk) {
    eng::GameObject* o = eng::createObject("AdCacheTimer");
    o->setTag("AdTimer");
    return o->addComponentConfigured<AdCacheTimer>([&](AdCacheTimer& t) { t.sdk = withSdk; });
  }
};

TEST_F(TimerTest, StartsTheSdkMovesToBuildIndexOneAndWaitsForReady) {
  AdCacheTimer* timer = addTimer(&sdk);
  frames(1);
  EXPECT_EQ(sdk.initializeCalls, 1);
  // An assertion that ends the test, since the wait below proves nothing if the timer never
  // registered for the notification.
  ASSERT_TRUE(sdk.onReady);
  EXPECT_EQ(world->activeSceneName(), "first");
  EXPECT_TRUE(timer->gameObject().survivesSceneLoad());
  // Ten seconds without the ready notification: no check at all.
  frames(600);
  EXPECT_EQ(sdk.loadCalls, 0);
  // The flag is set by the ready callback alone, so it has to be still false after all those
  // frames.
  EXPECT_FALSE(timer->startFlag->load());
}

TEST_F(TimerTest, TheFirstCheckComesTwoSecondsAfterReadyThenEvery150Seconds) {
  // A quarter second per frame: 150 s is 600 frames.
  fakes.clock.step = 0.25;
  AdCacheTimer* timer = addTimer(&sdk);
  // Time spent before ready must not count: a timer measuring from the scene start would be long
  // past its two seconds here.
  frames(40);  // ten seconds after the scene start
  sdk.onReady();
  int firstCheck = -1;
  // Runs one frame at a time, so f is the exact frame of the check: 2 s / 0.25 s = 8. The limit of
  // 20 ends the loop when no check comes, leaving -1 to fail the comparison.
  for (int f = 1; f <= 20 && firstCheck < 0; ++f) {
    frames(1);
    if (sdk.loadCalls == 1) firstCheck = f;
  }
  EXPECT_EQ(firstCheck, 8) << "two seconds of quarter-second frames after ready";
  int secondCheck = -1;
  // Counts from the frame of the first check, so 150 s / 0.25 s gives 600; the limit of 700 leaves
  // room to notice a late one.
  for (int f = 1; f <= 700 && secondCheck < 0; ++f) {
    frames(1);
    if (sdk.loadCalls == 2) secondCheck = f;
  }
  EXPECT_EQ(secondCheck, 600);
  EXPECT_EQ(timer->counter, 0);
  // A loaded interstitial is left alone.
  sdk.loaded = true;
  // Long enough to reach the third check, which finds the interstitial loaded and asks for
  // nothing.
  frames(600);
  EXPECT_EQ(sdk.loadCalls, 2);
}

TEST_F(TimerTest, ASecondTimerStartsTheSdkMovesOnAndRemovesItself) {
  AdCacheTimer* first = addTimer(&sdk);
  frames(1);
  ASSERT_EQ(world->activeSceneName(), "first");
  // Copied now, because the second timer's initialize overwrites the callback held by the SDK.
  auto firstReady = sdk.onReady;
  world->loadScene("boot");
  frames(1);
  addTimer(&sdk);
  // Leaves time for the second timer to start, for the scene change it asks for and for its own
  // removal.
  frames(2);
  EXPECT_EQ(sdk.initializeCalls, 2);
  EXPECT_FALSE(sdk.onReady) << "only the first timer listens for ready";
  EXPECT_EQ(world->activeSceneName(), "first");
  int timers = 0;
  for (eng::GameObject* o : world->sceneObjects()) timers += o->getComponent<AdCacheTimer>() ? 1 : 0;
  EXPECT_EQ(timers, 1);
  // The first timer survived both scene changes, so its callback still reaches its own flag.
  firstReady();
  EXPECT_TRUE(first->startFlag->load());
}

TEST_F(TimerTest, WithoutAnSdkItOnlyMovesOn) {
  AdCacheTimer* timer = addTimer(nullptr);
  // Called directly to show that a check without an SDK returns quietly; following the null
  // pointer would crash the test.
  timer->loadL();
  frames(200);
  EXPECT_EQ(world->activeSceneName(), "first");
}

// The stand-in SDK's own worker thread sends the ready notification while the main thread runs
// frames and reads the flag; a ThreadSanitizer build checks that nothing else is shared.
TEST_F(TimerTest, ReadyFromTheSdksThreadStartsTheTimerOnTheMainThread) {
  // A local of the test body, so it is destroyed before TearDown runs; that is why the world is
  // reset by hand at the end.
  plat::LocalAdSdk threaded(5);
  AdCacheTimer* timer = addTimer(&threaded);
  // One limit of ten real seconds serves both waits. The frames move only the fake clock, while
  // the SDK's thread runs in real time.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!timer->startFlag->load() && std::chrono::steady_clock::now() < until) {
    frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(timer->startFlag->load());
  // Two seconds are 120 frames at the default step, and one more makes sure the check has run.
  frames(121);  // the first check: ask for an interstitial
  // No frames are needed in this wait: the request is already out, and the SDK finishes the load
  // on its own.
  while (!threaded.isInterstitialLoaded() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(threaded.isInterstitialLoaded());
  // The world (and the timer) go before the SDK; a late notification would find its own flag.
  world.reset();
}

// ------------------------------------------------------------------ rewarded mediation

class RewardsTest : public AdsTest {
 protected:
  FakeProvider* provider(eng::GameObject* on, const std::string& name, int priority, std::vector<std::string> ready) {
    return on->addComponentConfigured<FakeProvider>([&](FakeProvider& p) {
      p.name = name;
      p.priority = priority;
      p.ready = std::move(ready);
      p.calls = &calls;
      // The ids carry the adapter's name, so "seven_hint" in the log proves that the table of the
      // playing adapter was used.
      p.placements = {{"hint", name + "_hint"}, {"bonus", name + "_bonus"}};
    });
  }
  Rewards* rewards(std::vector<eng::Ref<RewardsProvider>> providers) {
    return eng::createObject("Rewards")->addComponentConfigured<Rewards>(
        [&](Rewards& r) { r.providers = std::move(providers); });
  }
  // The four events are static and outlive the fixture. Handlers left in them would keep
  // references to the locals of a finished test and be called by the next one.
  void TearDown() override {
    Rewards::OnAdStarted.clear();
    Rewards::OnAdCompleted.clear();
    Rewards::OnAdInterrupted.clear();
    Rewards::OnAdLoaded.clear();
    AdsTest::TearDown();
  }
};

TEST_F(RewardsTest, PlaysFromTheBestAdapterWithAnAdReady) {
  struct Case {
    std::vector<std::string> lowReady, highReady;
    std::string played;  // "" when nothing plays
  };
  // The third case is the telling one: seven has the higher priority and an ad, but for "bonus",
  // so the hint has to come from two.
  const Case cases[] = {
      {{"hint"}, {"hint"}, "play seven seven_hint"},
      {{"hint"}, {}, "play two two_hint"},
      {{"hint"}, {"bonus"}, "play two two_hint"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    calls.clear();
    eng::GameObject* o = eng::createObject("Providers");
    Rewards* r = rewards({provider(o, "two", 2, c.lowReady), provider(o, "seven", 7, c.highReady)});
    r->PlayAd("hint");
    std::string played;
    // Joins the play lines alone; a second one would lengthen the string and fail the comparison,
    // so playing twice is caught as well.
    for (const auto& k : calls)
      if (k.rfind("play", 0) == 0) played += k;
    EXPECT_EQ(played, c.played);
    // Removed at once, without waiting for a frame, so the next case does not meet the Rewards
    // object or the adapters of this one.
    eng::destroyImmediate(&r->gameObject());
    eng::destroyImmediate(o);
  }
}

TEST_F(RewardsTest, AvailabilityIsPerPlacement) {
  eng::GameObject* o = eng::createObject("Providers");
  Rewards* r = rewards({provider(o, "a", 1, {"bonus"})});
  EXPECT_FALSE(r->IsAvailable("hint"));
  EXPECT_TRUE(r->IsAvailable("bonus"));
  // Without a placement name an ad for any placement will do, so the bonus alone is enough.
  EXPECT_TRUE(r->IsAvailable());
  Rewards* none = rewards({});
  EXPECT_FALSE(none->IsAvailable());
  EXPECT_FALSE(none->IsAvailable("hint"));
}

TEST_F(RewardsTest, PlacementLookupsTakeTheFirstMatchAndNameWhatIsMissing) {
  eng::GameObject* o = eng::createObject("Providers");
  FakeProvider* p = provider(o, "a", 1, {});
  // "hint" stands in the table twice, so the lookup has to settle for one of them: the earlier
  // entry.
  p->placements = {{"hint", "first"}, {"hint", "second"}, {"bonus", "b"}};
  EXPECT_EQ(p->FindPlacementId("hint"), "first");
  EXPECT_EQ(p->FindPlacementLocal("b"), "bonus");
  try {
    // Differs from a known name only in the capital letter, and the message has to repeat it
    // exactly as asked.
    p->FindPlacementId("Hint");
    ADD_FAILURE() << "placement names match exactly";
  } catch (const PlacementNotFound& e) {
    EXPECT_STREQ(e.what(), "Placement Id not found Hint");
  }
  try {
    p->FindPlacementLocal("nope");
    ADD_FAILURE();
  } catch (const PlacementNotFound& e) {
    EXPECT_STREQ(e.what(), "Placement local not found nope");
  }
}

TEST_F(RewardsTest, StartHandsEveryAdapterTheRelayAndTheAutoCacheSetting) {
  eng::GameObject* o = eng::createObject("Providers");
  FakeProvider* p = provider(o, "a", 1, {"hint"});
  rewards({p});
  std::vector<std::string> heard;
  // The handlers go in before any event is raised, and all write to one list, so their order can
  // be compared too.
  Rewards::OnAdStarted.add(this, 1, [&](const std::string& s) { heard.push_back("started " + s); });
  Rewards::OnAdCompleted.add(this, 2, [&](const std::string& s) { heard.push_back("completed " + s); });
  Rewards::OnAdInterrupted.add(this, 3, [&](const std::string& s) { heard.push_back("interrupted " + s); });
  Rewards::OnAdLoaded.add(this, 4, [&](const std::string& s) { heard.push_back("loaded " + s); });
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"auto on a"}));
  // From here the test plays the ad network: each call takes the callback stored by
  // RegisterCallbacks to the static event. Completing "bonus" after "hint" shows that the name is
  // passed on as given and not remembered from an earlier event.
  p->AdLoaded("hint");
  p->AdStarted("hint");
  p->AdInterrupted("hint");
  p->AdCompleted("bonus");
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded hint", "started hint", "interrupted hint", "completed bonus"}));
}

}  // namespace
