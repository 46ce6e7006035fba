#pragma once
// A tween of one value read through a getter and written through a setter. Made by
// `Tweens::To` and the DO... shortcuts; other code rarely names this type.
#include <functional>
#include <utility>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenMath.h"

namespace platform {

template <class T>
class Tweener final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  // Turns the end as given (or made relative) into the end to blend to, once the start
  // is known: rotation modes and look-at targets use it.
  using EndRule = std::function<T(const T& start, const T& end)>;
  // Replaces `TweenMath<T>::Offset` for incremental loops (rotations keep the added
  // turns within one turn, so a spin that runs for hours stays precise).
  using OffsetRule = std::function<T(const T& value, const T& start, const T& end, int loops)>;

  Tweener(Getter getter, Setter setter, T endValue, float duration)
      : Tween(duration, kDefaultEase),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        endValue_(std::move(endValue)),
        start_(endValue_),
        end_(endValue_) {}

  void SetEndRule(EndRule rule) { endRule_ = std::move(rule); }
  void SetOffsetRule(OffsetRule rule) { offsetRule_ = std::move(rule); }

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override {
    if (getter_) start_ = getter_();
    end_ = relative_ ? TweenMath<T>::Add(start_, endValue_) : endValue_;
    if (endRule_) end_ = endRule_(start_, end_);
  }

  void Render(int loop, float fraction, bool) override {
    const float eased = Evaluate(ease(), DirectedFraction(loop, fraction));
    T value = TweenMath<T>::Lerp(start_, end_, eased);
    if (loopType() == LoopType::Incremental && loop > 0) {
      value = offsetRule_ ? offsetRule_(value, start_, end_, loop) : TweenMath<T>::Offset(value, start_, end_, loop);
    }
    if (setter_) setter_(value);
  }

 private:
  Getter getter_;
  Setter setter_;
  T endValue_;
  T start_;
  T end_;
  EndRule endRule_;
  OffsetRule offsetRule_;
};

}  // namespace platform
