// The menu layer's rules where faults hide: the back-key stack, screen switches behind a fade,
// the fades' clocks and step rules, the pause pop-up's back key, the level grid's lock and star
// rules and layout, the logo per language and the direction of each navigation slide.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/model/LevelManager.h"
#include "engine/Prefs.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "localization/LanguageManager.h"
#include "platform/Log.h"
#include "tests/engine_fakes.h"
#include "ui/DifficultySelect.h"
#include "ui/DisableMeScript.h"
#include "ui/ExitFade.h"
#include "ui/Fade.h"
#include "ui/FadeMaster.h"
#include "ui/GoToScene.h"
#include "ui/GoToScreen.h"
#include "ui/GridLayout.h"
#include "ui/JumpToSceneAfterDelay.h"
#include "ui/KeyPressAction.h"
#include "ui/KeyPressHandler.h"
#include "ui/LevelSelectGenerator.h"
#include "ui/LevelSelectObject.h"
#include "ui/LogoChanger.h"
#include "ui/MainMenuScript.h"
#include "ui/MenuPopUp.h"
#include "ui/OneTimeFadeIn.h"
#include "engine/transitions/SlideMaster.h"

namespace {

// A fake world at 60 frames per second whose scenes are built by the test.
class UiTest : public ::testing::Test {
 protected:
  // The world is built on these fakes and keeps using them, so they are declared before it and
  // outlive it, even when restart() replaces the world.
  fake::Platform fakes;
  std::unique_ptr<eng::World> world;
  // Names of the scenes loaded, in order. The navigation tests read from it where a slide ended,
  // and an empty list means that no load has happened yet.
  std::vector<std::string> loaded;

  void SetUp() override {
    plat::EngineLog::setEcho(false);
    world = std::make_unique<eng::World>(fakes.platform);
    // These scenes build nothing: their builder only notes the name. A test can therefore check a
    // navigation's target without the real screens.
    for (const char* name : {"main_menu", "level_packs", "level_select", "main", "other"})
      world->registerScene(name, 10 + static_cast<int>(loaded.size()), [this, name] { loaded.push_back(name); });
    // restart() comes through here too, so names noted by the case before must go, or a wait on
    // loaded.empty() would end at once.
    loaded.clear();
  }
  void TearDown() override { world.reset(); }
  // A new world on cleared preferences, for tables of cases.
  void restart() {
    world.reset();
    // Cleared between the old world and the new one, so that stars, locks and choices stored by
    // one case cannot show in the next.
    fakes.prefs.values.clear();
    SetUp();
  }
  // Builds the scene "test" now; its start() calls come with the first frame.
  void scene(std::function<void()> build) {
    // Called again in the same world by a test that loops over cases; the builder given last must
    // then be the one that runs.
    world->registerScene("test", 0, std::move(build));
    world->loadSceneNow("test");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world->runFrame();
  }
  // Only queues the key in the fake input. A frame has to run before any handler can see it.
  void releaseKey(plat::Key key) { fakes.input.next.keysUp.push_back(key); }
  void pressKey(plat::Key key) { fakes.input.next.keysDown.push_back(key); }
};

// ---------------------------------------------------------------- back-key stack

class BackKeyTest : public UiTest {
 protected:
  // Set by build() before the elements are made, because element() copies the pointer into each
  // action.
  KeyPressHandler* handler = nullptr;
  // Names of the elements whose action ran, in order, one entry for each run.
  std::vector<std::string> ran;
  std::map<std::string, eng::GameObject*> elements;

  // An element that takes part in the back-key stack. It is hidden or shown before the component
  // is added, so one made with shown false is not on the stack when the scene begins. The extra
  // work runs inside the element's own action, which lets a test change the stack while a press is
  // being handled.
  eng::GameObject* element(const std::string& name, bool shown, std::function<void()> extra = {}) {
    auto* o = eng::createObject(name);
    o->setActive(shown);
    o->addComponentConfigured<KeyPressAction>([&](KeyPressAction& a) {
      a.handler = handler;
      // Captured by value, since the action runs long after element() has returned. The name is
      // noted before the extra work, so the order in ran holds even if that work hides the
      // element.
      a.onBack.push_back([this, name, extra] {
        ran.push_back(name);
        if (extra) extra();
      });
    });
    elements[name] = o;
    return o;
  }
  void build(const std::function<void()>& more) {
    scene([&] {
      handler = eng::createObject("Handler")->addComponent<KeyPressHandler>();
      more();
    });
    // One frame lets the start() calls happen before the test sends its first key.
    frames(1);
  }
  void back() {
    releaseKey(plat::Key::Escape);
    frames(1);
  }
};

// Creation order is stack order here: A below, B on top. Answering a press does not take an
// element off the stack; only hiding does, which is why A gets the second press once B is hidden.
TEST_F(BackKeyTest, OnlyTheElementShownLastAnswers) {
  build([&] {
    element("A", true);
    element("B", true);
  });
  back();
  EXPECT_EQ(ran, (std::vector<std::string>{"B"}));

  elements["B"]->setActive(false);
  back();
  EXPECT_EQ(ran, (std::vector<std::string>{"B", "A"}));

  // Shown, hidden and shown again: on the stack once, at the top.
  elements["B"]->setActive(true);
  elements["B"]->setActive(false);
  elements["B"]->setActive(true);
  // One entry each for A and B. Pushing at every showing without removing at the hiding in between
  // would leave more.
  EXPECT_EQ(handler->list.size(), 2u);
  back();
  EXPECT_EQ(ran.back(), "B");
}

TEST_F(BackKeyTest, KeyDownAloneAndAnEmptyStackDoNothing) {
  build([&] { element("A", false); });
  back();  // nothing shown: the stack is empty
  EXPECT_TRUE(ran.empty());
  elements["A"]->setActive(true);
  pressKey(plat::Key::Escape);
  frames(1);
  EXPECT_TRUE(ran.empty()) << "a key going down runs nothing";
  releaseKey(plat::Key::Enter);
  frames(1);
  EXPECT_TRUE(ran.empty()) << "another key runs nothing";
  back();
  EXPECT_EQ(ran, (std::vector<std::string>{"A"}));
}

// The stack changes while its top action is running: [A, B] becomes [A, C] inside B's action. The
// press that started B must not reach C as well, so C answers only the second one.
TEST_F(BackKeyTest, AnActionThatHidesItselfAndShowsAnotherHandsOverTheKey) {
  build([&] {
    element("A", true);
    element("C", false);
    element("B", true, [this] {
      elements["B"]->setActive(false);
      elements["C"]->setActive(true);
    });
  });
  back();
  back();
  EXPECT_EQ(ran, (std::vector<std::string>{"B", "C"}));
  ASSERT_EQ(handler->list.size(), 2u);
}

TEST_F(BackKeyTest, RemoveTakesTheFirstEqualEntryFromTheBottomAndDoActionKeepsTheTop) {
  build([] {});
  // Each variable serves twice: its address is the action's target and its value counts how often
  // the action ran.
  int x = 0, y = 0;
  auto action = [](const void* target, std::size_t op, int& counter) {
    return KeyPressHandler::Action{target, op, [&counter] { ++counter; }};
  };
  handler->PushAction(action(&x, 1, x));
  handler->PushAction(action(&y, 1, y));
  handler->PushAction(action(&x, 1, x));
  // This action is built anew with its own callback, yet it matches the one pushed, so equality
  // rests on target and operation and not on the callback. From x, y, x the bottom x goes and y, x
  // remains; removing from the top would have left x, y.
  handler->RemoveAction(action(&x, 1, x));
  ASSERT_EQ(handler->list.size(), 2u);
  EXPECT_EQ(handler->list[0].target, &y);
  EXPECT_EQ(handler->list[1].target, &x);
  handler->RemoveAction(action(&x, 2, x));  // another operation: not equal
  EXPECT_EQ(handler->list.size(), 2u);
  handler->DoAction();
  handler->DoAction();
  // Both calls ran the top entry. Had DoAction() popped it, the second call would have reached y
  // and the counts would be 1 and 1.
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(handler->list.size(), 2u);
}

// ---------------------------------------------------------------- fades

// A fade object with a full-screen image; AutoStart off unless asked.
Fade* makeFade(float duration, bool autoStart = false) {
  auto* o = eng::createObject("Fade");
  // The image comes first because the fade's configuration below stores a pointer to it.
  auto* image = o->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) { i.color = eng::Color::black(); });
  return o->addComponentConfigured<Fade>([&](Fade& f) {
    f.FadeImage = image;
    f.FadeDuration = duration;
    f.AutoStart = autoStart;
  });
}

TEST_F(UiTest, FadeRunsOnRealTimeAndEndsOnTheFullValue) {
  Fade* fade = nullptr;
  scene([&] { fade = makeFade(1); });
  frames(1);
  eng::Time::setTimeScale(0);  // paused: the fade still runs
  std::vector<float> alphas;
  fade->StartFade(true);
  fade->StartFade(false);  // ignored while running, direction included
  // The cap is over three times the 60 frames expected, so a fade that never ends fails the
  // assertion after the loop instead of hanging the test.
  int guard = 0;
  while (fade->m_started && guard++ < 200) {
    // Read before each frame, so the number of values equals the number of frames the fade took.
    alphas.push_back(fade->FadeImage->color.a);
    frames(1);
  }
  ASSERT_FALSE(fade->m_started);
  EXPECT_NEAR(static_cast<double>(alphas.size()), 60.0, 2.0) << "about one second at 60 frames per second";
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LE(alphas[i], alphas[i - 1]) << "a fade-in only clears";
  // Compared exactly: the last step has to set the end value itself, because adding up frame times
  // would stop a little before or beyond it.
  EXPECT_EQ(fade->FadeImage->color.a, 0.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf());

  // The first fade left its object hidden and the time scale is still 0, so this start must work
  // from a hidden fade and on real time again.
  fade->StartFade(false);
  for (int i = 0; i < 200 && fade->m_started; ++i) frames(1);
  EXPECT_EQ(fade->FadeImage->color.a, 1.0f);
  EXPECT_FALSE(fade->gameObject().activeSelf()) << "a plain fade-out hides the fade once opaque";
}

TEST_F(UiTest, GoToScreenWithoutFadeSwitchesAtOnce) {
  GoToScreen* go = nullptr;
  eng::GameObject *here = nullptr, *extra = nullptr, *target = nullptr;
  scene([&] {
    here = eng::createObject("Here");
    extra = eng::createObject("Extra");
    target = eng::createObject("Target");
    target->setActive(false);
    go = here->addComponentConfigured<GoToScreen>([&](GoToScreen& g) {
      g.ThisScreen = here;
      g.ExtraScreensToHide = {extra};
      g.Targets = {target};
    });
  });
  frames(1);
  // FadeScreen was left unset, so the switch is complete when Go() returns. No frame runs before
  // the checks.
  go->Go();
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FALSE(here->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
}

TEST_F(UiTest, GoToScreenBehindAFadeSwitchesWhenOpaqueThenUncovers) {
  GoToScreen* go = nullptr;
  Fade* fade = nullptr;
  eng::GameObject *here = nullptr, *target = nullptr;
  std::vector<bool> heard;
  float alphaWhenCovered = -1;
  scene([&] {
    fade = makeFade(0.5f);
    // The fade begins hidden, so Go() has to bring it up before it can cover anything.
    fade->gameObject().setActive(false);
    here = eng::createObject("Here");
    target = eng::createObject("Target");
    target->setActive(false);
    // The button sits under the screen that gets hidden. It is inactive from the moment of the
    // switch, so the fade-in that follows must not depend on it.
    auto* button = eng::createObject("Button", here);
    go = button->addComponentConfigured<GoToScreen>([&](GoToScreen& g) {
      g.ThisScreen = here;
      g.Targets = {target};
      g.FadeScreen = fade;
    });
  });
  frames(1);
  // The pair of this and 7 identifies the subscription. The removal at the end needs the same
  // pair, and until then this is the one listener the count still finds.
  fade->OnFadeFinished.add(this, 7, [&](bool fadeIn) {
    heard.push_back(fadeIn);
    // Read inside the callback, because the fade-in starts straight afterwards and may have
    // lowered the alpha by the time the frame ends.
    if (!fadeIn) alphaWhenCovered = fade->FadeImage->color.a;
  });
  go->Go();
  int guard = 0;
  while (heard.empty() && guard++ < 200) {
    EXPECT_FALSE(target->activeSelf()) << "nothing changes before the screen is covered";
    frames(1);
  }
  ASSERT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_EQ(alphaWhenCovered, 1.0f);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FALSE(here->activeSelf());
  EXPECT_TRUE(fade->m_started) << "the fade-in follows at once";
  for (int i = 0; i < 200 && fade->m_started; ++i) frames(1);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_FALSE(fade->m_isFadeOutIn);
  EXPECT_EQ(fade->OnFadeFinished.listenerCount(), 1u) << "the screen switch unsubscribed itself";
  fade->OnFadeFinished.remove(this, 7);
}

TEST_F(UiTest, GoToScreenDuringARunningFadeWaitsForItsNextFadeOut) {
  GoToScreen* go = nullptr;
  Fade* fade = nullptr;
  eng::GameObject *here = nullptr, *target = nullptr;
  scene([&] {
    fade = makeFade(0.25f, true);  // fades in as the scene starts
    here = eng::createObject("Here");
    target = eng::createObject("Target");
    target->setActive(false);
    go = eng::createObject("Button", here)->addComponentConfigured<GoToScreen>([&](GoToScreen& g) {
      g.ThisScreen = here;
      g.Targets = {target};
      g.FadeScreen = fade;
    });
  });
  // The fade takes 0.25 s, 15 frames, so after two frames it is surely still running.
  frames(2);
  ASSERT_TRUE(fade->m_started);
  // The running fade ignores a second start, but the subscription made here stays. It hears the
  // end of the fade-in, does nothing with it and waits for an end that covers the screen.
  go->Go();
  for (int i = 0; i < 100 && fade->m_started; ++i) frames(1);
  EXPECT_FALSE(target->activeSelf()) << "no second fade was started and the fade-in does not switch";
  // The test starts this fade-out itself, without another Go(), so only the subscription still
  // waiting can make the switch.
  fade->StartFade(false);
  for (int i = 0; i < 100 && fade->m_started; ++i) frames(1);
  EXPECT_TRUE(target->activeSelf());
  EXPECT_FALSE(here->activeSelf());
}

TEST_F(UiTest, FadeMasterActsOnceAfterOpaqueAndStandsStillWhilePaused) {
  FadeMaster* master = nullptr;
  scene([&] {
    auto* o = eng::createObject("FadePanel");
    // The panel starts clear and in a colour other than black, so a fade that wrote a whole colour
    // instead of the alpha would show in the red value checked at the end.
    o->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) { i.color = eng::Color::hex(0x102030, 0.0f); });
    master = o->addComponentConfigured<FadeMaster>([](FadeMaster& m) { m.fadeIn = false; });
  });
  frames(1);
  ASSERT_EQ(FadeMaster::Instance, master);
  int calls = 0;
  float alphaAtCall = -1;
  master->FadeAndDo([&] {
    ++calls;
    alphaAtCall = master->fadePanel->color.a;
  });
  EXPECT_FALSE(master->fadePanel->raycastTarget) << "from its first fade the panel lets presses through";
  frames(5);
  eng::Time::setTimeScale(0);
  frames(12);  // the smoothed frame time runs down over the last ten frames
  const float frozen = master->fadePanel->color.a;
  EXPECT_LT(frozen, 1.0f);
  // Half a second more, with the frame time already run down to nothing, so the alpha must be
  // exactly the same and not merely close.
  frames(30);
  EXPECT_EQ(master->fadePanel->color.a, frozen) << "game time: a pause holds the fade";
  EXPECT_EQ(calls, 0);
  eng::Time::setTimeScale(1);
  // A full second runs on beyond the end of the fade, so an action called again on later frames
  // would be counted too.
  frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(alphaAtCall, 1.0f);
  EXPECT_NEAR(master->fadePanel->color.r, 0x10 / 255.0f, 1e-6f) << "only the alpha changes";
}

TEST_F(UiTest, OneTimeFadeInUncoversOnceAfterTheNextSceneLoad) {
  OneTimeFadeIn* panel = nullptr;
  scene([&] { panel = OneTimeFadeIn::CreateRunObject(eng::Color::hex(0x22364A), 0.3f); });
  // 30 frames are 0.5 s, longer than the 0.3 s fade. Had it begun in this scene, it would be over
  // and the alpha would be 0.
  frames(30);
  ASSERT_EQ(OneTimeFadeIn::Instance, panel);
  EXPECT_EQ(panel->fadePanel->color.a, 1.0f) << "nothing happens in the scene that made it";
  EXPECT_TRUE(panel->gameObject().activeSelf());

  world->loadSceneNow("other");
  // 10 frames are about 0.17 s of the 0.3 s, so the alpha has to lie strictly between its ends.
  // The next 30 frames carry it past the end.
  frames(10);
  const float midway = panel->fadePanel->color.a;
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  frames(30);
  EXPECT_EQ(panel->fadePanel->color.a, 0.0f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_FALSE(panel->fadePanel->raycastTarget);

  world->loadSceneNow("main_menu");
  frames(30);
  EXPECT_EQ(OneTimeFadeIn::Instance, panel) << "it survived both loads";
  EXPECT_FALSE(panel->gameObject().activeSelf()) << "never again";

  // A second one (a start-up scene built again) removes itself.
  eng::Ref<OneTimeFadeIn> twin = OneTimeFadeIn::CreateRunObject(eng::Color::black(), 0.3f);
  // The duplicate is gone only after a frame. It is held by an eng::Ref, which then tests false,
  // where a plain pointer would dangle.
  frames(1);
  EXPECT_FALSE(twin) << "the duplicate's object is gone";
  EXPECT_EQ(OneTimeFadeIn::Instance, panel);
}

// A controller without a board: enabled false, so it wakes (becoming GameManager::instance) but
// never sets a level up.
GameManager* idleController(eng::GameObject* pauseMenu) {
  return eng::createObject("GameManager")->addComponentConfigured<GameManager>([&](GameManager& g) {
    g.setEnabled(false);
    g.pauseMenu = pauseMenu;
  });
}

TEST_F(UiTest, DisableMeScriptUnpausesAtOnceThenFadesInSixStepsAndHides) {
  // Both cases run in one world, so the second scene replaces the first and GameManager::instance
  // must have moved to the new controller.
  for (bool unpause : {true, false}) {
    DisableMeScript* closer = nullptr;
    GameManager* gm = nullptr;
    scene([&] {
      auto* pause = eng::createObject("PauseMenu");
      pause->addComponent<eng::CanvasGroup>();
      closer = pause->addComponentConfigured<DisableMeScript>([&](DisableMeScript& d) { d.UIUNPAUSE = unpause; });
      gm = idleController(pause);
    });
    frames(1);
    ASSERT_EQ(GameManager::instance, gm);
    gm->Pause();
    ASSERT_EQ(eng::Time::timeScale(), 0.0f);
    // The time scale is checked with no frame in between: game time has to run again from the call
    // itself, not from the end of the fade.
    closer->Disable();
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
    // Read right after Disable(), when the first step has already been taken: 1 - 0.2 = 0.8. Each
    // later entry is the alpha after one more frame.
    std::vector<float> alphas{closer->cGroup->alpha};
    for (int i = 0; i < 30 && closer->gameObject().activeSelf(); ++i) {
      frames(1);
      alphas.push_back(closer->cGroup->alpha);
    }
    EXPECT_FALSE(closer->gameObject().activeSelf());
    EXPECT_EQ(closer->cGroup->alpha, 1.0f) << "ready for the next showing";
    // 0.8, 0.6, 0.4, 0.2, ~0, below 0: six steps, one per frame at 60 Hz.
    ASSERT_GE(alphas.size(), 6u);
    EXPECT_FLOAT_EQ(alphas[0], 0.8f);
    EXPECT_NEAR(alphas[4], 0.0f, 1e-6f);
    // The negative value stays visible for one frame, because hiding the menu and setting the
    // alpha back to 1 come with the frame after it. That 1 is the last entry in the list.
    EXPECT_LT(alphas[5], 0.0f);
    EXPECT_EQ(gm->UI_PAUSE, !unpause) << "UIUNPAUSE decides whether the board takes input again";
  }
}

TEST_F(UiTest, ExitFadeFadesFromFullOnRealTimeAtAWin) {
  eng::SpriteRenderer* sprite = nullptr;
  scene([&] {
    auto* o = eng::createObject("Ball");
    // A start value other than 1 shows whether the fade sets its own beginning or goes on from
    // what the sprite had.
    sprite = o->addComponentConfigured<eng::SpriteRenderer>([](eng::SpriteRenderer& r) { r.color.a = 0.3f; });
    o->addComponentConfigured<ExitFade>([&](ExitFade& f) { f.rend = sprite; });
  });
  frames(1);
  eng::Time::setTimeScale(0);
  // The event is raised directly, so no controller or board is needed. The first step happens
  // inside this call, since the alpha is already below 1 before a frame has run.
  GameManager::OnLevelWin(1, "easy");
  EXPECT_GT(sprite->color.a, 0.9f) << "the alpha starts from 1, not from 0.3";
  EXPECT_LT(sprite->color.a, 1.0f);
  // 27 frames are 0.45 s, just short of the half second, and the four after them make 0.52 s, just
  // past it.
  frames(27);
  EXPECT_GT(sprite->color.a, 0.0f);
  frames(4);
  EXPECT_EQ(sprite->color.a, 0.0f) << "half a second of real time, paused or not";
  // Disabled, it no longer listens.
  sprite->gameObject().getComponent<ExitFade>()->setEnabled(false);
  // A fade still listening would first set the alpha to 1 and then lower it, so an unchanged 0.5
  // after two frames proves that nothing ran.
  sprite->color.a = 0.5f;
  GameManager::OnLevelWin(2, "easy");
  frames(2);
  EXPECT_EQ(sprite->color.a, 0.5f);
}

// ---------------------------------------------------------------- the puzzle's back key

TEST_F(UiTest, BackKeyPausesThenWaitsForGameTimeAfterTheResume) {
  eng::GameObject* pause = nullptr;
  GameManager* gm = nullptr;
  MenuPopUp* popUp = nullptr;
  scene([&] {
    pause = eng::createObject("PauseMenu");
    pause->setActive(false);
    gm = idleController(pause);
    KeyPressHandler* handler = eng::createObject("BackKey")->addComponent<KeyPressHandler>();
    popUp =
        eng::createObject("PopUp")->addComponentConfigured<MenuPopUp>([handler](MenuPopUp& m) { m.handler = handler; });
  });
  frames(1);
  auto back = [&] {
    releaseKey(plat::Key::Escape);
    frames(1);
  };
  // Does by hand what closing the pause menu amounts to: hides it, releases the holds on the
  // board's input and lets game time run. Without the last, the wait for the next press would
  // never end.
  auto resume = [&] {
    pause->setActive(false);
    gm->UI_PAUSE.releaseAll();
    eng::Time::setTimeScale(1);
  };

  back();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_TRUE(gm->UI_PAUSE);
  EXPECT_EQ(eng::Time::timeScale(), 0.0f);
  // A press that was acted on shuts the key until 0.8 s of game time have passed.
  EXPECT_FALSE(popUp->available);

  frames(120);  // a long pause: game time stands still, so the wait does not run
  resume();
  back();  // right after resuming: still waiting
  EXPECT_FALSE(pause->activeSelf());
  // back() has run one frame since the resume, so this makes 41 frames, 0.68 s. The eight below
  // bring it to 49, 0.82 s, just past the wait.
  frames(40);
  EXPECT_FALSE(popUp->available) << "41 frames are less than 0.8 s";
  frames(8);  // 0.8 s of game time since the resume
  EXPECT_TRUE(popUp->available);
  back();
  EXPECT_TRUE(pause->activeSelf()) << "a later press opens the pause menu again";

  resume();
  // One second is longer than the wait, so the key is available again and only the time scale can
  // be the reason the next press does nothing.
  frames(60);
  eng::Time::setTimeScale(0.1f);
  back();
  EXPECT_FALSE(pause->activeSelf()) << "a time scale of 0.1 or less ignores the key";
}

TEST_F(UiTest, JumpToSceneAfterDelayLoadsTheMenuAfterFourTenthsOfGameTime) {
  scene([] { eng::createObject("Jump")->addComponent<JumpToSceneAfterDelay>(); });
  frames(1);  // start(): the delay begins
  eng::Time::setTimeScale(0);
  frames(60);
  EXPECT_TRUE(loaded.empty()) << "the delay stands still while paused";
  eng::Time::setTimeScale(1);
  // The delay of 0.4 s is 24 frames. The checks stand at 23 and 25, one frame to either side, so
  // rounding in the summed frame times cannot decide the result.
  frames(23);
  EXPECT_TRUE(loaded.empty());
  frames(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"main_menu"}));
}

// ---------------------------------------------------------------- navigation slides

TEST_F(UiTest, ForwardButtonsSlideFromTheRightAndBackButtonsFromTheLeft) {
  // One button: a label for failure messages, the call its press makes, the scene it must end in
  // and the side the new screen comes from.
  struct Case {
    const char* what;
    std::function<void(eng::GameObject&)> press;
    const char* target;
    SlideMaster::dir side;
  };
  const Case cases[] = {
      {"play", [](eng::GameObject& o) { o.addComponent<MainMenuScript>()->Play(); }, "level_packs",
       SlideMaster::dir::RIGHT},
      {"pack", [](eng::GameObject& o) { o.addComponent<DifficultySelect>()->SetDifficulty("hard"); }, "level_select",
       SlideMaster::dir::RIGHT},
      {"back", [](eng::GameObject& o) { o.addComponent<GoToScene>()->Go("main_menu"); }, "main_menu",
       SlideMaster::dir::LEFT},
  };
  for (const Case& c : cases) {
    restart();
    eng::GameObject* button = nullptr;
    scene([&] {
      // The buttons navigate through this object, so each new world needs one before anything is
      // pressed.
      SlideMaster::CreateRunObject(0.2f, eng::Color::black());
      button = eng::createObject("Button");
    });
    frames(1);
    c.press(*button);
    // Checked before a frame runs: the press itself starts the slide, while the scene loads later,
    // during the loop below.
    EXPECT_TRUE(SlideMaster::slideInProgress) << c.what;
    EXPECT_EQ(SlideMaster::lastDirection, c.side) << c.what;
    for (int i = 0; i < 120 && loaded.empty(); ++i) frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{c.target})) << c.what;
    // Only the pack button stores a choice, which the level select reads afterwards to know which
    // pack to show.
    if (std::string(c.what) == "pack") {
      EXPECT_EQ(eng::Prefs::getString("SelectedDifficulty"), "hard");
    }
  }
}

// ---------------------------------------------------------------- level grid

// Distinct fake sprites, so a test can tell which one a button shows.
const eng::SpriteAsset kOpenFace{11, 1, 1, "open"};
const eng::SpriteAsset kLockedFace{12, 1, 1, "locked"};
const eng::SpriteAsset kEmptyStar{13, 1, 1, "empty"};
const eng::SpriteAsset kStar{14, 1, 1, "star"};

class LevelGridTest : public UiTest {
 protected:
  // Set by grid() and valid until the next restart() or scene, which destroys the object it points
  // to.
  LevelSelectGenerator* generator = nullptr;

  // The button template as the level select builds it: root (the button, named by the
  // generator) > "Level" (LevelSelectObject) > "Face" first, "Number", "Stars" > "Star1".."Star3".
  static eng::GameObject* levelTemplate(bool unlockAll) {
    auto* root = eng::createTemplate("LevelButton");
    root->addComponent<eng::UiRect>();
    root->addComponent<eng::UiButton>();
    auto* level = eng::createObject("Level", root);
    level->addComponent<eng::UiRect>();
    // Has to be the first child, because open() looks for the face at index 0.
    eng::createObject("Face", level)->addComponentConfigured<eng::UiImage>([](eng::UiImage& i) {
      i.sprite = kOpenFace;
    });
    eng::createObject("Number", level)->addComponent<eng::UiText>();
    auto* stars = eng::createObject("Stars", level);
    for (int i = 1; i <= 3; ++i)
      eng::createObject("Star" + std::to_string(i), stars)->addComponentConfigured<eng::UiImage>([](eng::UiImage& s) {
        s.sprite = kEmptyStar;
      });
    // Only the filled star and the locked face are handed over. An empty star or an open face is
    // an image left as the template had it, and the helpers below rely on that.
    level->addComponentConfigured<LevelSelectObject>([&](LevelSelectObject& l) {
      l.starSprite = kStar;
      l.lockedSprite = kLockedFace;
      l.debugUnlockAllLevels = unlockAll;
    });
    root->setActive(false);
    return root;
  }
  void grid(int easyLevels, bool unlockAll = false, const std::function<void()>& seed = {}) {
    scene([&] {
      eng::createObject("LevelManager")->addComponentConfigured<LevelManager>([&](LevelManager& m) {
        m.EasyLevels = easyLevels;
      });
      // The stored values are written before the generator exists, because it and its buttons read
      // them when they start.
      if (seed) seed();
      SlideMaster::CreateRunObject(0.2f, eng::Color::black());
      generator = eng::createObject("Grid")->addComponentConfigured<LevelSelectGenerator>(
          [&](LevelSelectGenerator& g) { g.levelTemplate = levelTemplate(unlockAll); });
    });
    frames(2);  // the generator's start, then the buttons'
  }
  // Finds a button by its number, the name the generator gives each root. Returns null when there
  // is no such button, so tests check that before looking inside.
  LevelSelectObject* button(int n) {
    auto* root = generator->gameObject().findChild(std::to_string(n));
    return root ? root->getComponentInChildren<LevelSelectObject>() : nullptr;
  }
  // Counts the stars whose sprite was swapped for the filled one; the others still carry the
  // template's empty star.
  static int filled(const LevelSelectObject* b) {
    int n = 0;
    for (const eng::UiImage* s : {b->star1, b->star2, b->star3}) n += s->sprite == kStar ? 1 : 0;
    return n;
  }
  // An open level shows two signs, and both are required: it still has its number label and its
  // face was not swapped for the locked one.
  static bool open(const LevelSelectObject* b) {
    return b->levelNumberText != nullptr && b->gameObject().child(0)->getComponent<eng::UiImage>()->sprite == kOpenFace;
  }
};

TEST_F(LevelGridTest, AFreshInstallOpensOnlyLevelOneWithoutStars) {
  grid(5);
  ASSERT_EQ(generator->levelNum, 5);
  ASSERT_EQ(generator->gameObject().childCount(), 5);
  for (int n = 1; n <= 5; ++n) {
    ASSERT_NE(button(n), nullptr) << n;
    EXPECT_EQ(open(button(n)), n == 1) << n;
    EXPECT_EQ(filled(button(n)), 0) << n;
  }
  EXPECT_EQ(button(1)->levelNumberText->text(), "1");
  EXPECT_EQ(button(1)->difficulty, "easy") << "an absent choice means easy";
  EXPECT_EQ(generator->gameObject().findChild("2")->findChild("Level")->findChild("Number"), nullptr)
      << "a closed level loses its number label";
}

TEST_F(LevelGridTest, StarsAndLocksFollowTheStore) {
  grid(4, false, [] {
    eng::Prefs::setString("SelectedDifficulty", "easy");
    // The key is "Level", the pack and the number, with "unlocked" added for the lock. Level 1
    // needs no such flag to be open; level 3 has nothing stored and level 4 has stars only, so
    // both stay closed.
    eng::Prefs::setInt("Leveleasy1", 2);
    eng::Prefs::setInt("Leveleasy2unlocked", 1);
    eng::Prefs::setInt("Leveleasy4", 3);  // stars of a level that is not open do not show
  });
  EXPECT_TRUE(open(button(1)));
  EXPECT_EQ(filled(button(1)), 2);
  // Stars fill from the first on, so with two earned it is the third that stays empty.
  EXPECT_EQ(button(1)->star3->sprite, kEmptyStar);
  EXPECT_TRUE(open(button(2)));
  EXPECT_EQ(filled(button(2)), 0);
  EXPECT_FALSE(open(button(3)));
  EXPECT_FALSE(open(button(4)));
  EXPECT_EQ(filled(button(4)), 0);
}

TEST_F(LevelGridTest, StoredStarValuesFillAtMostThree) {
  // Each pair is the stored value and the stars shown. 5 is cut to three and -2 counts as none, so
  // a value out of range can neither run past the third star nor break the button.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {3, 3}, {5, 3}, {-2, 0}};
  for (auto [stored, shown] : cases) {
    restart();
    // The copy in the capture is needed because a structured binding cannot be captured directly
    // by a lambda in C++17.
    grid(1, false, [stored = stored] { eng::Prefs::setInt("Leveleasy1", stored); });
    EXPECT_EQ(filled(button(1)), shown) << "stored " << stored;
  }
}

TEST_F(LevelGridTest, UnlockAllOpensEveryButtonAndAClickPlaysItsLevel) {
  // Level 12 has a star but no unlocked flag. It shows the star only because every level is
  // opened; in a normal grid it would stay hidden.
  grid(12, true, [] { eng::Prefs::setInt("Leveleasy12", 1); });
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(open(button(n))) << n;
  EXPECT_EQ(filled(button(12)), 1);
  ASSERT_NE(button(12)->btn, nullptr);
  // A number of two digits, so a level read from just one character of the button's name would be
  // noticed.
  button(12)->btn->click();
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 12);
  EXPECT_TRUE(SlideMaster::slideInProgress);
  EXPECT_EQ(SlideMaster::lastDirection, SlideMaster::dir::RIGHT);
  for (int i = 0; i < 120 && loaded.empty(); ++i) frames(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"main"}));
}

TEST_F(LevelGridTest, ALockedButtonDoesNothingWhenPressed) {
  grid(3);
  ASSERT_NE(button(2)->btn, nullptr);
  // Stored beforehand with a number other than the button's, so a press that got through would
  // change it to 2.
  eng::Prefs::setInt("SelectedLevel", 1);
  button(2)->btn->click();
  EXPECT_EQ(eng::Prefs::getInt("SelectedLevel"), 1);
  EXPECT_FALSE(SlideMaster::slideInProgress);
}

TEST_F(LevelGridTest, PacksTheCountDoesNotKnowShowNoButtons) {
  // The level manager is given a count for easy alone. "Easy" shows that the name is compared with
  // its case, and 30 buttons would appear if an unknown pack fell back to easy.
  for (const char* pack : {"medium", "Easy", "nonsense"}) {
    restart();
    grid(30, false, [pack] { eng::Prefs::setString("SelectedDifficulty", pack); });
    EXPECT_EQ(generator->levelNum, 0) << pack;
    EXPECT_EQ(generator->gameObject().childCount(), 0) << pack;
  }
}

// ---------------------------------------------------------------- logo per language

TEST_F(UiTest, LogoChangerPicksTheLanguagesLogoOrTheDefault) {
  // The language tag begins with an underscore and the pair tags do not, so one has to be taken
  // off before comparing.
  struct Case {
    const char* tag;
    std::vector<std::string> pairTags;
    int defaultIndex;
    const char* expected;  // name of the copied template, or nullptr: the placeholder stays
  };
  // "_fr" matches neither en nor de, so the default index 1 gives de. "_zh_cn" loses only its
  // first underscore and matches zh_cn whole. "_it" matches nothing and index 3 lies beyond the
  // single pair, so no logo is made.
  const Case cases[] = {
      {"", {"fr", "en"}, 0, "logo_en"},
      {"_fr", {"en", "de"}, 1, "logo_de"},
      {"_de", {"en", "de", "de"}, 0, "logo_de"},  // the first of two equal tags (index 1)
      {"_zh_cn", {"en", "zh_cn"}, 0, "logo_zh_cn"},
      {"_it", {"en"}, 3, nullptr},
  };
  for (const Case& c : cases) {
    restart();
    Localization::LanguageManager manager;
    manager.languageTag = c.tag;
    // The logo finds its language through this global pointer. It points at a local variable here,
    // so it is set back to null before the case ends and the manager is destroyed.
    Localization::LanguageManager::Instance = &manager;
    eng::GameObject *screen = nullptr, *placeholder = nullptr;
    std::vector<eng::GameObject*> logos;
    scene([&] {
      screen = eng::createObject("Screen");
      placeholder = eng::createObject("Placeholder", screen);
      placeholder->setLocalPosition({3, 4, 0});
      screen->addComponentConfigured<LogoChanger>([&](LogoChanger& l) {
        l.placeholder = placeholder;
        l.defaultIndex = c.defaultIndex;
        for (std::size_t i = 0; i < c.pairTags.size(); ++i) {
          // Equal tags get distinct templates, so the test sees which one was taken.
          auto* t = eng::createTemplate("logo_" + c.pairTags[i] + (i == 2 ? "_second" : ""));
          l.pairs.push_back({c.pairTags[i], t});
        }
      });
    });
    frames(2);
    std::vector<std::string> children;
    // A destroyed child can still be in the list, so it is skipped; otherwise the replaced
    // placeholder might be counted beside the logo.
    for (auto* k : screen->children())
      if (!k->destroyed()) children.push_back(k->name());
    if (c.expected) {
      EXPECT_EQ(children, (std::vector<std::string>{std::string(c.expected) + "(Clone)"})) << c.tag;
      // The copy takes over the placeholder's position, which is why that was moved away from the
      // origin.
      EXPECT_EQ(screen->children().back()->localPosition(), (eng::Vec3{3, 4, 0})) << c.tag;
    } else {
      EXPECT_EQ(children, (std::vector<std::string>{"Placeholder"})) << "no logo, the placeholder stays";
    }
    Localization::LanguageManager::Instance = nullptr;
  }
}

// ---------------------------------------------------------------- grid layout

// Cells of 100 x 50 with gaps of 10 and 20, three columns: the block is centred across and hangs
// from the top; a short last row starts at the reading edge, under the first column.
TEST_F(UiTest, GridLayoutFillsRowsFromTheReadingEdge) {
  struct Case {
    bool rightToLeft;
    int count;
    std::vector<eng::Vec3> expected;
  };
  // Three columns are 3 * 100 + 2 * 10 = 320 wide, so the first centre lies at -160 + 50 = -110
  // and the next ones 110 further on. Rows are 50 + 20 = 70 apart, from -25 to -95. Two items make
  // 210, so their centres are at -55 and 55. Right to left mirrors only the x values.
  const Case cases[] = {
      {false, 4, {{-110, -25, 0}, {0, -25, 0}, {110, -25, 0}, {-110, -95, 0}}},
      {true, 4, {{110, -25, 0}, {0, -25, 0}, {-110, -25, 0}, {110, -95, 0}}},
      // Fewer items than columns: the block narrows to them and stays centred.
      {false, 2, {{-55, -25, 0}, {55, -25, 0}}},
      {true, 2, {{55, -25, 0}, {-55, -25, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rightToLeft ? "right to left, " : "left to right, ") + std::to_string(c.count));
    restart();
    GridLayout* layout = nullptr;
    std::vector<eng::GameObject*> items;
    scene([&] {
      auto* grid = eng::createObject("Grid");
      grid->addComponent<eng::UiRect>();
      for (int i = 0; i < c.count; ++i) items.push_back(eng::createObject(std::to_string(i), grid));
      // Only the first item has a rectangle, so the layout must place children with and without
      // one alike.
      items[0]->addComponent<eng::UiRect>();
      // A hidden child takes no cell.
      eng::createObject("hidden", grid)->setActive(false);
      layout = grid->addComponentConfigured<GridLayout>([&](GridLayout& g) {
        g.columns = 3;
        g.cellSize = {100, 50};
        g.spacing = {10, 20};
        g.rightToLeft = c.rightToLeft;
      });
    });
    frames(1);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(items[i]->localPosition(), c.expected[i]) << "item " << i;
    // The layout also writes its block's size into its own rectangle: four items take two rows, 2
    // * 50 + 20 = 120 high, and two items take one row of 50. The hidden child adds to neither.
    const eng::Vec2 size = layout->gameObject().getComponent<eng::UiRect>()->size;
    EXPECT_EQ(size.x, c.count >= 3 ? 320.0f : 210.0f);
    EXPECT_EQ(size.y, c.count > 3 ? 120.0f : 50.0f);
  }
}

}  // namespace
