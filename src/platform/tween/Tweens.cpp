/*
 * Forwards tween calls to the running engine's TweenManager. Starting a tween goes through
 * Manager, while killing and asking go through ExistingManager, which only looks one up. Without
 * an engine or a manager, kills return 0 and questions return false.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/TweenManager.h"

namespace platform::Tweens {
namespace {
TweenManager* Manager() { return Engine::HasCurrent() ? &Engine::Current().GetSystem<TweenManager>() : nullptr; }
// Looking up does not bring a manager into being.
TweenManager* ExistingManager() { return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr; }
}  // namespace

void Play(const TweenHandle& tween) {
  if (TweenManager* manager = Manager()) manager->Add(tween);
}

std::shared_ptr<Tweener<float>> ToAlpha(const Object& target, std::function<Color()> getter,
                                        std::function<void(const Color&)> setter, float endAlpha, float seconds) {
  // Without a getter the tween starts from alpha 0.
  auto read = [getter] { return getter ? getter().a : 0.f; };
  auto write = [getter, setter](float alpha) {
    // The getter is needed for writing too: it supplies the red, green and blue that go back
    // unchanged with the new alpha.
    if (!getter || !setter) return;
    Color color = getter();
    color.a = alpha;
    setter(color);
  };
  return To<float>(target, std::move(read), std::move(write), endAlpha, seconds);
}

SequenceHandle Sequence() { return platform::Sequence::Create(); }

int Kill(const Object& target, bool complete) {
  TweenManager* manager = ExistingManager();
  return manager ? manager->Kill(target, complete) : 0;
}

// Also stops tweens made on the game object itself, since both share that target.
int Kill(const Transform& transform, bool complete) { return Kill(transform.gameObject(), complete); }

int KillAll(bool complete) {
  TweenManager* manager = ExistingManager();
  return manager ? manager->KillAll(complete) : 0;
}

bool IsTweening(const Object& target) {
  const TweenManager* manager = ExistingManager();
  return manager && manager->IsTweening(target);
}

bool IsTweening(const Transform& transform) { return IsTweening(transform.gameObject()); }

}  // namespace platform::Tweens
