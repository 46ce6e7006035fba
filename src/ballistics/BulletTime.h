#pragma once
// The bullet-time kill camera. When the player fires a shot that will kill the current
// step's target, the view leaves the player and rides a dolly track that travels with the
// slow bullet; close to the target it cuts to a track placed at the target's chest, time
// slows down, and the main camera, the time scale and the player's aiming come back once
// the bullet has landed and a stretch of real time has passed (the pause holds that clock;
// a slow frame never cuts the kill short).
//
// Scene settings: "cameraBrain" (the kill-cam camera, active only during a sequence),
// "bulletTackingSetup", "enemyTrackingSetup" (lists of setups, see TargetTrackingSetup.h),
// "mainCamera", "distanceToChangeCamera", "finishingCameraDuration". A TimeScale on the
// same object holds the slow-motion time scale.
#include <vector>

#include "ballistics/CameraCartController.h"
#include "ballistics/TargetTrackingSetup.h"
#include "ballistics/TimeScale.h"
#include "game/Characters.h"
#include "game/WeaponCollaborators.h"
#include "platform/camera/Camera.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

class BulletController;

class BulletTime : public platform::Component, public IBulletTime, public IBulletTimeState {
 public:
  platform::Ref<platform::CameraBrain> cameraBrain;
  std::vector<BulletTrackingSetup> bulletTackingSetup;
  std::vector<TargetTrackingSetup> enemyTrackingSetup;
  platform::Ref<platform::Camera> mainCamera;
  float distanceToChangeCamera = 2.f;
  // Twice the real-time length of the target stage.
  float finishingCameraDuration = 4.f;
  platform::Ref<TimeScale> timeScaleController;
  // Real seconds of the target stage still to show; counts only while the game runs.
  float finishWait = 0.f;
  platform::Ref<platform::SmoothPath> trackInstance;
  platform::Ref<CameraCartController> dollyInstance;
  platform::Ref<BulletController> activeBullet;
  platform::Vector3 targetPosition{0.f};
  std::vector<const TargetTrackingSetup*> clearTracks;
  bool isLastCameraActive = false;

  void StartSequence(platform::GameObject& bullet, const platform::Vector3& point) override;
  // A sequence is showing (from its start to the end of the finish task).
  bool IsRunning() const override { return _isRunning; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  // One random setup among those whose track reports a clear path, or null.
  const TargetTrackingSetup* SelectTrackingSetup(platform::Transform& trans,
                                                 const std::vector<const TargetTrackingSetup*>& setups,
                                                 const platform::Quaternion& orientation);
  void PlaceBulletTrack(const TargetTrackingSetup& setup, platform::Transform& bullet);
  void PlaceTargetTrack(const TargetTrackingSetup& setup, platform::Transform& bust, float yaw);
  // A copy of the setup's cart template, or null.
  CameraCartController* CopyCart(const TargetTrackingSetup& setup);
  void ShowKillCamera(bool show) const;
  void ChangeCamera();
  void Finish();
  // Runs down the finish wait; true once it has passed and the bullet has landed or ended.
  bool FinishIsDue();
  bool IsPaused() const;
  bool IsBulletOnItsWay() const;
  void DestroyRiglineSetup();
  void ResetVariables();
  void ReportBadSetups() const;

  // The root objects of the current track and cart copies, for their removal.
  platform::Ref<platform::GameObject> _trackCopy;
  platform::Ref<platform::GameObject> _dollyCopy;
  Collaborator<IPauseController> _pauseController;
  bool _isRunning = false;
};

}  // namespace game
