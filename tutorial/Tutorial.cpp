// The tutorial's per-frame script and its paired subscriptions to the board's move event.
#include "tutorial/Tutorial.h"

#include "core/model/LevelChoice.h"
#include "core/GameManager.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "core/input/InputManager.h"
#include "core/model/StoredRanges.h"

namespace {
// Operation keys for the bindings made with lambdas; the object binds them to this tutorial.
constexpr std::size_t kUnsubscribeKey = 1;
}  // namespace

void Tutorial::start() {
  const std::string pack = LevelChoice::selectedPack("");
  const int level = LevelChoice::selectedNumber(0);
  if (pack != levelGroup || level != levelNumber) gameObject().setActive(false);
}

void Tutorial::update() {
  if (frames.empty()) return;  // a script made only of removed key frames has nothing left to play
  // The hand rests between strokes while its clock runs on; the window must not sleep through it.
  eng::World::current().keepAwake();
  currentTime += eng::Time::deltaTime();
  if (frameCounter >= static_cast<int>(frames.size())) frameCounter = 0;
  const KeyFrame k = frames[static_cast<std::size_t>(frameCounter)];
  InputManager::IsFaking = k.blockInput;
  if (currentTime > k.time) {
    // The overshoot is not carried over: the next key frame starts that much late.
    currentTime = k.time - currentTime;
    if (k.removeOnEnd) {
      if (GameManager::instance) GameManager::instance->FakeMove(k.move.inputStart, k.move.inputEnd);
      frames.erase(frames.begin() + frameCounter);
    } else {
      ++frameCounter;
    }
    if (frameCounter == static_cast<int>(frames.size())) frameCounter = 0;
    if (!frames.empty() && !frames[static_cast<std::size_t>(frameCounter)].removeOnEnd) subscribeToTileMoves();
  }
  if (!frames.empty()) {
    const KeyFrame& now = frames[static_cast<std::size_t>(frameCounter)];
    gameObject().setWorldPosition(eng::lerp(now.from, now.to, currentTime / now.time));
  }
  // A scripted move can stop the tutorial inside this very step, after which the step may still
  // subscribe again; the board's event outlives the scene, so nothing may stay behind.
  if (!gameObject().activeInHierarchy()) runDisableCallbacks();
}

void Tutorial::subscribeToTileMoves() {
  GameManager::OnTileMove.add(this, &Tutorial::GameManager_OnTileMove);
  onDisableCallbacks.add(this, kUnsubscribeKey,
                         [this] { GameManager::OnTileMove.remove(this, &Tutorial::GameManager_OnTileMove); });
}

void Tutorial::GameManager_OnTileMove() { gameObject().setActive(false); }

void Tutorial::runDisableCallbacks() { onDisableCallbacks.invoke(); }

void Tutorial::onDisable() { runDisableCallbacks(); }

// Every callback removes at most one subscription and there is one callback per subscription, so
// running them all once more leaves none, whatever happened after the last hide.
void Tutorial::onDestroy() { runDisableCallbacks(); }
