// Puts the logo of the current language where its placeholder stands, then removes the
// placeholder. Languages without their own logo get the default entry.
#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"

class LogoChanger : public eng::Cloneable<LogoChanger> {
 public:
  struct LogoPairs {
    std::string tag;                  // language code, "en", "de", "zh_cn"...
    eng::GameObject* logo = nullptr;  // template of that language's logo
  };

  eng::GameObject* placeholder = nullptr;
  int defaultIndex = 0;  // entry of pairs used when no tag matches
  std::vector<LogoPairs> pairs;

 protected:
  void start() override;
};
