// Subscriptions are made once, when the scene starts, and removed in the same order when the
// dispatcher is disabled; removal takes only this dispatcher's bindings, so a destroyed duplicate
// leaves the live one's in place.
#include "audio/EventsDispatcher.h"

#include <string>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/model/LevelChoice.h"
#include "core/model/LevelManager.h"
#include "core/model/ProgressKeys.h"
#include "engine/Prefs.h"
#include "platform/AsciiCase.h"
#include "core/model/StoredRanges.h"

namespace {

SoundManager* sound() { return SoundManager::Instance; }

}  // namespace

void EventsDispatcher::awake() {
  if (!instance) {
    instance = this;
  } else if (instance != this) {
    eng::destroy(&gameObject());
  }
  gameObject().dontDestroyOnLoad();
}

void EventsDispatcher::start() {
  GameManager::OnLevelWin.add(this, &EventsDispatcher::LevelWonPopUp);
  GameManager::OnLevelLoaded.add(this, &EventsDispatcher::LevelChange);
  GameManager::OnTileMove.add(this, &EventsDispatcher::TileMoving);
  GameManager::OnBallRolling.add(this, &EventsDispatcher::BallRolling);
  GameManager::OnBallFinish.add(this, &EventsDispatcher::BallFinished);
  GameManager::OnBallAccelero.add(this, &EventsDispatcher::BallBoost);
  GameManager::TilePop.add(this, &EventsDispatcher::TilePopSound);
  GameManager::OnPackFinish.add(this, &EventsDispatcher::PackFinished);
  GameManager::OnLevelChange.add(this, &EventsDispatcher::CancelSounds);
  GameManager::OnBallOnAcceleroTile.add(this, &EventsDispatcher::PlayAlienWave);
  GameManager::OnHintUsed.add(this, &EventsDispatcher::HintsUpdate);
}

void EventsDispatcher::onDisable() {
  GameManager::OnLevelWin.remove(this, &EventsDispatcher::LevelWonPopUp);
  GameManager::OnLevelLoaded.remove(this, &EventsDispatcher::LevelChange);
  GameManager::OnTileMove.remove(this, &EventsDispatcher::TileMoving);
  GameManager::OnBallRolling.remove(this, &EventsDispatcher::BallRolling);
  GameManager::OnBallFinish.remove(this, &EventsDispatcher::BallFinished);
  GameManager::OnBallAccelero.remove(this, &EventsDispatcher::BallBoost);
  GameManager::TilePop.remove(this, &EventsDispatcher::TilePopSound);
  GameManager::OnPackFinish.remove(this, &EventsDispatcher::PackFinished);
  GameManager::OnLevelChange.remove(this, &EventsDispatcher::CancelSounds);
  GameManager::OnBallOnAcceleroTile.remove(this, &EventsDispatcher::PlayAlienWave);
  GameManager::OnHintUsed.remove(this, &EventsDispatcher::HintsUpdate);
}

void EventsDispatcher::onDestroy() {
  if (instance == this) instance = nullptr;
}

void EventsDispatcher::LevelWonPopUp(int level, const std::string& difficulty) {
  if (auto* s = sound()) s->WinSound();
  // A level from the editor is no level of the shipped pack: nothing is unlocked or counted.
  if (LevelChoice::selected().isTestPlay()) return;
  // Nor is a friend's level: it keeps its stars under its own key and nothing else.
  if (LevelChoice::played(difficulty, level, false).kind == LevelChoice::Kind::Friend) return;
  eng::Prefs::setInt(progress::completedKey(difficulty, level), 1);
  const int count = LevelManager::Instance ? LevelManager::Instance->LevelsOf(plat::asciiLower(difficulty)) : 0;
  if (level + 1 <= count) eng::Prefs::setInt(progress::unlockKey(difficulty, level + 1), 1);
  // The highest level won, under the pack name exactly as the board sent it.
  const std::string highest = progress::highestWonKey(difficulty);
  if (eng::Prefs::getInt(highest, 0) < level) eng::Prefs::setInt(highest, level);
  eng::Prefs::save();
}

void EventsDispatcher::LevelChange() {
  if (auto* s = sound()) s->resetPitches();
}

void EventsDispatcher::TileMoving() {
  if (auto* s = sound()) s->PlayMoveSound();
}

void EventsDispatcher::BallRolling() {
  if (auto* s = sound()) s->StartRollingBall();
}

void EventsDispatcher::BallFinished() {
  if (auto* s = sound()) s->StopRollingBall();
}

void EventsDispatcher::BallBoost() {
  if (auto* s = sound()) s->BoostBallSound();
}

void EventsDispatcher::TilePopSound() {
  if (auto* s = sound()) s->BubbleSound();
}

void EventsDispatcher::PackFinished(int, const std::string&) {}

void EventsDispatcher::CancelSounds(int, const std::string&) {
  if (auto* s = sound()) s->StopCancellableSound();
}

void EventsDispatcher::PlayAlienWave() {
  if (auto* s = sound()) s->PlayAccelero();
}

// Only stored; the next flush by anyone takes it to disk.
void EventsDispatcher::HintsUpdate() {
  eng::Prefs::setInt("totalusedhints", eng::Prefs::getIntIn("totalusedhints", 0, 0, stored::kMostCount) + 1);
}
