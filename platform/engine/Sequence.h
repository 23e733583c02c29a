#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence LevelBuildup::showPieces() {
//     for (auto& p : pieces) { p->setActive(true); co_await WaitForSeconds{0.2f}; }
//   }
//   startCoroutine(showPieces());
//
// A sequence runs up to its first wait when started. WaitForSeconds and NextFrame follow the
// time scale (at time scale 0 they never finish); WaitForSecondsRealtime and
// NextFrameUnscaled follow unscaled time; EndOfFrame resumes at the end of the current frame.
// Awaiting another Sequence runs it to its end first. The context destroys a sequence's frame
// when its component is destroyed or its object deactivated, so its body never runs against a
// dead component.
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

struct WaitForSeconds {
  float seconds;
};
struct WaitForSecondsRealtime {
  float seconds;
};
struct NextFrame {};
struct NextFrameUnscaled {};
struct EndOfFrame {};

enum class WaitKind { None, Scaled, Realtime, Frame, FrameUnscaled, EndOfFrame, Child };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;        // scaled or unscaled time, by wait kind
    long long frame = 0;     // frame number the wait was taken in
    double waitSeconds = 0;  // length of a pending timed wait; the context fixes `until`
    std::coroutine_handle<promise_type> child;   // sequence being awaited
    std::coroutine_handle<promise_type> parent;  // who awaits this one
    bool done = false;

    Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      done = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct Awaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds w) {
      wait = WaitKind::Scaled;
      waitSeconds = w.seconds;
      return {};
    }
    Awaiter await_transform(WaitForSecondsRealtime w) {
      wait = WaitKind::Realtime;
      waitSeconds = w.seconds;
      return {};
    }
    Awaiter await_transform(NextFrame) {
      wait = WaitKind::Frame;
      return {};
    }
    Awaiter await_transform(NextFrameUnscaled) {
      wait = WaitKind::FrameUnscaled;
      return {};
    }
    Awaiter await_transform(EndOfFrame) {
      wait = WaitKind::EndOfFrame;
      return {};
    }
    Awaiter await_transform(Sequence&& s) {
      wait = WaitKind::Child;
      child = s.release();
      child.promise().parent = std::coroutine_handle<promise_type>::from_promise(*this);
      return {};
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Sequence() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return static_cast<bool>(h_); }

 private:
  Handle h_;
};

}  // namespace engine
