// The scene's back-key stack: the screen element shown last answers the back key (Escape, which
// the phone's back button produces). Elements put their action on the stack through KeyPressAction.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "platform/Types.h"

class KeyPressHandler : public eng::Cloneable<KeyPressHandler> {
 public:
  // One back action. Two actions are equal when bound to the same target and operation, so the
  // element that pushed one can take it off again by making an equal one.
  struct Action {
    const void* target = nullptr;
    std::size_t operation = 0;
    std::function<void()> call;
    // The action leaves the game (the first screen's): a host with a back of its own (a page in
    // the browser's history) lets that back answer there instead.
    bool leavesGame = false;
    bool operator==(const Action& o) const { return target == o.target && operation == o.operation; }
  };

  // The key whose release runs the top action.
  plat::Key toHandle = plat::Key::Escape;
  // The stack; the last entry is the top.
  std::vector<Action> list;

  // Appends; duplicates are allowed.
  void PushAction(Action action);
  // Removes the first equal entry, searching from the bottom; nothing when there is none.
  void RemoveAction(const Action& action);
  // Runs the top entry, which stays on the stack.
  void DoAction();
  // The presses the stack answers before one would leave the game: its entries but a leaving one.
  std::size_t pressesBeforeLeaving() const;

 protected:
  void update() override;
};
