#pragma once
// The ally, "Capt. Nick": the commander who leads the player through the level. He walks
// his path ahead, stops at each mission step, aims or crouches there, speaks the step's
// radio lines, waits until the step's targets are dealt with, shoots his own target on a
// shooting step and walks on. The last step's completion wins the level; a guard dog
// that reaches him kills him and the level is lost.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/Characters.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "game/MissionCollaborators.h"
#include "game/ScreenCollaborators.h"
#include "game/WeaponCollaborators.h"
#include "platform/core/Ref.h"
#include "platform/ui/WorldLabel.h"
#include "player/SniperCharacterController.h"

namespace game {

class ActionStep;

class AllyController : public SniperCharacterController,
                       public IAllyController,
                       public IAllyBody,
                       public IAllyActionSteps,
                       public IScreenAlly {
 public:
  // How far above the head reference the name tag floats.
  static constexpr float kPseudoHeight = 0.75f;

  // Scene setting: the name tag over his head.
  platform::Ref<platform::WorldLabel> pseudo;

  // Play was pressed: IS_STARTING, the take-rifle animation, and the level's ON_START
  // lines queued in script order.
  void PlayTakeRifleInBack() override;
  // The take-rifle animation has ended: IN_GAME, the walk starts, the player starts.
  void OnStartGame() override;
  // His walk (re)starts: standing animation, walking velocity.
  void OnStartMove() override;
  void OnStopMove();
  void SetVelocity(float velocity) override { SniperCharacterController::SetVelocity(velocity); }
  void PutRifleInBack() override { SniperCharacterController::PutRifleInBack(); }
  void Aim();
  // Fires one ally bullet at `target` (at its bust when it is a killable body with one).
  void Shoot(platform::GameObject* target);

  // Makes `actionStep` current and stops the walk.
  void SetStep(ActionStep* actionStep);
  ActionStep* GetCurrentActionStep() const { return _currentActionStep.get(); }
  std::optional<int32_t> GetCurrentActionStepIndex() const override;
  ActionStep* GetActionStepByIndex(int32_t index) const;
  // No step is numbered one above the current one.
  bool IsLastStep() const;
  // A step's last completer has reported. Only the current step counts: `delay` seconds
  // later he shoots a shooting step's target, speaks the closing lines and walks on, or
  // wins the level after the last step.
  void OnStepCompleted(int32_t actionIndex, float delay);

  // A guard dog reached him: he falls, stops for good and the level is lost.
  void Die(BulletController* bulletController, bool explosion) override;
  // A guard dog reached him: the sniper body's fall.
  void OnCaughtByDog() override { Die(nullptr, false); }
  using SniperCharacterController::Die;

  IMover* GetAllyMovementController() const { return _allyMovementController.get(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  friend class ActionStep;  // a step makes itself current on the ally's arrival

  void RunCompletionSequence();
  void IgnorePlayerCollisions();

  Collaborator<IMover> _allyMovementController;
  std::vector<platform::Ref<ActionStep>> _actionSteps;
  platform::Ref<ActionStep> _currentActionStep;
  Collaborator<IMissionPlayer> _playerController;
  Collaborator<IVoiceTextManager> _voiceTextManager;
};

}  // namespace game
