// Input scripts: one command a line, "#" starts a comment. Parsed up front so a typo stops the run
// before the first frame instead of half-way through it.
//   wait N                          N frames without input
//   press X Y | move X Y | release  the pointer, in screen pixels with the origin at the lower left
//   drag-cell X Y up|down|left|right  drag board cell (X, Y) one cell's length
//   tap-cell X Y                    press and release on the centre of board cell (X, Y)
//   click NAME                      press and release on the shown button named NAME
//   wait-for NAME [SECONDS]         idle frames until the button named NAME is shown and usable,
//                                   failing after SECONDS of real time (default 30)
//   key NAME                        press and release a key ("Escape", "A", "Num1"...), with
//                                   modifiers before it: "Ctrl+Z", "Alt+Enter", "Shift+Tab"
//   pad NAME                        press and release a controller button ("A", "DpadUp", "LeftShoulder"...)
//   screenshot FILE                 write the last drawn frame as a PNG
//   resize W H                      change the screen to W x H pixels, as dragging the window's edge does
//   quit                            end the run
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Types.h"

struct ScriptCommand {
  enum class Kind {
    Wait,
    WaitFor,
    Press,
    Move,
    Release,
    DragCell,
    TapCell,
    Click,
    Key,
    Pad,
    Wheel,
    Screenshot,
    Resize,
    Quit
  };
  enum class Direction { Up, Down, Left, Right };
  Kind kind = Kind::Wait;
  int line = 0;          // line number in the file, from 1
  long long frames = 0;  // wait; wait-for: the real-time limit in seconds
  // press, move (pixels); drag-cell, tap-cell (cell); resize (width, height in pixels); wheel
  // (notches in y)
  float x = 0, y = 0;
  Direction direction = Direction::Up;
  plat::Key key = plat::Key::Unknown;
  unsigned modifiers = 0;  // key: plat::kMod* held with it
  plat::PadButton pad = plat::PadButton::A;
  std::string text;  // click, wait-for: object name; screenshot: file
};

// nullopt on the first bad line, with "line N: reason" in error.
std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text, std::string& error);
