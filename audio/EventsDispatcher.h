// The run-long listener that turns the board's events into sounds and into the progress keys a won
// level leaves in the preferences store. Holds no game state of its own.
#pragma once
#include <string>

#include "engine/Object.h"

class EventsDispatcher : public eng::Cloneable<EventsDispatcher> {
 public:
  // The live dispatcher; a later duplicate destroys its own object and never subscribes.
  static inline EventsDispatcher* instance = nullptr;

 protected:
  void awake() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void LevelWonPopUp(int level, const std::string& difficulty);
  void LevelChange();
  void TileMoving();
  void BallRolling();
  void BallFinished();
  void BallBoost();
  void TilePopSound();
  void PackFinished(int lvlNum, const std::string& Difficulty);
  void CancelSounds(int level, const std::string& difficulty);
  void PlayAlienWave();
  void HintsUpdate();
};
