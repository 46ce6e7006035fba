#pragma once
// What the player calls on pieces of the level built elsewhere: the player's health, the
// mission's marked targets, the night objects and the night-vision image effects. Each is
// found in the scene as a component implementing the interface and may be missing; a
// missing one turns its call into nothing.
#include <cstdint>

namespace game {

// HealthPlayerController: the player's hit points.
class IHealthPlayerController {
 public:
  virtual ~IHealthPlayerController() = default;
  // Both the maximum and the current points become `value`; the display is not refreshed.
  virtual void SetMaxHealth(int32_t value) = 0;
  // Takes `health` points off.
  virtual void SetHealth(int32_t health) = 0;
};

// TargetObject: a marked target of a mission step; makes its HUD indicator.
class ITargetObject {
 public:
  virtual ~ITargetObject() = default;
  virtual void OnGameStart() = 0;
};

// NocturneObject: an object whose look belongs to the night scene.
class INocturneObject {
 public:
  virtual ~INocturneObject() = default;
  virtual void Activate() = 0;
  virtual void Desactivate() = 0;
};

// NightVisionImageEffect: a camera's full-screen night-vision pass. The player only
// enables and disables the component, so the interface marks it and nothing more.
class INightVisionImageEffect {
 public:
  virtual ~INightVisionImageEffect() = default;
};

}  // namespace game
