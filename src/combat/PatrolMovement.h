#pragma once
// A sentry's patrol, shared by the soldier's and the guard dog's: the transform is moved
// directly, the walk starts by itself when `autoMove` is set, and the path loops while
// `autoRestart` is set. `Owner` is the body's interface on the same object, told to run
// or walk as the patrol sets off and, through `stand`, to stand when it stops.
#include "combat/MovementController.h"
#include "game/Collaborator.h"

namespace game {

template <class Owner, void (Owner::*stand)()>
class PatrolMovement : public MovementController {
 public:
  bool autoMove = true;

  using MovementController::StartMove;
  void StartMove(bool canRun) override {
    MovementController::StartMove(canRun);
    if (!_owner) return;
    if (canRun)
      _owner->Run();
    else
      _owner->Walk();
  }

  void StopMove() override {
    _canMove = false;
    if (_owner) (_owner.get()->*stand)();
  }

 protected:
  void Awake() override {
    MovementController::Awake();
    _owner = Collaborator<Owner>(GetComponent<Owner>());
  }

  void Start() override {
    MovementController::Start();
    if (autoMove) StartMove(false);
  }

  void OnMove(const platform::Vector3& destination) override { WalkToward(destination, nullptr); }

  // Back to point 0, where the patrol began, and round again.
  void OnEndChangeDestination() override {
    if (autoRestart)
      _currentPathIndex = 0;
    else
      StopMove();
  }

 private:
  Collaborator<Owner> _owner;
};

}  // namespace game
