/*
 * Plays out a hostage's release or death. Die collapses the body through its Ragdoll and, after a
 * delay, LoseLevel announces the message and tells the player it has lost.
 */
#include "combat/HostageController.h"

#include <iostream>

#include "game/Announcements.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kHostageController = platform::ComponentType<HostageController>("HostageController");

}  // namespace

void HostageController::Awake() {
  _animator = GetComponentInChildren<platform::Animator>();
  _ragdoll = GetComponentInChildren<Ragdoll>();
  _playerController = Collaborator<IPlayerTarget>(scene().FindObjectOfType<IPlayerTarget>());
  if (!_ragdoll)
    std::cerr << "HostageController on \"" << gameObject().name() << "\": no Ragdoll among its children\n";
}

void HostageController::Release() {
  // Only the animation changes; _isDie is untouched, so a released hostage can still be killed.
  if (platform::Animator* animator = _animator.get()) animator->SetTrigger("Release");
}

void HostageController::Die() {
  // A second hit is ignored, which keeps the loss from being queued twice.
  if (_isDie) return;
  _isDie = true;
  if (Ragdoll* ragdoll = _ragdoll.get()) ragdoll->ActivateRagdoll();
  DelayTask(kLoseDelay, [this] { LoseLevel(); });
}

void HostageController::LoseLevel() {
  // Announced before the loss, so the lose screen, waiting hidden, has its message when
  // the loss shows it.
  Announcements::HostageLost().Invoke(gameObject(), kLoseMessage);
  if (IPlayerTarget* player = _playerController.get()) player->Lose(false);
}

}  // namespace game
