// Lights the rate panel's stars while the pointer is over them.
#pragma once
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Ui.h"

namespace Fenwright_Rate {

class StarScript : public eng::Cloneable<StarScript> {
 public:
  std::vector<eng::UiImage*> stars;  // scene data
  eng::Color pressedColor;
  eng::Color normalColor;

  void OnMouseOverStart();
  void OnMouseOverEnd();
};

}  // namespace Fenwright_Rate
