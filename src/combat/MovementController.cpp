#include "combat/MovementController.h"

#include "platform/core/Time.h"
#include "platform/physics/Terrain.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

constexpr float kArrivalDistance = 1.f;
constexpr float kRampSeconds = 1.f;
constexpr float kShortestDirection = 0.00001f;

platform::Vector3 DirectionTo(const platform::Vector3& from, const platform::Vector3& to) {
  const platform::Vector3 offset = to - from;
  const float length = platform::Magnitude(offset);
  return length > kShortestDirection ? offset / length : platform::Vector3(0.f);
}

// The authored point, dropped onto the active terrain unless the designer opted out.
platform::Vector3 OnGround(platform::Vector3 point, bool notAdjustWithTerrain) {
  const platform::Terrain* terrain = notAdjustWithTerrain ? nullptr : platform::Terrain::activeTerrain();
  if (terrain) point.y = terrain->SampleHeight(point) + terrain->transform().position().y;
  return point;
}

}  // namespace

void MovementController::Awake() {
  _paths.clear();
  _maxSpeed = speed;
  _animator = GetComponentInChildren<platform::Animator>();
}

void MovementController::Start() {
  if (pathsParent) BuildPath();
}

void MovementController::Update() { Move(); }

// Point 0 is where the character stands, so a looping patrol comes back to it.
void MovementController::BuildPath() {
  _paths.push_back(transform().position());
  for (platform::Transform* marker : pathsParent->children()) {
    const platform::Vector3 point = OnGround(marker->position(), notAdjustWithTerrain);
    marker->SetPosition(point);
    _paths.push_back(point);
  }
}

void MovementController::StartMove() {
  _canMove = true;
  speed = 0.f;
  RampSpeed();
}

void MovementController::StartMove(bool /*canRun*/) {
  _canMove = true;
  RampSpeed();
}

void MovementController::StopMove() { _canMove = false; }

// Not kept: a later start or stop leaves a running ramp alone. Tied to this component, so
// a mover destroyed mid-ramp is not written to.
void MovementController::RampSpeed() {
  platform::Tweens::To<float>(
      *this, [this] { return speed; }, [this](const float& value) { speed = value; }, _maxSpeed, kRampSeconds);
}

void MovementController::Freeze(bool freeze) {
  speed = freeze ? 0.f : GetMaxSpeed();
  if (platform::Animator* animator = GetAnimator()) animator->speed = freeze ? 0.f : 1.f;
}

void MovementController::Move() {
  if (!_canMove || _paths.empty()) return;  // a mover without points never moves
  const platform::Vector3 destination = _paths[static_cast<size_t>(_currentPathIndex)];
  if (platform::Distance(transform().position(), destination) < kArrivalDistance) {
    ChangeDestination();
    return;
  }
  OnMove(destination);
}

void MovementController::ChangeDestination() {
  if (_currentPathIndex >= static_cast<int>(_paths.size()) - 1)
    OnEndChangeDestination();
  else
    ++_currentPathIndex;
}

void MovementController::WalkToward(const platform::Vector3& destination, platform::Rigidbody* body) {
  const platform::Vector3 position = body ? body->position() : transform().position();
  const platform::Quaternion rotation = body ? body->rotation() : transform().rotation();
  const platform::Vector3 direction = DirectionTo(position, destination);
  const float dt = platform::Time::deltaTime();
  const platform::Vector3 next = position + direction * dt * speed;
  const platform::Quaternion turned = platform::Slerp(rotation, platform::LookRotation(direction), dt * speedRotation);
  // A body moved by the physics world is moved through it, so its pose is not teleported.
  if (body) {
    body->MovePosition(next);
    body->MoveRotation(turned);
  } else {
    transform().SetPositionAndRotation(next, turned);
  }
}

}  // namespace game
