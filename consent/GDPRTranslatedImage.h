// Puts the picture of the consent table's language on the image of its own object: the sprite at
// `file` followed by the table's language tag, so each language can ship its own artwork.
#pragma once
#include <string>

#include "engine/Object.h"
#include "engine/Ui.h"

namespace GDPR::Localization {

class GDPRTranslatedImage : public eng::Cloneable<GDPRTranslatedImage> {
 public:
  std::string file;               // resource path without the language suffix
  eng::UiImage* image = nullptr;  // found at creation

 protected:
  void awake() override;
  // A path without a resource leaves the image without a sprite.
  void start() override;
};

}  // namespace GDPR::Localization
