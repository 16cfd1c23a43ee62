// Levels friends sent as codes: opened from the command line, a link or the clipboard, proved on
// this device, played under their own pack name and kept in a list of their own, newest first.
#pragma once
#include <string>
#include <vector>

#include "core/solver/SharedLevel.h"

// Decodes and proves text (a code or a link with one) and holds the level for the puzzle scene,
// selected to be played next; the code goes to the top of the friends' list. On a refusal nothing
// changes and the reason for the player is returned.
std::string holdFriendLevel(const std::string& text);
// The same for a level already proved (openSharedLevel), from the code in text.
void holdOpenedFriendLevel(SharedLevelOpen opened, const std::string& text);
// The code set by setLevelCodeToOpen, held as above; false when there was none or it was refused.
bool openPendingLevelCode();
// The friends' codes, newest first.
std::vector<std::string> friendLevelCodes();

// What the pack screen shows of each friend's level, newest first: the code, the board side and
// the best stars kept under the level's own key. Codes this build cannot read are left out.
struct FriendLevelCard {
  std::string code;
  int side = 0;
  int stars = 0;
};
std::vector<FriendLevelCard> friendLevelCards();
// Slides to the puzzle scene on the level holdFriendLevel holds.
void playHeld();
