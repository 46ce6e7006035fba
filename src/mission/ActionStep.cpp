#include "mission/ActionStep.h"

#include <algorithm>

#include "flow/StepRadio.h"
#include "game/LevelCollaborators.h"
#include "game/Tags.h"
#include "mission/ActionCompleter.h"
#include "mission/AllyController.h"
#include "mission/PlayerSpot.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kActionStepType = platform::ComponentType<ActionStep>("ActionStep").Field("index", &ActionStep::index);

}  // namespace

void ActionStep::Awake() {
  _collider = GetComponent<platform::Collider>();
  _gameManager = Collaborator<IGameManager>(FindCollaboratorInScene<IGameManager>(scene()));
  _voiceTextManager = Collaborator<IVoiceTextManager>(FindCollaboratorInScene<IVoiceTextManager>(scene()));
  _playerSpot = GetComponentInChildren<PlayerSpot>();
}

// Every completer is awake by now, wherever it stands in the scene.
void ActionStep::Start() {
  _actionCompleters.clear();
  for (ActionCompleter* completer : scene().FindObjectsOfType<ActionCompleter>())
    if (completer->actionIndex == index) _actionCompleters.emplace_back(completer);
  _hasActionCompleters = true;
}

void ActionStep::Update() { CheckComplete(); }

void ActionStep::OnTriggerEnter(platform::Collider& other) {
  if (!other.CompareTag(tags::kAlly)) return;
  AllyController* ally = other.GetComponent<AllyController>();
  if (!ally) return;
  if (!isCompleted)
    OnAllyArrived(*ally);
  else if (IsAwaited(*ally))
    OnAllyArrivedAfterTheTargets(*ally);
}

// A step finished before the ally got there is still awaited when the level ends with it,
// or when the player stands at its firing spot: walking through it would leave the level
// without a win, or the player rooted to the spot.
bool ActionStep::IsAwaited(const AllyController& ally) const {
  const bool isLast = !ally.GetActionStepByIndex(index + 1);
  return isLast || (_playerSpot && _playerSpot->IsPlayerWaiting());
}

// The targets are already down, so the order is not given: the ally stops, and the
// completion runs at once, as if the last target had fallen on his arrival.
void ActionStep::OnAllyArrivedAfterTheTargets(AllyController& ally) {
  if (_collider) _collider->SetEnabled(false);
  ally.SetStep(this);
  ally.OnStepCompleted(index, kCompletionDelay);
}

void ActionStep::OnAllyArrived(AllyController& ally) {
  ally._currentActionStep = this;
  if (IMover* walk = ally.GetAllyMovementController()) walk->StopMove();
  if (_collider) _collider->SetEnabled(false);
  Execute(ally);
}

void ActionStep::Execute(AllyController& /*allyController*/) { QueueVoiceLines(VoiceTextState::ON_EXECUTE); }

void ActionStep::OnComplete(bool isGoodTarget) {
  if (isGoodTarget) QueueVoiceLines(VoiceTextState::ON_COMPLETE);
}

void ActionStep::QueueVoiceLines(VoiceTextState state) {
  game::QueueVoiceLines(_gameManager.get(), _voiceTextManager.get(), StepLines(index, state));
}

void ActionStep::CheckComplete() {
  if (!_hasActionCompleters || !_actionCompleters.empty() || isCompleted) return;
  isCompleted = true;
  if (_playerSpot) _playerSpot->Complete();
  if (AllyController* ally = scene().FindObjectOfType<AllyController>()) ally->OnStepCompleted(index, kCompletionDelay);
}

void ActionStep::RemoveActionCompleters(const ActionCompleter& actionCompleter) {
  const auto found = std::find_if(_actionCompleters.begin(), _actionCompleters.end(),
                                  [&](const platform::Ref<ActionCompleter>& c) { return c.get() == &actionCompleter; });
  if (found != _actionCompleters.end()) _actionCompleters.erase(found);
}

}  // namespace game
