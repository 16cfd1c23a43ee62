// The run harness: makes the backend the options ask for, sets the preferences given on the
// command line, registers the scenes, loads build index 0 and runs frames until the run ends.
#pragma once
#include "app/RunOptions.h"

// Exit code: 0 when the run did what was asked, 1 when it could not start, 2 when an input
// script command could not be carried out (or the script did not parse).
int runGame(const RunOptions& options);

// "42" and "-7" are integers; anything else (including "4.5", "", "12abc" and values outside
// 32 bits) is text.
bool prefValueIsInteger(const std::string& value, int& out);
