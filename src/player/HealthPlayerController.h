#pragma once
// The player's hit points for one level, on the in-game HUD's object. The maximum comes
// from the health upgrade when the level starts; each hit flashes the blood overlay and
// holds regeneration back for 3 s of game time, after which one point comes back per
// tick (a little under four a second) up to the maximum. The last point lost makes the
// player lose with a forced death. The bar and the label show the points; the bar comes up
// with a hit and goes once the player is whole again.
//
// Scene settings: "healthBar" (slider, 0..1), "value" (text label), "bloodScreen"
// (image; only its alpha is animated).
#include <cstdint>

#include "game/InGameCollaborators.h"
#include "game/PlayerCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace game {

class PlayerController;

class HealthPlayerController : public platform::Component,
                               public IHealthPlayerController,
                               public IHealthBarHost {
 public:
  static constexpr float kRegenerationPause = 3.f;
  static constexpr float kBloodAlpha = 0.75f;
  static constexpr float kBloodFadeSeconds = 0.25f;

  platform::Ref<platform::Slider> healthBar;
  platform::Ref<platform::Text> value;
  platform::Ref<platform::Image> bloodScreen;

  // Takes `health` points off (a damage amount, not a new value).
  void SetHealth(int32_t health) override;
  // The maximum and the current points both become `health`.
  void SetMaxHealth(int32_t health) override;
  // One point back, if regeneration is allowed, never above the maximum.
  void IncreaseHealth();
  void ShowBloodScreen();
  void HideBloodScreen();

  platform::GameObject* GetHealthBarObject() const override;

  int32_t maxHealth() const { return _maxHealth; }
  int32_t currentHealth() const { return _currentHealth; }
  bool canIncrease() const { return _canIncrease; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Refresh();
  void ShowHealthBar(bool shown) const;

  int32_t _maxHealth = 0;
  int32_t _currentHealth = 0;
  platform::Ref<PlayerController> _playerController;
  float _delayIncreaseHealth = 0.25f;
  float _periodIncreaseHealth = 0.f;
  bool _canIncrease = false;
};

}  // namespace game
