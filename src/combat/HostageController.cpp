#include "combat/HostageController.h"

#include <iostream>

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "player/PlayerController.h"
#include "ui/LoseController.h"

namespace game {
namespace {

const auto kHostageController = platform::ComponentType<HostageController>("HostageController");

}  // namespace

void HostageController::Awake() {
  _animator = GetComponentInChildren<platform::Animator>();
  _ragdoll = GetComponentInChildren<Ragdoll>();
  _playerController = scene().FindObjectOfType<PlayerController>();
  if (!_ragdoll)
    std::cerr << "HostageController on \"" << gameObject().name() << "\": no Ragdoll among its children\n";
}

void HostageController::Release() {
  if (platform::Animator* animator = _animator.get()) animator->SetTrigger("Release");
}

void HostageController::Die() {
  if (_isDie) return;
  _isDie = true;
  if (Ragdoll* ragdoll = _ragdoll.get()) ragdoll->ActivateRagdoll();
  DelayTask(kLoseDelay, [this] { LoseLevel(); });
}

void HostageController::LoseLevel() {
  // The lose screen waits hidden until the loss shows it.
  if (LoseController* lose = scene().FindObjectOfType<LoseController>(true)) lose->SetMessageLoseText(kLoseMessage);
  if (PlayerController* player = _playerController.get()) player->Lose(false);
}

}  // namespace game
