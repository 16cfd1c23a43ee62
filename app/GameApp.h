// The run harness: opens a GameSession as the options ask and drives it, back to back headless or
// through the window loop, until the run ends.
#pragma once
#include <functional>

#include "app/RunOptions.h"

class GameSession;

// Exit code: 0 when the run did what was asked, 1 when it could not start, 2 when an input
// script command could not be carried out (or the script did not parse).
int runGame(const RunOptions& options);
// Steps the session until its run is over, waiting between frames as the world allows. afterFrame,
// when given, runs after each frame and answers how long the loop may wait at most before the next
// one (a benchmark's own timeline); a negative answer ends the loop.
void runWindowLoop(GameSession& session, const std::function<double()>& afterFrame = {});

// "42" and "-7" are integers; anything else (including "4.5", "", "12abc" and values outside
// 32 bits) is text.
bool prefValueIsInteger(const std::string& value, int& out);
