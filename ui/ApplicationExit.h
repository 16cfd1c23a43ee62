// The quit button.
#pragma once
#include "engine/Object.h"

class ApplicationExit : public eng::Cloneable<ApplicationExit> {
 public:
  void OnClick();
};
