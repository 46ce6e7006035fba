#include "mission/TargetObject.h"

#include "flow/GameManager.h"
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
  _gameManager = scene().FindObjectOfType<GameManager>(true);
  _actionCompleter = GetComponentInParent<ActionCompleter>();
  _allyController = GetComponentInParent<AllyController>();
}

// The HUD is the game manager's in-game screen.
void TargetObject::OnGameStart() {
  GameManager* const gameManager = _gameManager.get();
  auto* hud = gameManager ? dynamic_cast<ITargetIndicatorHost*>(gameManager->GetInGameController()) : nullptr;
  if (!hud) return;
  const int32_t actionIndex = _actionCompleter ? _actionCompleter->actionIndex : kNoStep;
  hud->AddTargetIndicator(gameObject(), actionIndex, bool(_allyController));
}

}  // namespace game
