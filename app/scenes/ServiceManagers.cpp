// The service subsystems' run-long managers. Consent comes first: what follows may read the
// player's choice or put its objects under afterConsentRoot().
#include "app/scenes/Scenes.h"

void createServiceManagers() {
  createConsentManagers();
  createAdManagers();
  createSocialManagers();
}
