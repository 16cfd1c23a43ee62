// What the puzzle scene adds to make a level read and feel right, on top of the board's rules: the
// caption that says once which pieces move. Built after the scene's own objects, which it finds by
// name.
#include <string>

#include "app/scenes/MenuKit.h"
#include "app/scenes/Scenes.h"
#include "engine/Prefs.h"

namespace {

// The first level played without the hand holds every kind of piece: movable ones, bolted ones and
// stones. That is where the difference is said, once, in the hint slot under the top bar.
constexpr const char* kLegendPack = "easy";
constexpr int kLegendLevel = 2;

void addTileLegend(eng::GameObject* canvas) {
  if (eng::Prefs::getString("SelectedDifficulty", "easy") != kLegendPack) return;
  if (eng::Prefs::getInt("SelectedLevel", 1) != kLegendLevel) return;
  menu::makeLabel(canvas, "Label_tutorial_tiles", "tutorial_tiles", menu::kTop, {0, -422, 0}, {940, 160},
                  {.fontSize = 48, .color = menu::kCream, .wrap = true});
}

}  // namespace

void dressPuzzleScene(const MainSceneParts& parts) {
  if (parts.canvas) addTileLegend(parts.canvas);
}
