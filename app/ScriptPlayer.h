// Plays an input script through a backend's scripted input, so every press takes the same road as
// a player's finger: platform input, the engine's UI pass, the game's pointer facade.
// Each pointer, key or resize command takes one frame; click takes two (press, release); drag-cell
// ten (press, six moves over one cell's length, two held frames, release); tap-cell two (press,
// release); screenshot takes none.
#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/Math.h"
#include "platform/Types.h"

namespace eng {
class UiButton;
class World;
}  // namespace eng
namespace plat {
class ScriptedInput;
}

class ScriptPlayer {
 public:
  ScriptPlayer(std::vector<ScriptCommand> commands, plat::ScriptedInput& input, eng::World& world);

  // Runs before each frame: queues that frame's input and takes screenshots. False when the
  // script said quit.
  bool beforeFrame();
  // Every command has been played (the input of the last one was handed to a frame).
  bool finished() const { return finished_; }
  // A command could not be carried out (no such button, no board); each failure logged one line.
  bool failed() const { return failures_ > 0; }
  // Commands not reached when the run ended.
  std::size_t commandsLeft() const { return commands_.size() - next_; }

 private:
  bool startClick(const ScriptCommand& c);
  bool startDrag(const ScriptCommand& c);
  bool startTap(const ScriptCommand& c);
  // The screen point of the centre of board cell (x, y), and one cell's length in pixels; false
  // (with the failure logged) when the scene has no board or camera.
  bool cellOnScreen(const ScriptCommand& c, eng::Vec3& centre, float& cellPixels);
  // A wait-for's button is pressable and has held still for a few frames (counted here).
  bool landed(const ScriptCommand& c);
  void fail(const ScriptCommand& c, const std::string& why);

  std::vector<ScriptCommand> commands_;
  plat::ScriptedInput& backend_;
  eng::World& world_;
  std::size_t next_ = 0;
  long long waitLeft_ = 0;
  // A wait-for in progress: background work (a proof, a load) finishes in real time, not in frames,
  // and headless frames pass far faster than real time.
  const ScriptCommand* waitingFor_ = nullptr;
  std::chrono::steady_clock::time_point waitDeadline_;
  std::string waitWhy_;  // why the button has not landed yet, for the failure's line
  plat::RectF lastRect_{};
  int stillFrames_ = 0;
  std::deque<std::function<void()>> steps_;  // input for the coming frames of a multi-frame command
  bool finished_ = false;
  int failures_ = 0;
};

// Where a script's pointer goes, in output pixels (origin lower left): the centre of the shown,
// usable button whose object is named name, and of board cell (x, y) of the scene's board (with
// the length of one cell). False when there is none. A page's test probe asks the same.
bool shownButtonCentre(eng::World& world, const std::string& name, eng::Vec3& centre);
bool boardCellCentre(float x, float y, eng::Vec3& centre, float& cellPixels);
// The button click NAME presses: the one shown, usable button of that name within reach (on the
// screen, the topmost thing under its centre). Null when there is none or more than one, with the
// reason in why.
eng::UiButton* pressableButton(eng::World& world, const std::string& name, std::string& why);
