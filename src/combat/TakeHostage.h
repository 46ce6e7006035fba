#pragma once
// Sits beside the EnemyController of a soldier that holds a hostage: the soldier shows its
// holding pose from its first frame, frees the hostage when it dies and, when alerted,
// stabs the hostage instead of firing.
#include "combat/HostageController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class TakeHostage : public platform::Component {
 public:
  // Seconds between the stab and the hostage's death.
  static constexpr float kStabDelay = 1.f;

  // Scene setting: the hostage this soldier holds.
  platform::Ref<HostageController> hostageController;

  // The holding pose ("Animation" 3).
  void Take();
  // The soldier died: the hostage is freed.
  void OnDie();
  // The soldier was alerted: it stabs the hostage, who dies a second later.
  void DieHostage();

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Ref<platform::Animator> _animator;
};

}  // namespace game
