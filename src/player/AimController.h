#pragma once
// Turns the main camera with the finger while the player stands at a firing spot, within
// a cone of pitch [-15, 35] and yaw [-45, 45] degrees relative to the camera's parent, and
// kicks it up when a shot leaves (OnShoot). The kick's end is how a shot finishes: it
// calls the player's OnShooted().
#include <vector>

#include "game/Characters.h"
#include "game/WeaponCollaborators.h"
#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class AimController : public platform::Component {
 public:
  // Degrees of camera turn per unit of pointer movement.
  float speedRotation = 0.f;
  // The camera that aiming turns and the shot kicks.
  platform::Ref<platform::Camera> mainCamera;

  // Aiming is allowed from Enable() until Disable(); off when created.
  void Enable() { _isEnable = true; }
  void Disable() { _isEnable = false; }
  bool IsEnable() const { return _isEnable; }

  // False while a finger works any on-screen button: that finger does not turn the view.
  bool CanAim() const;

  // The recoil: 7 degrees up over 0.25 s, back to the angles it had when fired over
  // 0.5 s, then the player's OnShooted().
  void OnShoot();

  // One aim step with the given pointer movement (the frame runs it with the axes
  // "Mouse X" and "Mouse Y").
  void Aim(float mouseX, float mouseY);

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool IsPaused() const;
  void ReturnFromKick(const platform::Vector3& firedAngles);
  void FinishShot();

  bool _isEnable = false;
  Collaborator<IPauseController> _pauseController;
  std::vector<Collaborator<IButtonUIState>> _buttonUIStates;
};

// The aim step's angle rule: an angle as the engine reports it in [0, 360), moved by
// `delta`, folded to (-180, 180] (only values above 180 are folded) and clamped.
float AimAngle(float reported, float delta, float low, float high);

}  // namespace game
