/*
 * Finds the image at awake and loads its sprite at start, when the table must exist: file "Logo"
 * with tag "_de" gives "Logo_de".
 */
#include "consent/GDPRTranslatedImage.h"

#include "consent/GDPRLocalization.h"
#include "engine/Resources.h"

namespace GDPR::Localization {

void GDPRTranslatedImage::awake() { image = gameObject().getComponent<eng::UiImage>(); }

void GDPRTranslatedImage::start() {
  if (image == nullptr) return;
  if (GDPRLocalization::Instance == nullptr) throw Exceptions::NoInstance();
  image->sprite = eng::Resources::loadSprite(file + GDPRLocalization::Instance->languageTag);
}

}  // namespace GDPR::Localization
