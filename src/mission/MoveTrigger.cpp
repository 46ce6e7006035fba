/*
 * Completes a mission target on contact; the ActionCompleter is looked up on the entering
 * collider's own object, not on its parents.
 */
#include "mission/MoveTrigger.h"

#include "mission/ActionCompleter.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kMoveTriggerType = platform::ComponentType<MoveTrigger>("MoveTrigger");

}  // namespace

void MoveTrigger::OnTriggerEnter(platform::Collider& other) {
  if (ActionCompleter* completer = other.GetComponent<ActionCompleter>()) completer->Complete();
}

}  // namespace game
