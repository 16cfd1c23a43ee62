// The event dispatcher: progress keys after a win, the hint counter, and its subscriptions over the
// life of the run (one live dispatcher, every binding removed when it goes).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio/EventsDispatcher.h"
#include "audio/SoundManager.h"
#include "audio_world.h"
#include "core/GameManager.h"
#include "engine/Prefs.h"

namespace {

// How many listeners each of the eleven events the dispatcher hears has.
std::vector<std::size_t> listenerCounts() {
  return {GameManager::OnLevelWin.listenerCount(),    GameManager::OnLevelLoaded.listenerCount(),
          GameManager::OnTileMove.listenerCount(),    GameManager::OnBallRolling.listenerCount(),
          GameManager::OnBallFinish.listenerCount(),  GameManager::OnBallAccelero.listenerCount(),
          GameManager::TilePop.listenerCount(),       GameManager::OnPackFinish.listenerCount(),
          GameManager::OnLevelChange.listenerCount(), GameManager::OnBallOnAcceleroTile.listenerCount(),
          GameManager::OnHintUsed.listenerCount()};
}

const std::vector<std::size_t> kOneEach(11, 1);

}  // namespace

TEST(LevelWon, StoresTheProgressKeysAndFlushesThem) {
  struct Key {
    std::string name;
    std::optional<int> value;  // nullopt: must be absent
  };
  struct Case {
    const char* pack;
    int level;
    std::vector<Key> keys;
  };
  const std::vector<Case> cases = {
      {"easy", 5, {{"easyCompleted5", 1}, {"Leveleasy6unlocked", 1}, {"onesignaleasy", 5}}},
      // The last level of the 40-level pack opens nothing.
      {"easy", 40, {{"easyCompleted40", 1}, {"Leveleasy41unlocked", std::nullopt}, {"onesignaleasy", 40}}},
      // Lower case for the completion and unlock keys; the highest-level key keeps the name as sent.
      {"Easy",
       5,
       {{"easyCompleted5", 1},
        {"Leveleasy6unlocked", 1},
        {"onesignalEasy", 5},
        {"onesignaleasy", std::nullopt},
        {"EasyCompleted5", std::nullopt}}},
      // A pack the level manager does not know: no unlock, the other keys all the same.
      {"bonus", 2, {{"bonusCompleted2", 1}, {"Levelbonus3unlocked", std::nullopt}, {"onesignalbonus", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pack) + " " + std::to_string(c.level));
    AudioWorld w;
    GameManager::OnLevelWin(c.level, c.pack);
    const auto disk = w.onDisk();
    for (const Key& k : c.keys) {
      SCOPED_TRACE(k.name);
      if (k.value) {
        EXPECT_EQ(disk.getInt(k.name, -1), *k.value);
      } else {
        EXPECT_FALSE(disk.hasKey(k.name));
      }
    }
    EXPECT_EQ(w.plays(w.sound().winSound), 1);
  }
}

TEST(LevelWon, HighestLevelOnlyGrowsAndRepeatsDoNotAccumulate) {
  AudioWorld w;
  GameManager::OnLevelWin(7, "easy");
  GameManager::OnLevelWin(3, "easy");
  GameManager::OnLevelWin(3, "easy");
  const auto disk = w.onDisk();
  EXPECT_EQ(disk.getInt("onesignaleasy", -1), 7);
  EXPECT_EQ(disk.getInt("easyCompleted3", -1), 1);
  EXPECT_EQ(disk.getInt("Leveleasy4unlocked", -1), 1);
  EXPECT_EQ(disk.getInt("Leveleasy8unlocked", -1), 1);
}

TEST(Dispatcher, PackFinishChangesNothing) {
  AudioWorld w;
  eng::Prefs::save();
  const auto before = w.onDisk().all();
  w.device().clearAudioCalls();
  GameManager::OnPackFinish(40, "easy");
  eng::Prefs::save();
  EXPECT_EQ(w.onDisk().all(), before);
  EXPECT_TRUE(w.device().audioCalls().empty());
}

TEST(Dispatcher, CountsHintsAndResetsTheStarPitchOnLevelLoaded) {
  AudioWorld w;
  GameManager::OnHintUsed();
  GameManager::OnHintUsed();
  EXPECT_EQ(eng::Prefs::getInt("totalusedhints", 0), 2);

  w.sound().StarSound();
  w.sound().StarSound();
  EXPECT_NEAR(w.pitch(w.sound().starSound), 1.2f, 1e-5);
  GameManager::OnLevelLoaded();
  EXPECT_NEAR(w.pitch(w.sound().starSound), 1.0f, 1e-5);
}

TEST(Dispatcher, ADuplicateFromAReloadedSceneNeitherSubscribesNorUnsubscribesTheLiveOne) {
  AudioWorld w;
  EXPECT_EQ(listenerCounts(), kOneEach);
  EventsDispatcher* live = EventsDispatcher::instance;
  eng::Ref<eng::GameObject> duplicate;
  w.world().registerScene("again", 1, [&] {
    duplicate = eng::createObject("EventsDispatcher");
    duplicate->addComponent<EventsDispatcher>();
  });
  w.world().loadSceneNow("again");
  w.world().runFrame();
  w.world().runFrame();

  EXPECT_FALSE(duplicate);
  EXPECT_EQ(EventsDispatcher::instance, live);
  EXPECT_EQ(listenerCounts(), kOneEach);
  GameManager::OnLevelWin(1, "easy");
  EXPECT_EQ(w.plays(w.sound().winSound), 1);
}

TEST(Dispatcher, RemovesEveryHandlerWhenItGoes) {
  AudioWorld w;
  ASSERT_EQ(listenerCounts(), kOneEach);
  eng::destroyImmediate(&EventsDispatcher::instance->gameObject());
  EXPECT_EQ(EventsDispatcher::instance, nullptr);
  EXPECT_EQ(listenerCounts(), std::vector<std::size_t>(11, 0));
  GameManager::OnLevelWin(5, "easy");
  EXPECT_FALSE(eng::Prefs::hasKey("easyCompleted5"));
}
