// What the puzzle's effects ask of the board and the button bars: where the finish tile is, how much
// room a flying tile has before a bar, and fading a tile with everything on it.
#pragma once
#include "engine/Object.h"

class GameManager;
namespace eng {
class UiRect;
}

// A flying tile (or a spark) fades out over its last stretch before a button bar: gone once its
// lowest corner touches the bar's edge, fully there while that corner is this far (in cells) from it.
inline constexpr float kFlightFadeCells = 0.35f;

// The world height of a bar's inner edge: the top of the bottom bar, the bottom of the top bar.
// Without a bar (or a camera) the edge is far off, so nothing fades.
float barEdge(const eng::UiRect* bar, bool top);
// How far a flying tile's nearest corner is from the bar edges, in world units; negative once it
// reaches over one. A cell is one unit across; the tile turns and swells in the flight.
float flightRoom(const eng::GameObject& tile, float floor, float ceiling);
// Sets the alpha of every sprite of o and its children.
void setAlphaOfTree(eng::GameObject* o, float alpha);
// The loaded board's finish tile; null before a board is loaded.
eng::GameObject* finishTileOf(const GameManager& gm);
