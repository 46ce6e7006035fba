#pragma once
// Walks a character along an authored path: the children of `pathsParent`, in child order,
// after the character's own starting point. Ramps the speed up on start, steps toward the
// current point every frame and moves on to the next one on arrival. The subclasses decide
// how the body is displaced, which pose its owner takes and what happens at the last point.
//
// The kill camera freezes every mover (Freeze): `speed` and its animator's speed go to 0,
// and come back as GetMaxSpeed() and an animator speed of 1.
#include <vector>

#include "game/Characters.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/physics/Rigidbody.h"

namespace game {

class MovementController : public platform::Component, public IMover {
 public:
  // World units per second; the value the scene sets is the top of every ramp.
  float speed = 0.f;
  // The body turns each frame by the fraction frame time x speedRotation.
  float speedRotation = 0.f;
  platform::TransformRef pathsParent;
  // Soldiers and dogs loop their path when set; the player and the ally ignore it.
  bool autoRestart = true;
  // When clear, waypoints are dropped onto the active terrain before the first frame.
  bool notAdjustWithTerrain = false;

  // Starts walking, the speed ramping from standstill to the maximum over one second.
  void StartMove() override;
  // Starts walking, the speed ramping from its current value; `canRun` picks the gait.
  virtual void StartMove(bool canRun);
  void StopMove() override;
  void Freeze(bool freeze) override;

  float GetMaxSpeed() const { return _maxSpeed; }
  platform::Animator* GetAnimator() const { return _animator.get(); }
  bool IsMoving() const { return _canMove; }
  int GetCurrentPathIndex() const { return _currentPathIndex; }
  const std::vector<platform::Vector3>& GetPaths() const { return _paths; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

  // Displaces the body one frame toward `destination`.
  virtual void OnMove(const platform::Vector3& destination) = 0;
  // The last point is reached.
  virtual void OnEndChangeDestination() = 0;

  // The step every OnMove shares: displaces the body one frame toward `destination`
  // through `body`, or by setting the transform's position when `body` is null, and turns
  // it toward the point.
  void WalkToward(const platform::Vector3& destination, platform::Rigidbody* body);

  int _currentPathIndex = 0;
  bool _canMove = false;

 private:
  void BuildPath();
  void Move();
  void ChangeDestination();
  void RampSpeed();

  platform::Ref<platform::Animator> _animator;
  std::vector<platform::Vector3> _paths;
  float _maxSpeed = 0.f;
};

}  // namespace game
