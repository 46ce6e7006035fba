#include "mission/TargetObject.h"

#include "mission/ActionCompleter.h"
#include "mission/AllyController.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kTargetObjectType = platform::ComponentType<TargetObject>("TargetObject");

constexpr int32_t kNoStep = -1;

}  // namespace

void TargetObject::Awake() {
  _actionCompleter = GetComponentInParent<ActionCompleter>();
  _allyController = GetComponentInParent<AllyController>();
}

// The HUD is looked up now: the level is under way and every screen exists.
void TargetObject::OnGameStart() {
  auto* hud = scene().FindObjectOfType<ITargetIndicatorHost>(true);
  if (!hud) return;
  const int32_t actionIndex = _actionCompleter ? _actionCompleter->actionIndex : kNoStep;
  hud->AddTargetIndicator(gameObject(), actionIndex, bool(_allyController));
}

}  // namespace game
