/*
 * Turns pointer movement into a limited camera rotation each frame, and plays a shot's recoil as
 * two rotation tweens in a row. Update checks the pause and the game state, while Aim checks its
 * own switch, the on-screen buttons and the camera. A shot runs from OnShoot through
 * ReturnFromKick to FinishShot, which reports to WeaponFiring; when the camera is absent, the shot
 * still goes on to FinishShot.
 */
#include "player/AimController.h"

#include "flow/DataState.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "player/WeaponFiring.h"

namespace game {
namespace {

const auto kAimController = platform::ComponentType<AimController>("AimController")
                                .Field("speedRotation", &AimController::speedRotation)
                                .Field("mainCamera", &AimController::mainCamera);

constexpr float kMinPitch = -15.f;
constexpr float kMaxPitch = 35.f;
constexpr float kMaxYaw = 45.f;
constexpr float kKickDegrees = 7.f;
constexpr float kKickUpSeconds = 0.25f;
constexpr float kKickBackSeconds = 0.5f;

}  // namespace

float AimAngle(float reported, float delta, float low, float high) {
  float angle = reported + delta;
  // Without the fold a slight upward look would jump to the other limit: 350 moved by -2 is 348,
  // which becomes -12 and stays inside -15 to 35, while 348 itself would clamp to 35.
  if (angle > 180.f) angle -= 360.f;
  return platform::Clamp(angle, low, high);
}

void AimController::Awake() {
  _pauseController = Collaborator<IPauseController>(scene().FindObjectOfType<IPauseController>());
  // Awake collects the buttons afresh; one created later is not consulted by CanAim.
  _buttonUIStates.clear();
  for (IButtonUIState* state : scene().FindObjectsOfType<IButtonUIState>(true))
    _buttonUIStates.emplace_back(state);
}

// A scene without a pause controller counts as not paused.
bool AimController::IsPaused() const { return _pauseController && _pauseController->IsPause(); }

void AimController::Update() {
  if (IsPaused() || DataState::GameState != GameState::IN_GAME) return;
  Aim(platform::Input::GetAxis("Mouse X"), platform::Input::GetAxis("Mouse Y"));
}

bool AimController::CanAim() const {
  for (const auto& state : _buttonUIStates)
    if (state && state->IsPressed()) return false;
  return true;
}

void AimController::Aim(float mouseX, float mouseY) {
  // Pause and game state are not checked here, so a direct call aims regardless of them.
  if (!_isEnable || !CanAim() || !mainCamera) return;
  platform::Transform& camera = mainCamera->transform();
  const platform::Vector3 angles = camera.localEulerAngles();
  // The sign is turned because a smaller pitch looks further up, as the kick in OnShoot also
  // relies on.
  const float pitch = AimAngle(angles.x, -speedRotation * mouseY, kMinPitch, kMaxPitch);
  const float yaw = AimAngle(angles.y, speedRotation * mouseX, -kMaxYaw, kMaxYaw);
  camera.SetLocalEulerAngles({pitch, yaw, 0.f});
}

void AimController::OnShoot() {
  if (!mainCamera) {
    // Without a camera to kick, the shot still has to finish, or the player could never
    // fire again: it ends after the time the kick would have taken.
    DelayTask(kKickUpSeconds + kKickBackSeconds, [this] { FinishShot(); });
    return;
  }
  platform::Transform& camera = mainCamera->transform();
  // Taken before the kick so the camera can return to it: a pitch of 10 goes to 3 and back to 10.
  // The kick is not held to the pitch limits.
  const platform::Vector3 fired = camera.localEulerAngles();
  platform::DOLocalRotate(camera, {fired.x - kKickDegrees, fired.y, fired.z}, kKickUpSeconds)
      ->SetEase(platform::Ease::OutQuint)
      ->OnComplete([self = platform::Ref<AimController>(this), fired] {
        // The tween may outlast this component, so the callback goes through a Ref and does
        // nothing once it is gone.
        if (self) self->ReturnFromKick(fired);
      });
}

void AimController::ReturnFromKick(const platform::Vector3& firedAngles) {
  // The camera may have gone during the kick; the shot then ends at once.
  if (!mainCamera) return FinishShot();
  platform::DOLocalRotate(mainCamera->transform(), firedAngles, kKickBackSeconds)
      ->OnComplete([self = platform::Ref<AimController>(this)] {
        if (self) self->FinishShot();
      });
}

void AimController::FinishShot() {
  if (auto* firing = scene().FindObjectOfType<WeaponFiring>()) firing->OnShooted();
}

}  // namespace game
