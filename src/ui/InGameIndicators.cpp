// The HUD's target indicators: one per marked target, made when the player starts, and
// the per-frame rule that shows those of the ally's current step while the player aims.
#include <iostream>

#include "game/ScreenCollaborators.h"
#include "platform/core/Scene.h"
#include "ui/InGameController.h"

namespace game {

void InGameController::AddTargetIndicator(platform::GameObject& target, int32_t actionIndex, bool isAlly) {
  const std::shared_ptr<platform::Prefab>& prefab = isAlly ? _targetIndicatorPrefabAlly : _targetIndicatorPrefab;
  if (!prefab) return;
  platform::Transform* const parent = content ? &content->transform() : &transform();
  platform::GameObject* created = platform::Instantiate(*prefab, parent);
  if (!created) return;
  auto* indicator = created->GetComponent<TargetIndicator>();
  if (!indicator) {
    std::cerr << prefab->label() << ": the template has no TargetIndicator on its root; indicator of \""
              << target.name() << "\" dropped\n";
    scene().Destroy(*created);
    return;
  }
  indicator->InitialiseTargetIndicator(&target, _mainCamera.get(), _rectTransform.get(), targetIndicatorRect.get(),
                                       actionIndex);
  _targetIndicators.emplace_back(indicator);
}

bool InGameController::ShouldUpdate(const TargetIndicator& indicator) const {
  if (!_allyController) return false;
  if (indicator.actionIndex != -1 && _allyController->GetCurrentActionStepIndex() != indicator.actionIndex) return false;
  return _playerController && _playerController->GetPlayerState() == PlayerState::SHOOTING;
}

void InGameController::UpdateTargetIndicators() {
  for (const auto& handle : _targetIndicators) {
    TargetIndicator* const indicator = handle.get();
    if (!indicator) continue;  // destroyed with the HUD's content; the others carry on
    if (ShouldUpdate(*indicator))
      indicator->UpdateTargetIndicator();
    else
      indicator->Hide();
  }
}

}  // namespace game
