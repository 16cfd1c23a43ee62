// The two ways a run is driven. The headless stepper runs frames back to back on its stepped clock;
// the window loop waits between frames for as long as the world allows: not at all while anything
// moves (the present paces it to the display), until the next timer while only timers run, and
// until input comes when the screen is still, so an idle game costs nothing.
#include "app/GameApp.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "app/GameSession.h"
#include "engine/World.h"
#include "platform/Platform.h"

bool prefValueIsInteger(const std::string& value, int& out) {
  long long n = 0;
  const char* end = value.data() + value.size();
  auto [p, ec] = std::from_chars(value.data(), end, n);
  if (ec != std::errc() || p != end || value.empty() || n < INT_MIN || n > INT_MAX) return false;
  out = static_cast<int>(n);
  return true;
}

void runWindowLoop(GameSession& session, const std::function<double()>& afterFrame) {
  plat::Platform& platform = session.platform();
  while (session.step()) {
    const double callerWait = afterFrame ? afterFrame() : plat::InputDevice::kWaitForever;
    if (callerWait < 0) return;
    const double wait = std::min(session.secondsUntilNextStep(), callerWait);
    if (wait > 0 && platform.input) {
      session.world().noteOutsideWait();
      platform.input->waitForEvents(wait);
    }
  }
}

int runGame(const RunOptions& options) {
  int exitCode = 0;
  auto session = GameSession::open(options, exitCode);
  if (!session) return exitCode;
  if (options.headless) {
    while (session->step()) {}
  } else {
    runWindowLoop(*session);
  }
  return session->finish();
}
