// Key names as input scripts write them. One table serves both directions so they cannot drift.
#include <array>
#include <utility>

#include "platform/Input.h"
#include "platform/Types.h"

namespace plat {
namespace {

// Matches exact names against two constant tables by linear search: keys are looked up by name or
// by value, pad buttons by name alone. A button found by padButtonFromName can go on to keyForPad,
// which turns it into an ordinary key. Row order matters here, because the first match wins:
// Escape has two rows, and the "Back" alias must stay below "Escape" or keyName would start
// answering "Back".
constexpr std::array<std::pair<Key, const char*>, 59> kKeyNames{{
    {Key::Unknown, "Unknown"},
    {Key::Escape, "Escape"},
    {Key::Enter, "Enter"},
    {Key::Space, "Space"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::A, "A"},
    {Key::B, "B"},
    {Key::C, "C"},
    {Key::D, "D"},
    {Key::E, "E"},
    {Key::F, "F"},
    {Key::G, "G"},
    {Key::H, "H"},
    {Key::I, "I"},
    {Key::J, "J"},
    {Key::K, "K"},
    {Key::L, "L"},
    {Key::M, "M"},
    {Key::N, "N"},
    {Key::O, "O"},
    {Key::P, "P"},
    {Key::Q, "Q"},
    {Key::R, "R"},
    {Key::S, "S"},
    {Key::T, "T"},
    {Key::U, "U"},
    {Key::V, "V"},
    {Key::W, "W"},
    {Key::X, "X"},
    {Key::Y, "Y"},
    {Key::Z, "Z"},
    {Key::Num0, "Num0"},
    {Key::Num1, "Num1"},
    {Key::Num2, "Num2"},
    {Key::Num3, "Num3"},
    {Key::Num4, "Num4"},
    {Key::Num5, "Num5"},
    {Key::Num6, "Num6"},
    {Key::Num7, "Num7"},
    {Key::Num8, "Num8"},
    {Key::Num9, "Num9"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    // "Back" is what a phone calls the key that arrives as Escape.
    {Key::Escape, "Back"},
}};

}  // namespace

// Case counts, so "a" gives Key::Unknown while "A" gives Key::A. A caller cannot tell an
// unrecognised name from the name "Unknown" by the result.
Key keyFromName(const std::string& name) {
  if (name == "Unknown") return Key::Unknown;
  for (const auto& [key, keyText] : kKeyNames)
    if (name == keyText) return key;
  return Key::Unknown;
}

// The pointer is to a string literal, so it stays valid and must not be freed.
const char* keyName(Key key) {
  for (const auto& [k, keyText] : kKeyNames)
    if (k == key) return keyText;
  return "Unknown";
}

namespace {

// The array size must equal the number of rows: a larger one would leave null names at the end,
// which the std::string comparison cannot take. Names are separate from the key table's: "Back"
// here leads to Key::N through keyForPad, but to Key::Escape through keyFromName.
constexpr std::array<std::pair<PadButton, const char*>, 16> kPadNames{{
    {PadButton::A, "A"},
    {PadButton::B, "B"},
    {PadButton::X, "X"},
    {PadButton::Y, "Y"},
    {PadButton::Back, "Back"},
    {PadButton::Start, "Start"},
    {PadButton::LeftShoulder, "LeftShoulder"},
    {PadButton::RightShoulder, "RightShoulder"},
    {PadButton::DpadUp, "DpadUp"},
    {PadButton::DpadDown, "DpadDown"},
    {PadButton::DpadLeft, "DpadLeft"},
    {PadButton::DpadRight, "DpadRight"},
    {PadButton::StickUp, "StickUp"},
    {PadButton::StickDown, "StickDown"},
    {PadButton::StickLeft, "StickLeft"},
    {PadButton::StickRight, "StickRight"},
}};

}  // namespace

// Several buttons share a key, so the mapping cannot be reversed: DpadUp and StickUp both give
// Key::Up.
Key keyForPad(PadButton button) {
  switch (button) {
    case PadButton::A:
      return Key::Enter;
    case PadButton::B:
    case PadButton::Start:
      return Key::Escape;
    case PadButton::X:
      return Key::H;
    case PadButton::Y:
      return Key::F;
    // The pad's one spare button asks for the next slide, the hint a stuck player wants most.
    case PadButton::Back:
      return Key::N;
    case PadButton::LeftShoulder:
      return Key::Z;
    case PadButton::RightShoulder:
      return Key::R;
    case PadButton::DpadUp:
    case PadButton::StickUp:
      return Key::Up;
    case PadButton::DpadDown:
    case PadButton::StickDown:
      return Key::Down;
    case PadButton::DpadLeft:
    case PadButton::StickLeft:
      return Key::Left;
    case PadButton::DpadRight:
    case PadButton::StickRight:
      return Key::Right;
  }
  // Reached only by a value that is none of the cases above.
  return Key::Unknown;
}

// Writes out only on a match; after false it still holds what the caller put there.
bool padButtonFromName(const std::string& name, PadButton& out) {
  for (const auto& [button, text] : kPadNames) {
    if (name == text) {
      out = button;
      return true;
    }
  }
  return false;
}

}  // namespace plat
