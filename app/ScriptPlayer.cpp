/*
 * Feeds a parsed script to the scripted input one frame at a time. beforeFrame first plays a
 * queued step, then counts down a wait, then polls a wait-for, and only when none of these holds
 * the frame does it take new commands. Clicks, taps and drags press at once and queue their
 * remaining input in steps_, one entry per frame. Targets are looked up in the live scene when
 * their command starts, and a command that fails is logged and counted while the script plays on.
 */
#include "app/ScriptPlayer.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Input.h"

namespace {

// Frames of a drag-cell: the moves that cover one cell, then frames held still before release.
constexpr int kDragMoveFrames = 6;
constexpr int kDragHoldFrames = 2;

}  // namespace

// Input and world are held by reference and must outlive the player.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, plat::ScriptedInput& input, eng::World& world)
    : commands_(std::move(commands)), backend_(input), world_(world) {}

void ScriptPlayer::fail(const ScriptCommand& c, const std::string& why) {
  ++failures_;
  plat::EngineLog::write("Input script line " + std::to_string(c.line) + ": " + why);
}

// A hidden, disabled or non-interactable object of the same name is passed over, so a later usable
// one is still found. centre is untouched when the result is false.
bool shownButtonCentre(eng::World& world, const std::string& name, eng::Vec3& centre) {
  for (eng::GameObject* o : world.sceneObjects()) {
    if (o->name() != name || !o->activeInHierarchy()) continue;
    auto* button = o->getComponent<eng::UiButton>();
    auto* rect = o->getComponent<eng::UiRect>();
    if (!button || !rect || !button->isActiveAndEnabled() || !button->isInteractable()) continue;
    const plat::RectF r = rect->screenRect();
    centre = eng::Vec3{r.x + r.w / 2, r.y + r.h / 2, 0};
    return true;
  }
  return false;
}

bool boardCellCentre(float x, float y, eng::Vec3& centre, float& cellPixels) {
  // The puzzle's board and the editor's both hang their cells from an object of this name.
  eng::GameObject* holder = eng::findObject("TilesHolder");
  eng::Camera* camera = eng::Camera::main();
  if (!holder || !camera) return false;
  auto screenOf = [&](float cx, float cy) {
    return camera->worldToScreenPoint(holder->localToWorld(eng::Vec3{cx, cy, 0}));
  };
  centre = screenOf(x, y);
  // Cell centres lie one unit apart in the holder's local space, so the distance on screen to the
  // neighbour at x + 1 is one cell's length under the current camera and scaling.
  cellPixels = eng::distance(centre, screenOf(x + 1, y));
  return true;
}

bool ScriptPlayer::startClick(const ScriptCommand& c) {
  eng::Vec3 centre;
  if (!shownButtonCentre(world_, c.text, centre)) {
    fail(c, "no shown, usable button named \"" + c.text + "\"");
    return false;
  }
  backend_.pointerPress(centre.x, centre.y);
  // The release waits for the next frame, so the press gets a frame of its own.
  steps_.push_back([this] { backend_.pointerRelease(); });
  return true;
}

bool ScriptPlayer::cellOnScreen(const ScriptCommand& c, eng::Vec3& centre, float& cellPixels) {
  if (boardCellCentre(c.x, c.y, centre, cellPixels)) return true;
  // boardCellCentre does not say which part was absent, so the holder is looked up again to pick
  // the message.
  fail(c, eng::findObject("TilesHolder") ? "no main camera" : "no board (no active object named \"TilesHolder\")");
  return false;
}

bool ScriptPlayer::startTap(const ScriptCommand& c) {
  eng::Vec3 centre;
  float cell = 0;
  if (!cellOnScreen(c, centre, cell)) return false;
  backend_.pointerPress(centre.x, centre.y);
  steps_.push_back([this] { backend_.pointerRelease(); });
  return true;
}

// The direction is applied along the screen's axes, and the length measured along x serves for
// vertical drags too.
bool ScriptPlayer::startDrag(const ScriptCommand& c) {
  eng::Vec3 centre;
  float cell = 0;
  if (!cellOnScreen(c, centre, cell)) return false;
  eng::Vec3 dir{0, 0, 0};
  switch (c.direction) {
    case ScriptCommand::Direction::Up: dir = {0, 1, 0}; break;
    case ScriptCommand::Direction::Down: dir = {0, -1, 0}; break;
    case ScriptCommand::Direction::Left: dir = {-1, 0, 0}; break;
    case ScriptCommand::Direction::Right: dir = {1, 0, 0}; break;
  }
  backend_.pointerPress(centre.x, centre.y);
  for (int k = 1; k <= kDragMoveFrames; ++k) {
    // Each point is measured from the start, so rounding does not build up: with 120-pixel cells
    // the offsets are 20, 40, up to exactly 120. p is captured by value because the step runs in a
    // later frame.
    const eng::Vec3 p = centre + dir * (cell * static_cast<float>(k) / kDragMoveFrames);
    steps_.push_back([this, p] { backend_.pointerMove(p.x, p.y); });
  }
  // An empty step still uses up a frame, which holds the pointer still at its end point.
  for (int k = 0; k < kDragHoldFrames; ++k) steps_.push_back([] {});
  steps_.push_back([this] { backend_.pointerRelease(); });
  return true;
}

bool ScriptPlayer::beforeFrame() {
  if (!steps_.empty()) {
    // Moved out and popped first, so the queue no longer holds the step while it runs.
    auto step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
  }
  if (waitLeft_ > 0) {
    --waitLeft_;
    return true;
  }
  if (waitingFor_) {
    eng::Vec3 centre;
    if (!shownButtonCentre(world_, waitingFor_->text, centre)) {
      // The limit is real time; until it passes, each frame looks again. Once the button is found
      // or the limit is reached, the next command starts in this same frame.
      if (std::chrono::steady_clock::now() < waitDeadline_) return true;
      fail(*waitingFor_, "no shown, usable button named \"" + waitingFor_->text + "\" after " +
                             std::to_string(waitingFor_->frames) + " s");
    }
    waitingFor_ = nullptr;
  }
  // Commands that use no frame, such as a screenshot, "wait 0" or a failed click, break out of the
  // switch only, and the loop goes on to the next command in the same call.
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        if (c.frames > 0) {
          // The current frame is the first of the wait: "wait 3" returns now with 2 left, and the
          // next two calls use those up.
          waitLeft_ = c.frames - 1;
          return true;
        }
        break;
      case ScriptCommand::Kind::WaitFor:
        // Points into commands_, which must not be changed while a wait-for is pending. The first
        // look comes on the next call, so even a button already shown costs one frame.
        waitingFor_ = &c;
        waitDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(c.frames);
        return true;
      case ScriptCommand::Kind::Press: backend_.pointerPress(c.x, c.y); return true;
      case ScriptCommand::Kind::Move: backend_.pointerMove(c.x, c.y); return true;
      case ScriptCommand::Kind::Release: backend_.pointerRelease(); return true;
      case ScriptCommand::Kind::Key: backend_.keyPress(c.key, c.modifiers); return true;
      case ScriptCommand::Kind::Pad: backend_.padPress(c.pad); return true;
      case ScriptCommand::Kind::Wheel: backend_.wheel(c.y); return true;
      case ScriptCommand::Kind::Click:
        if (startClick(c)) return true;
        break;
      case ScriptCommand::Kind::DragCell:
        if (startDrag(c)) return true;
        break;
      case ScriptCommand::Kind::TapCell:
        if (startTap(c)) return true;
        break;
      case ScriptCommand::Kind::Screenshot:
        // A run without a renderer counts as a failed screenshot.
        if (!world_.platform().renderer || !world_.platform().renderer->saveScreenshot(c.text))
          fail(c, "could not write screenshot " + c.text);
        break;
      case ScriptCommand::Kind::Resize:
        if (backend_.resize(static_cast<int>(c.x), static_cast<int>(c.y))) return true;
        fail(c, "could not resize the screen to " + std::to_string(static_cast<int>(c.x)) + "x" +
                    std::to_string(static_cast<int>(c.y)));
        break;
      // Commands after quit stay unread and are counted by commandsLeft.
      case ScriptCommand::Kind::Quit: finished_ = true; return false;
    }
  }
  // Reached on the call after the last command's final frame: a script of one press finishes on
  // the second call. The result stays true, since false is kept for quit.
  finished_ = true;
  return true;
}
