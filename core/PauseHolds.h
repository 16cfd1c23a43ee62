// Whether the board is paused, as the holds on it: the pause menu, the win screen, an ad or an
// offer over the board each hold it by their own key and let go of their own hold only. The board
// is paused while any hold is held, so the first to close can no longer unpause the board under a
// panel that is still open. A single flag that each writer set and cleared, with a private copy
// of "did I set it" in some of them, was the rejected way: whoever cleared it last won.
#pragma once
#include <algorithm>
#include <vector>

class PauseHolds {
 public:
  // Holding twice by one key is one hold; a key is any address its holder alone uses.
  void hold(const void* key) {
    if (!holds(key)) keys_.push_back(key);
  }
  // Lets go of this key's hold; a key that holds nothing changes nothing.
  void release(const void* key) { std::erase(keys_, key); }
  // A fresh level starts with the board free, whatever the last one left held.
  void releaseAll() { keys_.clear(); }

  bool holds(const void* key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }
  bool held() const { return !keys_.empty(); }
  // Reads as the paused flag it replaces.
  operator bool() const { return held(); }

 private:
  std::vector<const void*> keys_;
};
