#pragma once
// A tween of one value (float, Vec2, Vec3 or Color) reached through a getter and a setter:
// every transform tween, every fade and tween::to() are one of these.
#include <concepts>
#include <functional>
#include <utility>

#include "platform/tween/TweenCore.h"

namespace tween {

namespace detail {
// The few operations a tweened value needs; Color has no arithmetic of its own.
inline float plus(float a, float b) { return a + b; }
inline float minus(float a, float b) { return a - b; }
inline float times(float a, float k) { return a * k; }
inline engine::Vec2 plus(engine::Vec2 a, engine::Vec2 b) { return a + b; }
inline engine::Vec2 minus(engine::Vec2 a, engine::Vec2 b) { return a - b; }
inline engine::Vec2 times(engine::Vec2 a, float k) { return a * k; }
inline engine::Vec3 plus(engine::Vec3 a, engine::Vec3 b) { return a + b; }
inline engine::Vec3 minus(engine::Vec3 a, engine::Vec3 b) { return a - b; }
inline engine::Vec3 times(engine::Vec3 a, float k) { return a * k; }
inline engine::Color plus(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline engine::Color minus(engine::Color a, engine::Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline engine::Color times(engine::Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
}  // namespace detail

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, engine::Vec2> || std::same_as<T, engine::Vec3> ||
    std::same_as<T, engine::Color>;

template <Tweenable T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(engine::Context& ctx, engine::Object& target, Getter get, Setter set, T to, float duration)
      : TweenCore(ctx, target, duration), get_(std::move(get)), set_(std::move(set)), to_(to) {}

 protected:
  void begin() override {
    start_ = get_();
    end_ = relative() ? detail::plus(start_, to_) : to_;
    change_ = detail::minus(end_, start_);
  }

  void apply(float eased, int pass) override {
    T from = start_;
    if (loopType() == LoopType::Incremental && pass > 0)
      from = detail::plus(start_, detail::times(change_, static_cast<float>(pass)));
    set_(detail::plus(from, detail::times(change_, eased)));
  }

  void applyEnd(int pass, bool forward) override {
    if (!forward) {
      set_(start_);
    } else if (loopType() == LoopType::Incremental && pass > 0) {
      set_(detail::plus(start_, detail::times(change_, static_cast<float>(pass + 1))));
    } else {
      set_(end_);
    }
  }

  bool swapFrom() override {
    if (mode_ == From::None) base_ = get_();
    mode_ = From::Swap;
    resolveFrom();
    return true;
  }

  bool giveFrom(const StartValue& v) override {
    const T* given = std::get_if<T>(&v);
    if (!given) return false;
    if (mode_ == From::None) base_ = get_();
    mode_ = From::Given;
    given_ = *given;
    resolveFrom();
    return true;
  }

  void relativeChanged() override {
    if (mode_ != From::None) resolveFrom();
  }

 private:
  enum class From { None, Swap, Given };

  // The start is shown at once, so an object that fades in from nothing never flashes at full.
  void resolveFrom() {
    if (mode_ == From::Swap) {
      start_ = relative() ? detail::plus(base_, to_) : to_;
      end_ = base_;
    } else {
      start_ = given_;
      end_ = relative() ? detail::plus(start_, to_) : to_;
    }
    change_ = detail::minus(end_, start_);
    set_(start_);
  }

  Getter get_;
  Setter set_;
  T to_;
  T start_{};
  T end_{};
  T change_{};
  From mode_ = From::None;
  T base_{};   // the value when from() was first asked
  T given_{};  // from(value)
};

}  // namespace tween
