/*
 * Tints the listed stars on pointer entry and exit, passing over null entries.
 */
#include "social/StarScript.h"

namespace Fenwright_Rate {

void StarScript::OnMouseOverStart() {
  for (auto* s : stars)
    if (s) s->color = pressedColor;
}

void StarScript::OnMouseOverEnd() {
  for (auto* s : stars)
    if (s) s->color = normalColor;
}

}  // namespace Fenwright_Rate
