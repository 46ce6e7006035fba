/*
 * Sets the soldier's holding pose and passes its death or its stab on to the hostage. The animator
 * found in Awake serves the later calls, and a reference that is empty makes its step do nothing.
 */
#include "combat/TakeHostage.h"

#include <iostream>

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kTakeHostage =
    platform::ComponentType<TakeHostage>("TakeHostage").Field("hostageController", &TakeHostage::hostageController);

constexpr int kHoldingPose = 3;

}  // namespace

void TakeHostage::Awake() {
  _animator = GetComponentInChildren<platform::Animator>();
  if (!hostageController)
    std::cerr << "TakeHostage on \"" << gameObject().name() << "\": hostageController is not set\n";
}

void TakeHostage::Start() { Take(); }

void TakeHostage::Take() {
  if (platform::Animator* animator = _animator.get()) animator->SetInteger("Animation", kHoldingPose);
}

void TakeHostage::OnDie() {
  if (HostageController* hostage = hostageController.get()) hostage->Release();
}

void TakeHostage::DieHostage() {
  if (platform::Animator* animator = _animator.get()) animator->SetTrigger("StabHostage");
  // hostageController is read when the delay ends, not when the stab starts, so a hostage gone by
  // then is skipped.
  DelayTask(kStabDelay, [this] {
    if (HostageController* hostage = hostageController.get()) hostage->Die();
  });
}

}  // namespace game
