// The editor's tile palette: one button per catalogue entry, in catalogue order, each showing the
// entry's own pictures (its body, its pipe as the catalogue turns it, a booster's arrow). A press
// puts that entry in the selected cell through the editor's ChangeTile.
#pragma once
#include <vector>

#include "engine/Object.h"

class SelectorScript : public eng::Cloneable<SelectorScript> {
 public:
  // The object carrying the LevelEditor (scene data).
  eng::GameObject* levelEditor = nullptr;
  // The model button (scene data): a button with an image whose first child is the overlay image;
  // it sits in the palette's layout container and is destroyed once the buttons are built.
  eng::GameObject* addTileIdentity = nullptr;
  // The button and the booster overlay being built.
  eng::GameObject* AuxGO = nullptr;
  eng::GameObject* AUXGO = nullptr;

  // What a built button is bound to.
  struct TileButton {
    int id = 0;
    SelectorScript* palette = nullptr;
  };
  std::vector<TileButton> buttons;

  // Puts catalogue entry id in the editor's selected cell.
  void Select(int id) const;

 protected:
  void start() override;
};
