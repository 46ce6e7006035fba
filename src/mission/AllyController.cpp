/*
 * Drives the ally through the mission: his mover walks him into a step's trigger, the step makes
 * itself current and stops him, and its completion comes back through OnStepCompleted. After a
 * delay RunCompletionSequence plays the step's closing, then either wins the level or sets him
 * walking again. _currentActionStep ties these stages together: it is set on arrival, compared
 * when a completion is reported and cleared once the sequence ends.
 */
#include "mission/AllyController.h"

#include <iostream>

#include "flow/DataState.h"
#include "flow/StepRadio.h"
#include "game/BodyReferences.h"
#include "game/BulletTargets.h"
#include "game/Constants.h"
#include "game/LevelCollaborators.h"
#include "game/MissionCollaborators.h"
#include "game/Tags.h"
#include "mission/ActionStep.h"
#include "mission/PlayerSpot.h"
#include "mission/StepKinds.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ComponentRegistry.h"
#include "storage/SoundCues.h"

namespace game {
namespace {

const auto kAllyControllerType = platform::ComponentType<AllyController>("AllyController")
                                     .Base<SniperCharacterController>()
                                     .Field("pseudo", &AllyController::pseudo);

constexpr int kAnimationWalk = 0;
constexpr int kAnimationAim = 1;

// A killable body is aimed at by its chest; anything else by its own position.
platform::GameObject* AimPointOf(platform::GameObject& target) {
  const auto* body = target.GetComponent<IKillable>();
  BustReference* bust = body ? body->GetBustReference() : nullptr;
  // A killable body without a bust falls back to its own object, so the result is never null.
  return bust ? &bust->gameObject() : &target;
}

}  // namespace

void AllyController::Awake() {
  SniperCharacterController::Awake();
  _allyMovementController = Collaborator<IMover>(GetComponent<IMover>());
  _animator = GetComponentInChildren<platform::Animator>();
  _actionSteps.clear();
  for (ActionStep* step : scene().FindObjectsOfType<ActionStep>()) _actionSteps.emplace_back(step);
  // Looked up only while the handle is still empty; one filled earlier is kept.
  if (!_gameManager) _gameManager = Collaborator<IGameManager>(FindCollaboratorInScene<IGameManager>(scene()));
  _voiceTextManager = Collaborator<IVoiceTextManager>(FindCollaboratorInScene<IVoiceTextManager>(scene()));
  _playerController = Collaborator<IMissionPlayer>(scene().FindObjectOfType<IMissionPlayer>());
}

void AllyController::Start() {
  SniperCharacterController::Start();
  if (pseudo) pseudo->text = std::string(Constants::allyPseudo);
  IgnorePlayerCollisions();
}

// The player and the ally walk the same ground and must never push each other.
void AllyController::IgnorePlayerCollisions() {
  // IMissionPlayer offers no collider, so it is reached through the component behind the
  // interface.
  const platform::Component* player = _playerController.component();
  platform::Collider* playerCollider = player ? player->GetComponent<platform::Collider>() : nullptr;
  platform::Collider* allyCollider = GetComponent<platform::Collider>();
  if (playerCollider && allyCollider) platform::Physics::IgnoreCollision(*allyCollider, *playerCollider);
}

void AllyController::Update() {
  if (!pseudo || !_headReference) return;
  // The offset is added to the head's position alone, so a tilting head does not swing the name
  // sideways.
  pseudo->transform().SetPosition(_headReference->transform().position() + platform::Vector3(0.f, kPseudoHeight, 0.f));
}

void AllyController::PlayTakeRifleInBack() {
  SniperCharacterController::PlayTakeRifleInBack();
  QueueVoiceLines(_gameManager.get(), _voiceTextManager.get(), StartLines());
}

void AllyController::OnStartGame() {
  SniperCharacterController::OnStartGame();
  if (_allyMovementController) _allyMovementController->StartMove();
  if (_playerController) _playerController->OnStartGame();
}

void AllyController::OnStartMove() {
  if (_animator) _animator->SetInteger("Animation", kAnimationWalk);
  SetVelocity(1.f);
}

void AllyController::OnStopMove() { SetVelocity(0.f); }

void AllyController::Aim() {
  if (_animator) _animator->SetInteger("Animation", kAnimationAim);
}

void AllyController::Shoot(platform::GameObject* target) {
  // Comes before the checks below, so he takes the aiming pose even when no bullet leaves.
  Aim();
  // Without a target the bullet would fly at the player; the scene must name one.
  if (!target) {
    std::cerr << "AllyController on '" << gameObject().name() << "': nothing to shoot at (a ShootAction without "
              << "targetAlly, or its target is gone)\n";
    return;
  }
  if (!_bulletPrefab || !bulletPosition) return;
  PlaySoundCue(gameObject(), "Fire");
  const platform::Transform& muzzle = *bulletPosition;
  platform::GameObject* bullet = platform::Instantiate(*_bulletPrefab, muzzle.position(), muzzle.rotation());
  auto* controller = bullet ? bullet->GetComponent<IRifleBullet>() : nullptr;
  if (!controller) return;
  // Tagged before OnInstantiate, so the bullet already counts as the ally's when that call runs.
  bullet->SetTag(std::string(tags::kAllyBullet));
  controller->OnInstantiate(AimPointOf(*target));
}

// Must precede OnStepCompleted when a step was finished before he arrived, since a report for a
// step that is not current is dropped.
void AllyController::SetStep(ActionStep* actionStep) {
  _currentActionStep = actionStep;
  if (_allyMovementController) _allyMovementController->StopMove();
}

std::optional<int32_t> AllyController::GetCurrentActionStepIndex() const {
  if (const ActionStep* step = _currentActionStep.get()) return step->index;
  return std::nullopt;
}

// Scans in the order gathered by Awake and skips destroyed steps; the first match wins if two
// share an index.
ActionStep* AllyController::GetActionStepByIndex(int32_t index) const {
  for (const auto& step : _actionSteps)
    if (step && step->index == index) return step.get();
  return nullptr;
}

// Last means that no step is numbered one higher: with steps 0, 1 and 3, step 1 is already last.
// False when he has no current step.
bool AllyController::IsLastStep() const {
  const ActionStep* current = _currentActionStep.get();
  return current && !GetActionStepByIndex(current->index + 1);
}

// A step completed while he is still elsewhere is ignored: with step 2 current, a report for step
// 3 schedules nothing.
void AllyController::OnStepCompleted(int32_t actionIndex, float delay) {
  const ActionStep* current = _currentActionStep.get();
  if (!current || current->index != actionIndex) return;
  DelayTask(delay, [this] { RunCompletionSequence(); });
}

void AllyController::RunCompletionSequence() {
  // Read afresh because the delay has passed since the report; the step may be gone by now.
  ActionStep* const step = _currentActionStep.get();
  if (!step) return;
  // At a shooting step this shot is separate from the one ActionCompleter schedules after each
  // completion.
  if (auto* shooting = dynamic_cast<ShootAction*>(step)) Shoot(shooting->targetAlly.get());
  step->OnComplete(true);
  if (IsLastStep()) {
    // The player's firing half sits beside him on his object.
    if (const platform::Component* player = _playerController.component())
      if (IScope* firing = player->GetComponent<IScope>()) firing->ScopeOff(false);
    // A level lost meanwhile (a hostage died) stays lost.
    if (_gameManager && DataState::GameState == GameState::IN_GAME) _gameManager->Win(0.f);
  } else {
    if (PlayerSpot* spot = step->GetPlayerSpot()) spot->OnCompleteAction();
    if (_allyMovementController) _allyMovementController->StartMove();
  }
  // Cleared last because IsLastStep reads it above. Until he reaches another step, good targets
  // lose their outline.
  _currentActionStep.reset();
}

void AllyController::Die(BulletController* bulletController, bool explosion) {
  SniperCharacterController::Die(bulletController, explosion);
  if (pseudo) pseudo->gameObject().SetActive(false);
  if (_allyMovementController) scene().Destroy(*_allyMovementController.component());
  // The ally's death also costs the player the level; false leaves the player's body standing.
  if (_playerController) _playerController->Lose(false);
}

}  // namespace game
