// Stepping of timed sequences and delayed calls. Entries are only marked while a pass runs and are
// compacted afterwards, so a sequence may stop itself, start others or destroy its own object.
#include "engine/Coroutine.h"

#include <algorithm>

#include "engine/WorldState.h"

namespace eng {

namespace {

// Waits are counted down in doubles; the tolerance absorbs the sum of 1/60 s steps not landing on
// exactly 0.5 s, so a half-second wait takes 30 frames at 60 Hz and not 31.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

void World::State::startCoroutine(Component& owner, Coroutine&& routine) {
  Coroutine r = std::move(routine);
  if (r.done() || !alive(owner) || !owner.owner_ || !owner.owner_->activeInHierarchy()) return;
  auto e = std::make_unique<CoroutineEntry>();
  e->owner = &owner;
  e->routine = std::move(r);
  CoroutineEntry* raw = e.get();
  coroutines.push_back(std::move(e));
  raw->routine.wait() = {};
  ++busy;
  guarded(owner.owner_, "coroutine", [&] { raw->routine.resume(); });
  --busy;
  raw->suspendFrame = frameCount;
  if (auto err = raw->routine.handle().promise().error) {
    raw->routine.handle().promise().error = nullptr;
    logException(owner.owner_, "coroutine", err);
  }
}

void World::State::stepCoroutines(bool endOfFramePass) {
  using Kind = WaitCondition::Kind;
  for (std::size_t i = 0, n = coroutines.size(); i < n; ++i) {
    CoroutineEntry& e = *coroutines[i];
    if (e.cancelled || e.routine.done()) continue;
    if (!alive(*e.owner)) {
      e.cancelled = true;
      continue;
    }
    WaitCondition& w = e.routine.wait();
    bool ready = false;
    if (endOfFramePass) {
      ready = w.kind == Kind::EndOfFrame;
    } else if (w.kind != Kind::EndOfFrame && e.suspendFrame < frameCount) {
      switch (w.kind) {
        case Kind::GameSeconds:
          w.amount -= deltaTime;
          ready = w.amount <= kWaitTolerance;
          break;
        case Kind::RealSeconds:
          w.amount -= unscaledDeltaTime;
          ready = w.amount <= kWaitTolerance;
          break;
        case Kind::Frames:
          w.amount -= 1;
          ready = w.amount <= kWaitTolerance;
          break;
        default:
          ready = true;
          break;  // next frame, or an awaitable of another kind
      }
    }
    if (!ready) continue;
    w = {};
    ++busy;
    guarded(e.owner->owner_, "coroutine", [&] { e.routine.resume(); });
    --busy;
    e.suspendFrame = frameCount;
    auto& promise = e.routine.handle().promise();
    if (promise.error) {
      auto err = promise.error;
      promise.error = nullptr;
      logException(e.owner->owner_, "coroutine", err);
    }
  }
  compactSequences();
}

void World::State::stepInvokes() {
  for (std::size_t i = 0, n = invokes.size(); i < n; ++i) {
    InvokeEntry& e = *invokes[i];
    if (e.finished) continue;
    if (!alive(*e.owner)) {
      e.finished = true;
      continue;
    }
    if (e.suspendFrame < frameCount) e.remainingSeconds -= deltaTime;
    if (e.remainingSeconds > kWaitTolerance) continue;
    e.finished = true;
    auto fn = std::move(e.fn);
    ++busy;
    guarded(e.owner->owner_, "invoke", [&] { fn(); });
    --busy;
  }
  if (busy > 0) return;
  invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](auto& e) { return e->finished; }), invokes.end());
}

void World::State::cancelCoroutinesOf(const Component* c) {
  for (auto& e : coroutines)
    if (e->owner == c) e->cancelled = true;
}

void World::State::cancelInvokesOf(const Component* c) {
  for (auto& e : invokes)
    if (e->owner == c) e->finished = true;
}

void World::State::compactSequences() {
  if (busy > 0) return;
  coroutines.erase(
      std::remove_if(coroutines.begin(), coroutines.end(), [](auto& e) { return e->cancelled || e->routine.done(); }),
      coroutines.end());
}

double World::State::secondsUntilSequencesDue() const {
  using Kind = WaitCondition::Kind;
  double due = World::kNoFrameDue;
  // Game time stands still at time scale 0: its waits fall due only after something changes it.
  auto gameSeconds = [this](double left) {
    return timeScale > 0 ? std::max(0.0, left) / timeScale : World::kNoFrameDue;
  };
  for (auto& e : coroutines) {
    if (e->cancelled || e->routine.done() || !alive(*e->owner)) continue;
    const WaitCondition& w = e->routine.handle().promise().wait;
    if (w.kind == Kind::GameSeconds)
      due = std::min(due, gameSeconds(w.amount));
    else if (w.kind == Kind::RealSeconds)
      due = std::min(due, std::max(0.0, w.amount));
    else
      return 0;  // the next frame, the end of one, a count of frames
  }
  for (auto& e : invokes)
    if (!e->finished && alive(*e->owner)) due = std::min(due, gameSeconds(e->remainingSeconds));
  for (auto& line : debugLines) {
    if (!line.drawn) return 0;
    due = std::min(due, std::max(0.0, line.remainingSeconds));
  }
  return due;
}

void World::State::creditIdle(double realSeconds) {
  using Kind = WaitCondition::Kind;
  const double game = realSeconds * timeScale;
  time += game;
  unscaledTime += realSeconds;
  for (auto& e : coroutines) {
    if (e->cancelled || e->routine.done()) continue;
    WaitCondition& w = e->routine.wait();
    if (w.kind == Kind::GameSeconds)
      w.amount -= game;
    else if (w.kind == Kind::RealSeconds)
      w.amount -= realSeconds;
  }
  for (auto& e : invokes)
    if (!e->finished) e->remainingSeconds -= game;
  for (auto& line : debugLines)
    if (line.drawn) line.remainingSeconds -= realSeconds;
}

}  // namespace eng
