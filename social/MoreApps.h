// Opens the developer's page, where the player finds the other games.
#pragma once
#include <string>

#include "engine/Object.h"

namespace Fenwright_Rate {

class MoreApps : public eng::Cloneable<MoreApps> {
 public:
  std::string developerPage;  // a setting of the build

  void OnClick();
};

}  // namespace Fenwright_Rate
