#pragma once
// What aiming and firing call on screens and mission pieces built elsewhere: the pause
// control, the on-screen button trackers, the in-game HUD, the tutorial, the mission
// script's completers, the ally's current step and the kill camera. Each is found in the
// scene as the first component implementing the interface (game/Collaborator.h) and may
// be missing; a missing one turns its call into nothing.
//
// The ally and the tutorial call two of the player's side in turn: the scope (IScope)
// and whether the kill camera is running (IBulletTimeState).
//
// The classes named in the comments implement these.
#include <cstdint>
#include <optional>

#include "platform/core/Math.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace game {

// PauseController: the pause button's state.
class IPauseController {
 public:
  virtual ~IPauseController() = default;
  virtual bool IsPause() const = 0;
};

// ButtonUIState: tracks whether a finger is on one on-screen button.
class IButtonUIState {
 public:
  virtual ~IButtonUIState() = default;
  virtual bool IsPressed() const = 0;
};

// InGameController: the HUD pieces the player shows, hides and refreshes.
class IInGameController {
 public:
  virtual ~IInGameController() = default;
  virtual void HideUIButtons() = 0;
  virtual void ShowUIButtons() = 0;
  // Shows the bullets left, formatted "X{0}".
  virtual void RefreshBulletCount(int32_t bulletCount) = 0;
};

// TutorialManager: the first level's chain of prompts.
class ITutorialManager {
 public:
  virtual ~ITutorialManager() = default;
  // The `currentIndex` of the prompt being shown.
  virtual int32_t GetCurrentIndex() const = 0;
  virtual void SetTutorialStep(int32_t index) = 0;
};

// ActionCompleter: marks a target of the mission step whose `index` is `actionIndex`.
class IActionCompleter {
 public:
  virtual ~IActionCompleter() = default;
  virtual int32_t GetActionIndex() const = 0;
  // Takes the target off its step's list.
  virtual void Complete() = 0;
};

// AllyController: the mission step the ally is playing.
class IAllyActionSteps {
 public:
  virtual ~IAllyActionSteps() = default;
  // The current step's `index`, or nothing when the ally has no current step.
  virtual std::optional<int32_t> GetCurrentActionStepIndex() const = 0;
};

// BulletTime: the kill camera that rides behind a fatal shot, the round on `bullet`'s
// object. It ends by calling the shooter's OnEndBulletTimeAnimation().
class IBulletTime {
 public:
  virtual ~IBulletTime() = default;
  virtual void StartSequence(platform::GameObject& bullet, const platform::Vector3& targetPosition) = 0;
};

// BulletTime, as the tutorial sees it: its last prompt stays up while no sequence is on.
class IBulletTimeState {
 public:
  virtual ~IBulletTimeState() = default;
  virtual bool IsRunning() const = 0;
};

// WeaponFiring, the player's firing half: the one who fired the shot the kill camera
// followed; the camera, or the bullet it rode, tells him when it is over.
class IShooter {
 public:
  virtual ~IShooter() = default;
  // The kill camera has ended: the movers walk again and aiming is back.
  virtual void OnEndBulletTimeAnimation() = 0;
};

// WeaponFiring, as the ally sees it when the last step is done: the scope comes off.
class IScope {
 public:
  virtual ~IScope() = default;
  // Lowers the scope, only while SHOOTING; `isFromZoom` also forgets that it was up
  // before the shot.
  virtual void ScopeOff(bool isFromZoom) = 0;
};

}  // namespace game
