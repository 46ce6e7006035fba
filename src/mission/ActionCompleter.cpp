#include "mission/ActionCompleter.h"

#include <iostream>

#include "game/Announcements.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "mission/StepKinds.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kActionCompleterType = platform::ComponentType<ActionCompleter>("ActionCompleter")
                                      .Field("isGoodTarget", &ActionCompleter::isGoodTarget)
                                      .Field("actionIndex", &ActionCompleter::actionIndex);

// The completer that counts `body` going down: the one on its object, else (unless
// `ownObjectOnly`) the first among its children.
const ActionCompleter* CompleterOf(const platform::GameObject& body, bool ownObjectOnly) {
  const ActionCompleter* completer = body.GetComponent<ActionCompleter>();
  if (!completer && !ownObjectOnly) completer = body.GetComponentInChildren<ActionCompleter>();
  return completer;
}

ShootAction* CurrentShootAction(const AllyController* ally) {
  return ally ? dynamic_cast<ShootAction*>(ally->GetCurrentActionStep()) : nullptr;
}

}  // namespace

void ActionCompleter::Awake() {
  _allyController = scene().FindObjectOfType<AllyController>();
  platform::OutlineHighlight* outline = GetComponent<platform::OutlineHighlight>();
  _outline = outline ? outline : GetComponentInChildren<platform::OutlineHighlight>();
  _targetDown = Listen(Announcements::TargetDown(), *this, [this](platform::GameObject& body, bool ownObjectOnly) {
    if (CompleterOf(body, ownObjectOnly) == this) Complete();
  });
}

void ActionCompleter::Start() {
  if (_outline) _outline->SetEnabled(false);
}

void ActionCompleter::Update() {
  if (_outline) _outline->SetEnabled(isGoodTarget && IsAtAllysCurrentStep());
}

bool ActionCompleter::IsAtAllysCurrentStep() const {
  const AllyController* ally = _allyController.get();
  const ActionStep* step = ally ? ally->GetCurrentActionStep() : nullptr;
  return step && step->index == actionIndex;
}

void ActionCompleter::Complete() {
  AllyController* ally = _allyController.get();
  if (!ally) return;
  if (ActionStep* step = ally->GetActionStepByIndex(actionIndex)) {
    step->RemoveActionCompleters(*this);
  } else if (!_reportedMissingStep) {
    // A scene error: this target can never complete anything.
    std::cerr << "ActionCompleter on '" << gameObject().name() << "' in scene '" << scene().name()
              << "': no action step has index " << actionIndex << "\n";
    _reportedMissingStep = true;
  }
  if (CurrentShootAction(ally)) ScheduleAllyShot();
}

// Whichever step this target belonged to: the ally answers a kill at his shooting step.
// The task is this component's, so a target destroyed meanwhile (a barrel) cancels it.
void ActionCompleter::ScheduleAllyShot() {
  DelayTask(kAllyShotDelay, [this] {
    AllyController* ally = _allyController.get();
    if (ShootAction* shooting = CurrentShootAction(ally)) ally->Shoot(shooting->targetAlly.get());
  });
}

}  // namespace game
