// A looping script of key frames played on one level of one pack: the tutorial's graphic glides
// between world positions, may shut the player's pointer out, and may end a key frame with a
// scripted move. It stops, hidden, at the first tile move it is listening for.
#pragma once
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"

class Tutorial : public eng::Cloneable<Tutorial> {
 public:
  struct MoveSim {
    eng::Vec3 inputStart;  // world point on the tile to move
    eng::Vec3 inputEnd;    // the tile's target position in the board frame
  };
  struct KeyFrame {
    eng::Vec3 from;            // world position when the key frame begins
    eng::Vec3 to;              // world position when it ends
    float time = 1;            // seconds, above 0
    bool removeOnEnd = false;  // perform move at the end, then drop this key frame
    MoveSim move;
    bool blockInput = false;  // the input facade fakes (shuts the player out) while it plays
  };

  std::string levelGroup;
  int levelNumber = 0;
  std::vector<KeyFrame> frames;
  int frameCounter = 0;
  float currentTime = 0;

  void GameManager_OnTileMove();

 protected:
  void start() override;
  void update() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void subscribeToTileMoves();
  void runDisableCallbacks();

  // Each subscription to the board's move event adds one callback here that removes it again.
  eng::Event<> onDisableCallbacks;
};
