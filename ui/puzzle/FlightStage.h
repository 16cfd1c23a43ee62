// While the tiles fly off, each one fades out as it nears the bottom button bar (or the top bar),
// so no tile tumbles across the buttons or shows through the ones that are switched off.
#pragma once
#include "engine/Object.h"

class GameManager;
namespace eng {
class UiRect;
}

class FlightStage : public eng::Cloneable<FlightStage> {
 public:
  GameManager* game = nullptr;  // the scene's board controller
  eng::UiRect* topBar = nullptr;
  eng::UiRect* bottomBar = nullptr;

 protected:
  void lateUpdate() override;
};
