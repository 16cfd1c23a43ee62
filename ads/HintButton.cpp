// Goes through the button's own click, so an unusable or hidden button stays quiet.
#include "ads/HintButton.h"

void HintButton::ShowAd() {
  if (resumebutton) resumebutton->click();
}
