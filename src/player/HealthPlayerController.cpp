#include "player/HealthPlayerController.h"

#include <algorithm>

#include "flow/DataState.h"
#include "game/TextFormat.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UITweens.h"
#include "player/PlayerController.h"

namespace game {
namespace {

const auto kHealthPlayerControllerType =
    platform::ComponentType<HealthPlayerController>("HealthPlayerController")
        .Field("healthBar", &HealthPlayerController::healthBar)
        .Field("value", &HealthPlayerController::value)
        .Field("bloodScreen", &HealthPlayerController::bloodScreen);

}  // namespace

void HealthPlayerController::Awake() { _playerController = scene().FindObjectOfType<PlayerController>(); }

void HealthPlayerController::SetHealth(int32_t health) {
  // Every hit restarts the pause before regeneration.
  _canIncrease = false;
  CancelTasks();
  DelayTask(kRegenerationPause, [this] { _canIncrease = true; });
  _currentHealth -= health;
  ShowBloodScreen();
  if (_currentHealth < 1) {
    // The lose sequence takes over the screen, so the last hit is not shown on the bar.
    _currentHealth = 0;
    if (_playerController) _playerController->Lose(true);
    return;
  }
  ShowHealthBar(true);
  Refresh();
}

// The bar is shown while the player is under fire, until he is whole again.
void HealthPlayerController::ShowHealthBar(bool shown) const {
  if (platform::GameObject* bar = GetHealthBarObject()) bar->SetActive(shown);
}

void HealthPlayerController::SetMaxHealth(int32_t health) {
  _maxHealth = health;
  _currentHealth = health;
}

void HealthPlayerController::IncreaseHealth() {
  if (!_canIncrease) return;
  const bool wasWounded = _currentHealth < _maxHealth;
  _currentHealth = std::min(_maxHealth, _currentHealth + 1);
  Refresh();
  if (wasWounded && _currentHealth == _maxHealth) ShowHealthBar(false);
}

void HealthPlayerController::Update() {
  if (DataState::GameState != GameState::IN_GAME) return;
  // A tick falls due whether or not regeneration is allowed, so the rhythm never drifts.
  const float now = platform::Time::time();
  if (now - _periodIncreaseHealth > _delayIncreaseHealth) {
    IncreaseHealth();
    _periodIncreaseHealth = now;
  }
}

void HealthPlayerController::Refresh() {
  // A level started without any health has no fraction to show: the bar reads empty.
  const float fraction = _maxHealth > 0 ? static_cast<float>(_currentHealth) / static_cast<float>(_maxHealth) : 0.f;
  if (healthBar) healthBar->SetValue(fraction);
  if (value) value->text = Format("{0}", static_cast<int64_t>(_currentHealth));
}

void HealthPlayerController::ShowBloodScreen() {
  if (!bloodScreen) return;
  const platform::Ref<platform::Image> overlay = bloodScreen;
  platform::DOFade(*bloodScreen, kBloodAlpha, kBloodFadeSeconds)->OnComplete([overlay] {
    if (overlay) platform::DOFade(*overlay, 0.f, kBloodFadeSeconds);
  });
}

void HealthPlayerController::HideBloodScreen() {
  if (bloodScreen) platform::DOFade(*bloodScreen, 0.f, kBloodFadeSeconds);
}

platform::GameObject* HealthPlayerController::GetHealthBarObject() const {
  return healthBar ? &healthBar->gameObject() : nullptr;
}

}  // namespace game
