// The sound manager's rules on the recording audio device: the stored setting, music, star and
// rolling pitches, silencing, cancellable effects, the toggle buttons and the single instance.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/ButtonSoundExtenstion.h"
#include "audio/EventsDispatcher.h"
#include "audio/SoundButton.h"
#include "audio/SoundManager.h"
#include "audio/StarAudio.h"
#include "audio_world.h"
#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Ui.h"

using Op = plat::AudioCall::Op;

namespace {

// An empty value leaves the key unwritten, so the manager meets a preference file without it. It
// has to run as AudioWorld's beforeLoad step: by then the world exists, and the scene whose
// manager reads the setting is not loaded yet.
void storeSound(std::optional<int> value) {
  if (value) eng::Prefs::setInt("soundon", *value);
}

}  // namespace

TEST(SoundSetting, StoredValueDecidesAndIsWrittenBackAtSceneStart) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  // Absent means on; anything but 1 reads as off and is rewritten as 0.
  for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
    // Each case gets its own world, so the value one case writes back cannot become the stored
    // value of the next.
    AudioWorld w([&] { storeSound(c.stored); });
    EXPECT_EQ(w.sound().SoundOn(), c.on);
    // The default of -1 tells a missing key from a stored 0. With nothing stored at first, reading
    // 1 here proves that the start itself wrote the setting to disk.
    EXPECT_EQ(w.onDisk().getInt("soundon", -1), c.on ? 1 : 0);
    EXPECT_EQ(w.playing(w.sound().backgroundMusic), c.on);
  }
}

TEST(SoundSetting, MusicPlaysExactlyWhenSoundIsOnAndMusiqueIsSet) {
  for (const bool musique : {true, false})
    for (const int stored : {1, 0}) {
      SCOPED_TRACE("musique " + std::to_string(musique) + ", stored " + std::to_string(stored));
      // musique is set inside the scene builder because the AudioWorld constructor also runs the
      // first frame, and with it every start(). Set after construction, it would come too late to
      // decide whether the music begins.
      AudioWorld w([&] { storeSound(stored); }, [&] { SoundManager::Instance->musique = musique; });
      eng::AudioSource* music = w.sound().backgroundMusic;
      EXPECT_EQ(w.playing(music), musique && stored == 1);
      w.sound().SoundTrigger();
      EXPECT_EQ(w.playing(music), musique && stored == 0);
      w.sound().SoundTrigger();
      EXPECT_EQ(w.playing(music), musique && stored == 1);
      if (!musique) {
        // The checks above sample the state only between toggles. The count covers the whole
        // recording, so it would also catch music that was started and stopped again within one
        // toggle.
        EXPECT_EQ(w.plays(music), 0);
      }
    }
}

TEST(SoundSetting, ToggleButtonsFlipStoreNotifyAndAllShowTheState) {
  // The textures 11 and 22 only need to differ, so that the image's texture tells which sprite a
  // button shows.
  const eng::SpriteAsset on{11, 1, 1, "on"}, off{22, 1, 1, "off"};
  std::vector<eng::GameObject*> buttons;
  AudioWorld w({}, [&] {
    for (const char* name : {"Sound", "PauseSound"}) {
      eng::GameObject* o = eng::createObject(name);
      o->addComponent<eng::UiImage>();
      o->addComponent<eng::UiButton>();
      o->addComponentConfigured<SoundButton>([&](SoundButton& b) {
        b.onSprite = on;
        b.offSprite = off;
      });
      buttons.push_back(o);
    }
  });
  auto shown = [](eng::GameObject* o) { return o->getComponent<eng::UiImage>()->sprite.texture; };
  int raised = 0;
  // The event is static and outlives this test, while the handler refers to the local counter. The
  // pair of &raised and 1 is the key under which the last line removes it; without that removal a
  // later toggle would write to a dead variable.
  SoundManager::OnSoundTrigger.add(&raised, 1, [&] { ++raised; });
  EXPECT_EQ(shown(buttons[0]), on.texture);
  EXPECT_EQ(shown(buttons[1]), on.texture);

  buttons[0]->getComponent<eng::UiButton>()->click();
  EXPECT_FALSE(w.sound().SoundOn());
  EXPECT_EQ(w.onDisk().getInt("soundon", -1), 0);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(shown(buttons[0]), off.texture);
  EXPECT_EQ(shown(buttons[1]), off.texture);
  EXPECT_FALSE(w.playing(w.sound().backgroundMusic));

  // A button on a hidden screen catches up when the screen is shown again.
  buttons[1]->setActive(false);
  buttons[0]->getComponent<eng::UiButton>()->click();
  EXPECT_TRUE(w.sound().SoundOn());
  EXPECT_EQ(w.onDisk().getInt("soundon", -1), 1);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(shown(buttons[0]), on.texture);
  buttons[1]->setActive(true);
  EXPECT_EQ(shown(buttons[1]), on.texture);
  // Switching on starts the music again from the beginning.
  EXPECT_TRUE(w.playing(w.sound().backgroundMusic));
  // One play comes from the scene start and the second from switching on again.
  EXPECT_EQ(w.plays(w.sound().backgroundMusic), 2);
  SoundManager::OnSoundTrigger.remove(&raised, 1);
}

TEST(StarPitch, RisesAStepPerStarAndAClickReturnsItToTheInitialPitch) {
  eng::GameObject* menuButton = nullptr;
  eng::GameObject* star = nullptr;
  // A star player set to 0.8 in the scene: the reset goes back to that, not to 1.
  AudioWorld w({}, [&] {
    // The pitch is set before any start() runs, so the manager finds 0.8 as the scene's own value
    // when it starts.
    SoundManager::Instance->starSound->setPitch(0.8f);
    menuButton = eng::createObject("WinMenu");
    menuButton->addComponent<eng::UiImage>();
    menuButton->addComponent<eng::UiButton>();
    menuButton->addComponent<ButtonSoundExtenstion>();
    star = eng::createObject("Star");
    star->addComponent<StarAudio>();
  });
  SoundManager& s = w.sound();
  auto click = [&] { menuButton->getComponent<eng::UiButton>()->click(); };
  auto starAppears = [&] { star->getComponent<StarAudio>()->PlayStarAudio(); };

  for (int i = 0; i < 3; ++i) starAppears();
  // This stops the test if a play is missing, since the lines below index the list.
  ASSERT_EQ(w.playPitches(s.starSound).size(), 3u);
  EXPECT_NEAR(w.playPitches(s.starSound)[0], 0.8f, 1e-5);
  EXPECT_NEAR(w.playPitches(s.starSound)[1], 0.9f, 1e-5);
  EXPECT_NEAR(w.playPitches(s.starSound)[2], 1.0f, 1e-5);
  // The step of 0.1 follows the play: three stars sound at 0.8, 0.9 and 1.0, and the player is
  // left at 1.1 for a fourth.
  EXPECT_NEAR(w.pitch(s.starSound), 1.1f, 1e-5);

  click();
  EXPECT_EQ(w.plays(s.buttonClick), 1);
  EXPECT_NEAR(w.pitch(s.starSound), 0.8f, 1e-5);
  starAppears();
  // This star sounds at 0.8 and leaves the player at 0.9, which is the value the silent part below
  // must find unchanged.
  EXPECT_NEAR(w.playPitches(s.starSound).back(), 0.8f, 1e-5);

  // With sound off a star neither sounds nor climbs, and a click does not reset the pitch.
  s.SoundTrigger();
  // Clearing the recording makes the play counts below start from zero. The pitch is asked of the
  // device and not read from the recorded calls.
  w.device().clearAudioCalls();
  starAppears();
  click();
  EXPECT_EQ(w.plays(s.starSound), 0);
  EXPECT_EQ(w.plays(s.buttonClick), 0);
  EXPECT_NEAR(w.pitch(s.starSound), 0.9f, 1e-5);
}

TEST(RollingBall, FastForwardRaisesThePitchAndTheEndOfTheRunResetsIt) {
  AudioWorld w;
  eng::AudioSource* rolling = w.sound().rollingBall;
  // A boost left over from an earlier run does not carry into the next one.
  GameManager::OnBallAccelero();
  GameManager::OnBallRolling();
  EXPECT_TRUE(w.playing(rolling));
  // Comparing the whole list checks two things: the ball was played once, and its pitch was back
  // at 1.0 before that play. A reset issued after the play would show up here as 1.5.
  EXPECT_EQ(w.playPitches(rolling), std::vector<float>{1.0f});

  GameManager::OnBallAccelero();
  EXPECT_FLOAT_EQ(w.pitch(rolling), 1.5f);
  EXPECT_TRUE(w.playing(rolling));
  // The count stays at one because the boost changes the pitch of the sound already running and
  // does not restart it.
  EXPECT_EQ(w.plays(rolling), 1);

  // A booster tile plays its own sound and leaves the rolling pitch alone.
  GameManager::OnBallOnAcceleroTile();
  EXPECT_EQ(w.plays(w.sound().acceleroSound), 1);
  EXPECT_FLOAT_EQ(w.pitch(rolling), 1.5f);

  GameManager::OnBallFinish();
  EXPECT_FALSE(w.playing(rolling));
  EXPECT_FLOAT_EQ(w.pitch(rolling), 1.0f);
}

TEST(RollingBall, SceneBoundModesLeaveABoostedBallAlone) {
  struct Case {
    float before;
    int mode;
    float after;
  };
  // Mode 2 takes 1.0 to 0.5 and mode 1 takes 0.5 to 1.0, but both leave 1.5 as it is. Modes 3 and
  // 0 change nothing.
  for (const Case c : {Case{1.5f, 2, 1.5f}, Case{1.5f, 1, 1.5f}, Case{1.0f, 2, 0.5f}, Case{0.5f, 1, 1.0f},
                       Case{1.0f, 3, 1.0f}, Case{0.5f, 0, 0.5f}}) {
    SCOPED_TRACE("pitch " + std::to_string(c.before) + " mode " + std::to_string(c.mode));
    AudioWorld w;
    w.sound().rollingBall->setPitch(c.before);
    w.sound().BallSoundMode(c.mode);
    EXPECT_FLOAT_EQ(w.pitch(w.sound().rollingBall), c.after);
  }
}

TEST(SoundOff, SilencesEveryEffectButNotThePitchChange) {
  struct Case {
    const char* what;
    std::function<void()> raise;
    const char* clip;
  };
  // The list is run twice. The first pass, with sound on, proves that each entry really reaches
  // its clip; without it, an event nobody listens to would also pass the silent check.
  const std::vector<Case> effects = {
      {"tile move", [] { GameManager::OnTileMove(); }, "move.wav"},
      {"tile pop", [] { GameManager::TilePop(); }, "tile_pop.wav"},
      {"ball rolling", [] { GameManager::OnBallRolling(); }, "rolling_ball.wav"},
      {"booster tile", [] { GameManager::OnBallOnAcceleroTile(); }, "booster.wav"},
      {"level won", [] { GameManager::OnLevelWin(2, "easy"); }, "win.wav"},
      {"star", [] { SoundManager::Instance->StarSound(); }, "star.wav"},
      {"click", [] { SoundManager::Instance->PlayButtonClick(); }, "click.wav"},
  };
  AudioWorld w;
  for (const Case& c : effects) {
    SCOPED_TRACE(c.what);
    w.device().clearAudioCalls();
    c.raise();
    // The whole list is compared, so an entry that also set off a second clip would fail.
    EXPECT_EQ(w.playedClips(), std::vector<std::string>{c.clip});
  }

  w.sound().SoundTrigger();
  w.device().clearAudioCalls();
  for (const Case& c : effects) c.raise();
  GameManager::OnBallAccelero();
  EXPECT_TRUE(w.playedClips().empty());
  EXPECT_FLOAT_EQ(w.pitch(w.sound().rollingBall), 1.5f);
}

TEST(CancellableSounds, LeavingALevelStopsTheFiveEffectsAndNothingElse) {
  AudioWorld w;
  SoundManager& s = w.sound();
  s.StartRollingBall();
  s.StarSound();
  s.WinSound();
  s.BubbleSound();
  s.PlayAccelero();
  s.PlayMoveSound();
  s.PlayButtonClick();
  // Only calls made from here on are recorded, so any stop issued while the sounds were being
  // started is left out of the order checked below.
  w.device().clearAudioCalls();

  GameManager::OnLevelChange(4, "easy");
  std::vector<plat::PlayerId> stopped;
  for (const auto& c : w.device().audioCalls())
    if (c.op == Op::Stop) stopped.push_back(c.player);
  // Last registered first.
  EXPECT_EQ(stopped,
            (std::vector<plat::PlayerId>{s.acceleroSound->player(), s.bubbleSpawn->player(), s.winSound->player(),
                                         s.starSound->player(), s.rollingBall->player()}));
  for (eng::AudioSource* p : {s.rollingBall, s.starSound, s.winSound, s.bubbleSpawn, s.acceleroSound})
    EXPECT_FALSE(w.playing(p));
  for (eng::AudioSource* p : {s.backgroundMusic, s.moveSound, s.buttonClick}) EXPECT_TRUE(w.playing(p));

  // The list is kept: the next level's leaving stops them again.
  GameManager::OnLevelChange(5, "easy");
  // The count runs from the clearing above, across both level changes. The ball was not started
  // again in between, so the second stop goes to a player that is already silent.
  EXPECT_EQ(w.count(s.rollingBall, Op::Stop), 2);
  EXPECT_TRUE(w.playing(s.backgroundMusic));
}

TEST(SoundManagerLifecycle, ASecondManagerIsGoneAtOnceAndNeverSounds) {
  // The id is kept by value because the duplicate's audio source is gone by the time the recording
  // is searched.
  plat::PlayerId secondMusicPlayer = 0;
  // The reference reads as empty once its object is destroyed, where a plain pointer would be left
  // dangling.
  eng::Ref<eng::GameObject> second;
  auto bringOwnManager = [&] {
    eng::GameObject* o = eng::createObject("SoundManager");
    eng::AudioSource* secondMusic = eng::createObject("BackgroundMusic", o)->addComponent<eng::AudioSource>();
    secondMusic->clip = eng::Resources::loadClip("Sounds/music");
    secondMusicPlayer = secondMusic->player();
    o->addComponentConfigured<SoundManager>([&](SoundManager& m) {
      // The duplicate gets musique and a music source with a real clip, so it has all it needs to
      // be heard if it ever started.
      m.musique = true;
      m.backgroundMusic = secondMusic;
    });
    second = o;
  };
  AudioWorld w;
  SoundManager* first = SoundManager::Instance;
  eng::AudioSource* firstMusic = first->backgroundMusic;

  // A scene loaded again that carries its own manager.
  w.world().registerScene("again", 1, [&] {
    createAudioManagers();
    bringOwnManager();
    EXPECT_FALSE(second) << "the duplicate must be gone before its scene starts";
  });
  w.world().loadSceneNow("again");
  w.world().runFrame();
  w.world().runFrame();

  EXPECT_EQ(SoundManager::Instance, first);
  EXPECT_FALSE(second);
  // The recording has not been cleared since the world was made, so one play means the reload did
  // not restart the first manager's music.
  EXPECT_EQ(w.plays(firstMusic), 1);
  EXPECT_TRUE(w.playing(firstMusic));
  // Without a real id the loop below would match no call and pass without testing anything.
  ASSERT_NE(secondMusicPlayer, 0u);
  for (const auto& c : w.device().audioCalls()) EXPECT_FALSE(c.op == Op::Play && c.player == secondMusicPlayer);
}
