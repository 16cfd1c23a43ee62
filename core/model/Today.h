// Today as the game counts it: the local calendar day of the platform clock, which the window
// reads from the wall and the headless backend steps from a date a test can set. The daily card,
// the day's puzzle and the run of days all ask here, so a clock set forward or back reaches them
// all at once.
#pragma once

// Days since 1970; 0 without a running world or clock.
long long todayOnGameClock();
