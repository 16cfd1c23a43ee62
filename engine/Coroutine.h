// Timed sequences as C++20 coroutines. A member function returning Coroutine runs until its first
// co_await when started with Component::startCoroutine, then is resumed by the engine:
//   co_await nextFrame();             resumes in the next frame, after update()
//   co_await seconds(0.5f);           after 0.5 s of game time (frozen while the time scale is 0)
//   co_await realtimeSeconds(0.5f);   after 0.5 s of unscaled time
//   co_await endOfFrame();            this frame, after drawing
//   co_await framesWait(n);           after n frames
// The coroutine frame is owned by its component and destroyed with it, so capturing `this` is safe.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::co {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace eng::co
#else
// Older standard libraries keep coroutines in the experimental namespace.
#include <experimental/coroutine>
namespace eng::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace eng::co
#endif
#include <exception>
#include <memory>

namespace eng {

// What a suspended sequence waits for.
struct WaitCondition {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, EndOfFrame, Frames } kind = Kind::None;
  double amount = 0;  // seconds or frames left, counted down by the engine
};

class Coroutine {
 public:
  struct promise_type {
    WaitCondition wait;
    std::exception_ptr error;
    Coroutine get_return_object() { return Coroutine(co::coroutine_handle<promise_type>::from_promise(*this)); }
    co::suspend_always initial_suspend() noexcept { return {}; }
    co::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = co::coroutine_handle<promise_type>;

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = o.handle_;
      o.handle_ = {};
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  ~Coroutine() { reset(); }

  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  WaitCondition& wait() { return handle_.promise().wait; }
  void resume() {
    if (handle_ && !handle_.done()) handle_.resume();
  }
  void reset() {
    if (handle_) {
      handle_.destroy();
      handle_ = {};
    }
  }

 private:
  Handle handle_{};
};

// The awaitable behind every wait: stores its condition in the promise and suspends.
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle h) noexcept { h.promise().wait = condition; }
  void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {{WaitCondition::Kind::NextFrame, 0}}; }
inline WaitAwaiter seconds(double s) { return {{WaitCondition::Kind::GameSeconds, s}}; }
inline WaitAwaiter realtimeSeconds(double s) { return {{WaitCondition::Kind::RealSeconds, s}}; }
inline WaitAwaiter endOfFrame() { return {{WaitCondition::Kind::EndOfFrame, 0}}; }
inline WaitAwaiter framesWait(int n) { return {{WaitCondition::Kind::Frames, static_cast<double>(n)}}; }

}  // namespace eng
