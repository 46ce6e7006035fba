#include "ballistics/BulletTime.h"

#include <iostream>
#include <random>
#include <string>

#include "ballistics/BulletController.h"
#include "ballistics/RiglinePathController.h"
#include "game/BodyReferences.h"
#include "game/BulletTargets.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kBulletTime = platform::ComponentType<BulletTime>("BulletTime")
                             .Field("cameraBrain", &BulletTime::cameraBrain)
                             .Field("bulletTackingSetup", &BulletTime::bulletTackingSetup)
                             .Field("enemyTrackingSetup", &BulletTime::enemyTrackingSetup)
                             .Field("mainCamera", &BulletTime::mainCamera)
                             .Field("distanceToChangeCamera", &BulletTime::distanceToChangeCamera)
                             .Field("finishingCameraDuration", &BulletTime::finishingCameraDuration);

// Below this shot length the cart speed would blow up; such a cart stays put.
constexpr float kMinShotDistance = 0.00001f;

// A uniform integer in [0, count).
int RandomIndex(int count) {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, count - 1)(generator);
}

RiglinePathController* TrackOf(const TargetTrackingSetup& setup) {
  return setup.avaliableTrack ? setup.avaliableTrack->Get<RiglinePathController>() : nullptr;
}

// What keeps a setup from being used, or null when it can be.
const char* ProblemOf(const TargetTrackingSetup& setup) {
  const RiglinePathController* track = TrackOf(setup);
  if (!track) return "has no track template with a RiglinePathController";
  if (!track->path) return "has a track template without its track";
  if (!setup.avaliableDolly || !setup.avaliableDolly->Get<CameraCartController>())
    return "has no cart template with a CameraCartController";
  return nullptr;
}

// The track copy's SmoothPath, which its controller names like the template's does.
platform::SmoothPath* PathOfCopy(platform::GameObject& copy) {
  const auto* controller = copy.GetComponent<RiglinePathController>();
  return controller ? controller->path.get() : nullptr;
}

void DestroyIfAlive(const platform::Ref<platform::GameObject>& object) {
  if (platform::GameObject* alive = object.get()) alive->scene().Destroy(*alive);
}

void SetObjectActive(const platform::Component* component, bool active) {
  if (component) component->gameObject().SetActive(active);
}

}  // namespace

void BulletTime::Awake() {
  timeScaleController = GetComponent<TimeScale>();
  _pauseController = Collaborator<IPauseController>(scene().FindObjectOfType<IPauseController>());
  ReportBadSetups();
}

// A setup whose templates are missing or lack their controller is never chosen; the level
// designer hears of it once, when the level loads.
void BulletTime::ReportBadSetups() const {
  const auto report = [this](const char* list, size_t index, const TargetTrackingSetup& setup) {
    if (const char* problem = ProblemOf(setup))
      std::cerr << "BulletTime on '" << gameObject().name() << "': " << list << "[" << index << "] " << problem
                << "\n";
  };
  for (size_t i = 0; i < bulletTackingSetup.size(); ++i) report("bulletTackingSetup", i, bulletTackingSetup[i]);
  for (size_t i = 0; i < enemyTrackingSetup.size(); ++i) report("enemyTrackingSetup", i, enemyTrackingSetup[i]);
}

void BulletTime::StartSequence(platform::GameObject& round, const platform::Vector3& point) {
  ResetVariables();
  BulletController* shotRound = round.GetComponent<BulletController>();
  if (!shotRound) return;
  BulletController& bullet = *shotRound;
  platform::Transform& shot = bullet.transform();
  const float distance = platform::Distance(shot.position(), point);
  std::vector<const TargetTrackingSetup*> candidates;
  for (const BulletTrackingSetup& setup : bulletTackingSetup)
    if (setup.minDistance < distance && distance < setup.maxDistance) candidates.push_back(&setup);

  // targetPosition is read by the selection, so it is set before it.
  targetPosition = point;
  const TargetTrackingSetup* chosen = SelectTrackingSetup(shot, candidates, shot.rotation());
  if (!chosen) {
    // No kill camera for this shot: the slow bullet ends the player's wait itself.
    ResetVariables();
    return;
  }
  activeBullet = &bullet;
  _isRunning = true;
  PlaceBulletTrack(*chosen, shot);
  CameraCartController* cart = CopyCart(*chosen);
  ShowKillCamera(true);

  platform::SmoothPath* track = trackInstance.get();
  // The cart reaches the end of its track when the bullet reaches the target.
  const float speed = track && distance > kMinShotDistance ? bullet.speed * track->PathLength() / distance : 0.f;
  if (cart) cart->InitDolly(track, &shot, speed);
}

const TargetTrackingSetup* BulletTime::SelectTrackingSetup(platform::Transform& trans,
                                                           const std::vector<const TargetTrackingSetup*>& setups,
                                                           const platform::Quaternion& orientation) {
  clearTracks.clear();
  const float distance = platform::Distance(trans.position(), targetPosition);
  for (const TargetTrackingSetup* setup : setups) {
    if (!ProblemOf(*setup) && TrackOf(*setup)->CheckIfPathISClear(&trans, distance, orientation))
      clearTracks.push_back(setup);
  }
  if (clearTracks.empty()) return nullptr;
  return clearTracks[static_cast<size_t>(RandomIndex(static_cast<int>(clearTracks.size())))];
}

// The copy rides under the bullet with the template's authored pose as its local pose
// (what a template instantiated under a parent keeps), so a track drawn around the origin
// travels with the bullet.
void BulletTime::PlaceBulletTrack(const TargetTrackingSetup& setup, platform::Transform& bullet) {
  platform::GameObject* copy = platform::Instantiate(setup.avaliableTrack->prefab(), &bullet);
  if (!copy) return;
  _trackCopy = copy;
  trackInstance = PathOfCopy(*copy);
}

void BulletTime::PlaceTargetTrack(const TargetTrackingSetup& setup, platform::Transform& bust, float yaw) {
  platform::GameObject* copy =
      platform::Instantiate(setup.avaliableTrack->prefab(), bust.position(), platform::AngleAxis(yaw, platform::Up()));
  if (!copy) return;
  _trackCopy = copy;
  trackInstance = PathOfCopy(*copy);
}

CameraCartController* BulletTime::CopyCart(const TargetTrackingSetup& setup) {
  platform::GameObject* copy = platform::Instantiate(setup.avaliableDolly->prefab());
  if (!copy) return nullptr;
  _dollyCopy = copy;
  dollyInstance = copy->GetComponent<CameraCartController>();
  return dollyInstance.get();
}

void BulletTime::ShowKillCamera(bool show) const {
  SetObjectActive(cameraBrain.get(), show);
  SetObjectActive(mainCamera.get(), !show);
}

void BulletTime::Update() {
  if (!_isRunning) return;
  if (isLastCameraActive) {
    if (FinishIsDue()) Finish();
    return;
  }
  BulletController* bullet = activeBullet.get();
  if (!bullet) {
    // The bullet ended before it came near the target (an obstacle on the way, or its
    // lifetime): there is nothing left to watch, so the view comes back at once.
    Finish();
    return;
  }
  if (platform::Distance(bullet->transform().position(), targetPosition) < distanceToChangeCamera) ChangeCamera();
}

void BulletTime::ChangeCamera() {
  if (isLastCameraActive) return;
  isLastCameraActive = true;
  DestroyRiglineSetup();

  BulletController* bullet = activeBullet.get();
  platform::Transform* body = bullet ? bullet->GetHitEnemyTransform() : nullptr;
  const auto* killable = body ? body->gameObject().GetComponent<IKillable>() : nullptr;
  BustReference* bust = killable ? killable->GetBustReference() : nullptr;
  if (bust) {
    const float yaw = platform::EulerAngles(bullet->transform().rotation()).y;
    const platform::Quaternion orientation = platform::AngleAxis(yaw, platform::Up());
    std::vector<const TargetTrackingSetup*> setups;
    for (const TargetTrackingSetup& setup : enemyTrackingSetup) setups.push_back(&setup);
    if (const TargetTrackingSetup* chosen = SelectTrackingSetup(bust->transform(), setups, orientation)) {
      PlaceTargetTrack(*chosen, bust->transform(), yaw);
      if (CameraCartController* cart = CopyCart(*chosen)) cart->InitDolly(trackInstance.get(), &bust->transform(), 0.f);
      if (const TimeScale* timeScale = timeScaleController.get()) timeScale->SlowDownTime();
    }
  }
  finishWait = finishingCameraDuration * 0.5f;
}

bool BulletTime::IsPaused() const {
  return (_pauseController && _pauseController->IsPause()) || platform::Time::timeScale() == 0.f;
}

// The followed bullet still has its marked target standing ahead of it.
bool BulletTime::IsBulletOnItsWay() const {
  const BulletController* bullet = activeBullet.get();
  platform::Transform* body = bullet ? bullet->GetHitEnemyTransform() : nullptr;
  if (!body) return false;
  const auto* killable = body->gameObject().GetComponent<IKillable>();
  return !killable || !killable->IsDead();
}

// The wait is the floor of the target stage; the kill itself is always seen to its end.
bool BulletTime::FinishIsDue() {
  if (IsPaused()) return false;
  finishWait -= platform::Time::unscaledDeltaTime();
  return finishWait <= 0.f && !IsBulletOnItsWay();
}

void BulletTime::Finish() {
  ShowKillCamera(false);
  platform::Time::SetTimeScale(1.f);
  DestroyRiglineSetup();
  // Only a bullet whose target is gone is left at the finish; it has nothing to land on.
  if (BulletController* bullet = activeBullet.get()) scene().Destroy(bullet->gameObject());
  ResetVariables();
  _isRunning = false;
  if (auto* shooter = scene().FindObjectOfType<IShooter>()) shooter->OnEndBulletTimeAnimation();
}

void BulletTime::DestroyRiglineSetup() {
  DestroyIfAlive(_trackCopy);
  DestroyIfAlive(_dollyCopy);
}

void BulletTime::ResetVariables() {
  isLastCameraActive = false;
  finishWait = 0.f;
  dollyInstance = nullptr;
  activeBullet = nullptr;
  trackInstance = nullptr;
  _trackCopy = nullptr;
  _dollyCopy = nullptr;
  clearTracks.clear();
  targetPosition = platform::Vector3(0.f);
}

}  // namespace game
