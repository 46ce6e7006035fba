#pragma once
// A hostage held by an enemy soldier (TakeHostage). Released when its soldier dies; killed
// by a bullet or by its soldier's knife once the soldier is alerted, and one second after
// its death the level is lost with "You killed the hostage...". Not a killable body: its
// death counts no kill.
#include "combat/Ragdoll.h"
#include "game/BulletTargets.h"
#include "game/Characters.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class HostageController : public platform::Component, public IHostageController {
 public:
  // Seconds between the hostage's death and the loss.
  static constexpr float kLoseDelay = 1.f;
  static constexpr const char* kLoseMessage = "You killed the hostage...";

  // The freed hostage's animation.
  void Release();
  // The hostage dies (once): it collapses, and the level is lost a second later.
  void Die() override;
  bool IsDead() const { return _isDie; }

 protected:
  void Awake() override;

 private:
  void LoseLevel();

  platform::Ref<platform::Animator> _animator;
  platform::Ref<Ragdoll> _ragdoll;
  bool _isDie = false;
  Collaborator<IPlayerTarget> _playerController;
};

}  // namespace game
