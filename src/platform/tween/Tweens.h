#pragma once
// Making and stopping tweens: the entry points game code and the engine's own folders use.
//
//   Tweens::To(*this, [this] { return speed; }, [this](float v) { speed = v; }, _maxSpeed, 1.f);
//   Tweens::Kill(scopeCamera);                  // every tween of that target, left where it is
//   auto s = Tweens::Sequence()->Insert(0.5f, fade)->Append(slide);
//
// Every value kind goes through `To`: float, int, Vector2, Vector3, Color and Quaternion.
// Folders with a value of their own (a camera's field of view, a layout rectangle's
// anchors, an image's colour) wrap `To` with the component as the target:
//
//   TweenHandle DOFieldOfView(Camera& c, float end, float seconds) {
//     return Tweens::To(c, [&c] { return c.fieldOfView(); }, [&c](float v) { c.SetFieldOfView(v); },
//                       end, seconds);
//   }
//
// With a target, the tween stops as soon as the target is destroyed (or being destroyed)
// and never calls the getter or setter again, and `Kill(target)` finds it. A getter or
// setter that reaches into a component must have that component (or its object) as its
// target. Transforms are not objects of their own: their tweens (TransformTweens.h) have
// the transform's game object as their target.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenPool.h"
#include "platform/tween/Tweener.h"

namespace platform::Tweens {

// Makes `tween` play on the running engine (a tween made with no engine running waits
// for a sequence to take it, or for Kill or Complete).
void Play(const TweenHandle& tween);

// A tween of whatever `getter` reads and `setter` writes, from the value read when the
// tween starts (after its delay) to `end`, over `seconds`, with the default ease.
template <class T>
std::shared_ptr<Tweener<T>> To(std::type_identity_t<std::function<T()>> getter,
                               std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                               float seconds) {
  auto tweener =
      std::allocate_shared<Tweener<T>>(TweenAllocator<Tweener<T>>{}, std::move(getter), std::move(setter), end, seconds);
  Play(tweener);
  return tweener;
}

// The same, tied to `target`.
template <class T>
std::shared_ptr<Tweener<T>> To(const Object& target, std::type_identity_t<std::function<T()>> getter,
                               std::type_identity_t<std::function<void(const T&)>> setter, const T& end,
                               float seconds) {
  auto tweener =
      std::allocate_shared<Tweener<T>>(TweenAllocator<Tweener<T>>{}, std::move(getter), std::move(setter), end, seconds);
  tweener->SetTarget(target);
  Play(tweener);
  return tweener;
}

// The opacity of a colour read and written whole: only the alpha changes; the colour
// channels are read afresh on every step, so a colour tween may run alongside.
std::shared_ptr<Tweener<float>> ToAlpha(const Object& target, std::function<Color()> getter,
                                        std::function<void(const Color&)> setter, float endAlpha, float seconds);

// A new, empty sequence, playing from this frame on.
SequenceHandle Sequence();

// Kills every tween of `target` (those inside sequences too). With `complete`, each one
// first jumps to its end value and runs its OnComplete. Returns how many were killed.
int Kill(const Object& target, bool complete = false);
int Kill(const Transform& transform, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object& target);
bool IsTweening(const Transform& transform);

}  // namespace platform::Tweens
