// Plain value types shared by every platform interface and backend.
// Pixels are integers of the output surface; renderer rectangles have their origin at the upper left,
// pointer positions at the lower left (as the game's input code expects them).
#pragma once
#include <cstdint>
#include <string>

namespace plat {

struct Color8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color8&) const = default;
};

// A rectangle in output pixels, origin at the upper left, y downward.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  bool operator==(const RectF&) const = default;
};

using TextureId = std::uint32_t;  // 0 = no texture
using FontId = std::uint32_t;     // 0 = no font
using ClipId = std::uint32_t;     // 0 = no clip
using PlayerId = std::uint32_t;   // 0 = no player

enum class TextDirection { LeftToRight, RightToLeft };

// Keys the game reacts to. The phone back key arrives as Escape.
enum class Key {
  Unknown,
  Escape,
  Enter,
  Space,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Num0,
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

// "Escape", "A", "Num1", "F5"... as used by input scripts; Unknown for anything else.
Key keyFromName(const std::string& name);
const char* keyName(Key key);

}  // namespace plat
