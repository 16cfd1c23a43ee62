/*
 * Turns parsed script commands into pointer, key, pad and wheel input, one beforeFrame() call per
 * frame. Each call first finishes what is under way, in this order: queued steps of a multi-frame
 * command, a counted wait, a wait for a button. Only then does it read new commands, going on
 * until one uses up the frame. Click, tap and drag send their press at once and leave the rest in
 * steps_, so no later command starts before the release. Failures are logged and counted, and the
 * script carries on.
 */
#include "app/ScriptPlayer.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ui.h"
#include "engine/UiFocus.h"
#include "engine/World.h"
#include "platform/Log.h"
#include "platform/Input.h"

namespace {

// Frames of a drag-cell: the moves that cover one cell, then frames held still before release.
constexpr int kDragMoveFrames = 6;
constexpr int kDragHoldFrames = 2;
// Frames a wait-for's button must keep its rectangle before it counts as landed.
constexpr int kStillFramesToLand = 3;

}  // namespace

// The input and the world are held by reference, so both must outlive the player. commands_ must
// not change after this, because waitingFor_ points into it.
ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, plat::ScriptedInput& input, eng::World& world)
    : commands_(std::move(commands)), backend_(input), world_(world) {}

void ScriptPlayer::fail(const ScriptCommand& c, const std::string& why) {
  ++failures_;
  plat::EngineLog::write("Input script line " + std::to_string(c.line) + ": " + why);
}

namespace {

// Requires a UiRect as well as a button because the callers read its rectangle without a null
// check.
bool shownAndUsable(eng::GameObject* o, const std::string& name) {
  if (o->name() != name || !o->activeInHierarchy()) return false;
  auto* button = o->getComponent<eng::UiButton>();
  return button && o->getComponent<eng::UiRect>() && button->isActiveAndEnabled() && button->isInteractable();
}

plat::RectF rectOf(const eng::UiButton& b) { return b.gameObject().getComponent<eng::UiRect>()->screenRect(); }

}  // namespace

// Takes the first match in scene order and does not ask whether a press would reach it;
// pressableButton() does. A rectangle at (100, 40) sized 200 by 60 gives (200, 70).
bool shownButtonCentre(eng::World& world, const std::string& name, eng::Vec3& centre) {
  for (eng::GameObject* o : world.sceneObjects()) {
    if (!shownAndUsable(o, name)) continue;
    const plat::RectF r = o->getComponent<eng::UiRect>()->screenRect();
    centre = eng::Vec3{r.x + r.w / 2, r.y + r.h / 2, 0};
    return true;
  }
  return false;
}

// Duplicates are allowed as long as exactly one is reachable: two shown with one covered still
// gives a button. The shown count only picks the failure text, and why is left untouched on
// success.
eng::UiButton* pressableButton(eng::World& world, const std::string& name, std::string& why) {
  int shown = 0;
  std::vector<eng::UiButton*> reachable;
  for (eng::GameObject* o : world.sceneObjects()) {
    if (!shownAndUsable(o, name)) continue;
    ++shown;
    auto* button = o->getComponent<eng::UiButton>();
    if (eng::UiFocus::isReachable(*button)) reachable.push_back(button);
  }
  if (reachable.size() == 1) return reachable.front();
  if (shown == 0)
    why = "no shown, usable button named \"" + name + "\"";
  else if (reachable.empty())
    why = "the button named \"" + name + "\" is out of reach: off the screen, or something lies over its centre";
  else
    why = std::to_string(reachable.size()) + " buttons named \"" + name + "\" are within reach; a click needs one";
  return nullptr;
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
  // Measured between two projected points, so the camera's and the holder's scale are both
  // included. Cells lie one local unit apart: centres at 500 and 600 pixels across give 100.
  cellPixels = eng::distance(centre, screenOf(x + 1, y));
  return true;
}

bool ScriptPlayer::startClick(const ScriptCommand& c) {
  std::string why;
  eng::UiButton* button = pressableButton(world_, c.text, why);
  if (!button) {
    fail(c, "click: " + why);
    return false;
  }
  const plat::RectF r = rectOf(*button);
  backend_.pointerPress(r.x + r.w / 2, r.y + r.h / 2);
  steps_.push_back([this] { backend_.pointerRelease(); });
  return true;
}

// Called once per frame while a wait-for runs. On failure waitWhy_ holds the latest reason, which
// the timeout message uses.
bool ScriptPlayer::landed(const ScriptCommand& c) {
  eng::UiButton* button = pressableButton(world_, c.text, waitWhy_);
  if (!button) {
    // Losing the button restarts the count, so still frames on either side of a gap do not add up.
    stillFrames_ = 0;
    return false;
  }
  // A button sliding or growing into place is within reach before it stands where a press
  // meant for it lands; it has landed once its rectangle held still over a few frames.
  const plat::RectF r = rectOf(*button);
  const bool still = stillFrames_ > 0 && r == lastRect_;
  stillFrames_ = still ? stillFrames_ + 1 : 1;
  lastRect_ = r;
  waitWhy_ = "the button named \"" + c.text + "\" still moving";
  // The first sight counts as 1 and each unchanged frame adds 1, so the fourth equal rectangle in
  // a row passes (4 > 3). A move sets the count back to 1.
  return stillFrames_ > kStillFramesToLand;
}

bool ScriptPlayer::cellOnScreen(const ScriptCommand& c, eng::Vec3& centre, float& cellPixels) {
  if (boardCellCentre(c.x, c.y, centre, cellPixels)) return true;
  // boardCellCentre() gives one false for two causes; looking the holder up again tells them
  // apart.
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

bool ScriptPlayer::startDrag(const ScriptCommand& c) {
  eng::Vec3 centre;
  float cell = 0;
  if (!cellOnScreen(c, centre, cell)) return false;
  eng::Vec3 dir{0, 0, 0};
  switch (c.direction) {
    case ScriptCommand::Direction::Up:
      dir = {0, 1, 0};
      break;
    case ScriptCommand::Direction::Down:
      dir = {0, -1, 0};
      break;
    case ScriptCommand::Direction::Left:
      dir = {-1, 0, 0};
      break;
    case ScriptCommand::Direction::Right:
      dir = {1, 0, 0};
      break;
  }
  backend_.pointerPress(centre.x, centre.y);
  for (int k = 1; k <= kDragMoveFrames; ++k) {
    // Each point is worked out from the start, so rounding does not build up: with a 120-pixel
    // cell, k = 3 is 60 pixels along and k = 6 the full 120. The step copies p because it runs
    // after this function has returned.
    const eng::Vec3 p = centre + dir * (cell * static_cast<float>(k) / kDragMoveFrames);
    steps_.push_back([this, p] { backend_.pointerMove(p.x, p.y); });
  }
  // Empty steps still use up a frame each, which keeps the pointer pressed and still at the end.
  for (int k = 0; k < kDragHoldFrames; ++k) steps_.push_back([] {});
  steps_.push_back([this] { backend_.pointerRelease(); });
  return true;
}

bool ScriptPlayer::beforeFrame() {
  if (!steps_.empty()) {
    // Moved out before the pop, which would otherwise destroy the function about to be called.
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
    if (!landed(*waitingFor_)) {
      // The deadline is looked at only when the button has not landed, so one that lands on a late
      // look still succeeds.
      if (std::chrono::steady_clock::now() < waitDeadline_) return true;
      fail(*waitingFor_, "wait-for: " + waitWhy_ + " after " + std::to_string(waitingFor_->frames) + " s");
    }
    // Landed or timed out, the script goes on to its next command within this same frame.
    waitingFor_ = nullptr;
  }
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        if (c.frames > 0) {
          // This frame is the first of the wait: 3 leaves 2 for later calls, and 1 leaves none.
          waitLeft_ = c.frames - 1;
          return true;
        }
        break;
      case ScriptCommand::Kind::WaitFor:
        waitingFor_ = &c;
        stillFrames_ = 0;
        waitDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(c.frames);
        return true;
      case ScriptCommand::Kind::Press:
        backend_.pointerPress(c.x, c.y);
        return true;
      case ScriptCommand::Kind::Move:
        backend_.pointerMove(c.x, c.y);
        return true;
      case ScriptCommand::Kind::Release:
        backend_.pointerRelease();
        return true;
      case ScriptCommand::Kind::Key:
        backend_.keyPress(c.key, c.modifiers);
        return true;
      case ScriptCommand::Kind::Pad:
        backend_.padPress(c.pad);
        return true;
      case ScriptCommand::Kind::Wheel:
        backend_.wheel(c.y);
        return true;
      case ScriptCommand::Kind::Click:
        // A click that fails sent no input, so the next command may use this frame. Drag and tap
        // work the same way.
        if (startClick(c)) return true;
        break;
      case ScriptCommand::Kind::DragCell:
        if (startDrag(c)) return true;
        break;
      case ScriptCommand::Kind::TapCell:
        if (startTap(c)) return true;
        break;
      case ScriptCommand::Kind::Screenshot:
        if (!world_.platform().renderer || !world_.platform().renderer->saveScreenshot(c.text))
          fail(c, "could not write screenshot " + c.text);
        break;
      case ScriptCommand::Kind::Resize:
        if (backend_.resize(static_cast<int>(c.x), static_cast<int>(c.y))) return true;
        fail(c, "could not resize the screen to " + std::to_string(static_cast<int>(c.x)) + "x" +
                    std::to_string(static_cast<int>(c.y)));
        break;
      case ScriptCommand::Kind::Quit:
        finished_ = true;
        return false;
    }
  }
  finished_ = true;
  return true;
}
