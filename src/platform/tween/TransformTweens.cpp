/*
 * Builds tweens that move, turn and scale a transform, each from a getter and setter pair that
 * OnTransform wraps and hands to Tweens::To. The single-axis forms share helpers that rewrite one
 * component of the vector. Euler rotations either pass to the quaternion forms or carry a rule for
 * incremental loops, and DOLookAt takes a world quaternion tween and gives it an end worked out
 * from the start. The functions themselves never write to the transform; only the setters do.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>

#include "platform/core/TransformRef.h"
#include "platform/tween/Tweens.h"

namespace platform {
namespace {

// A tween of one transform value. The getter and setter hold a safe handle, so even a
// caller that keeps the tween past its object's end cannot reach a dead transform.
template <class T, class Get, class Set>
std::shared_ptr<Tweener<T>> OnTransform(Transform& transform, Get get, Set set, const T& end, float seconds) {
  // Both lambdas copy this ref instead of capturing the `transform` reference, which could dangle
  // by the time the tween runs them.
  const TransformRef ref(transform);
  return Tweens::To<T>(
      transform.gameObject(), [ref, get, end] { return ref ? get(*ref) : end; },
      [ref, set](const T& value) {
        // With the object gone the write is skipped, and the getter above answers `end` so that it
        // still has a value to return.
        if (ref) set(*ref, value);
      },
      end, seconds);
}

// `v` is a copy, so the caller's vector stays as it was. `axis` must be 0, 1 or 2, for x, y or z.
Vector3 WithAxis(Vector3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

// Incremental loops of Euler angles: the turns added so far, less whole turns, so a spin
// kept up for hours stays as precise as its first turn.
Vector3 AddWholeLoops(const Vector3& value, const Vector3& start, const Vector3& end, int loops) {
  Vector3 result = value;
  for (int axis = 0; axis < 3; ++axis) {
    // The product is taken in double before whole turns are cut off: 0 to 90 degrees after 5 loops
    // adds 450, and fmod leaves 90. The sign is kept, so -450 leaves -90.
    const double added = static_cast<double>(end[axis] - start[axis]) * loops;
    result[axis] += static_cast<float>(std::fmod(added, 360.0));
  }
  return result;
}

// The setter reads the position afresh each time and replaces one component, so tweens on the
// other axes can run alongside without undoing each other.
TweenHandle MoveAxis(Transform& transform, int axis, float end, float seconds) {
  return OnTransform<float>(
      transform, [axis](const Transform& t) { return t.position()[axis]; },
      [axis](Transform& t, float v) { t.SetPosition(WithAxis(t.position(), axis, v)); }, end, seconds);
}

TweenHandle LocalMoveAxis(Transform& transform, int axis, float end, float seconds) {
  return OnTransform<float>(
      transform, [axis](const Transform& t) { return t.localPosition()[axis]; },
      [axis](Transform& t, float v) { t.SetLocalPosition(WithAxis(t.localPosition(), axis, v)); }, end, seconds);
}

TweenHandle ScaleAxis(Transform& transform, int axis, float end, float seconds) {
  return OnTransform<float>(
      transform, [axis](const Transform& t) { return t.localScale()[axis]; },
      [axis](Transform& t, float v) { t.SetLocalScale(WithAxis(t.localScale(), axis, v)); }, end, seconds);
}

// The look-at rotation with the turn kept to one axis: the direction is flattened onto
// the plane that axis is normal to, so only that angle changes.
Quaternion LookRotationAbout(Vector3 direction, AxisConstraint constraint, const Vector3& up,
                             const Quaternion& start) {
  // None is 0, so the axes count from 1: Y is 2, less 1 gives index 1, and dropping that component
  // keeps the turn level.
  if (constraint != AxisConstraint::None) direction[static_cast<int>(constraint) - 1] = 0.f;
  // A target at the transform's own position, or straight along the constrained axis, leaves no
  // direction to look in, so the start rotation is kept. The limit is on the squared length, which
  // means a distance of about 1e-6.
  if (glm::dot(direction, direction) < 1e-12f) return start;
  return LookRotation(direction, up);
}

}  // namespace

TweenHandle DOMove(Transform& transform, const Vector3& end, float seconds) {
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.position(); },
      [](Transform& t, const Vector3& v) { t.SetPosition(v); }, end, seconds);
}
TweenHandle DOMoveX(Transform& transform, float end, float seconds) { return MoveAxis(transform, 0, end, seconds); }
TweenHandle DOMoveY(Transform& transform, float end, float seconds) { return MoveAxis(transform, 1, end, seconds); }
TweenHandle DOMoveZ(Transform& transform, float end, float seconds) { return MoveAxis(transform, 2, end, seconds); }

TweenHandle DOLocalMove(Transform& transform, const Vector3& end, float seconds) {
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.localPosition(); },
      [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); }, end, seconds);
}
TweenHandle DOLocalMoveX(Transform& transform, float end, float seconds) {
  return LocalMoveAxis(transform, 0, end, seconds);
}
TweenHandle DOLocalMoveY(Transform& transform, float end, float seconds) {
  return LocalMoveAxis(transform, 1, end, seconds);
}
TweenHandle DOLocalMoveZ(Transform& transform, float end, float seconds) {
  return LocalMoveAxis(transform, 2, end, seconds);
}

TweenHandle DORotate(Transform& transform, const Vector3& endDegrees, float seconds, RotateMode mode) {
  if (mode == RotateMode::Fast) return DORotateQuaternion(transform, Euler(endDegrees), seconds);
  // The angles are tweened as plain numbers, so going from 0 to 720 passes through 360 and makes
  // two turns.
  auto tweener = OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.eulerAngles(); },
      [](Transform& t, const Vector3& v) { t.SetEulerAngles(v); }, endDegrees, seconds);
  // Set while the concrete tweener type is still at hand; the TweenHandle returned below has no
  // SetOffsetRule.
  tweener->SetOffsetRule(AddWholeLoops);
  return tweener;
}

TweenHandle DOLocalRotate(Transform& transform, const Vector3& endDegrees, float seconds, RotateMode mode) {
  if (mode == RotateMode::Fast) return DOLocalRotateQuaternion(transform, Euler(endDegrees), seconds);
  auto tweener = OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, const Vector3& v) { t.SetLocalEulerAngles(v); }, endDegrees, seconds);
  tweener->SetOffsetRule(AddWholeLoops);
  return tweener;
}

TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& end, float seconds) {
  return OnTransform<Quaternion>(
      transform, [](const Transform& t) { return t.rotation(); },
      [](Transform& t, const Quaternion& q) { t.SetRotation(q); }, end, seconds);
}

TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float seconds) {
  return OnTransform<Quaternion>(
      transform, [](const Transform& t) { return t.localRotation(); },
      [](Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }, end, seconds);
}

TweenHandle DOScale(Transform& transform, const Vector3& end, float seconds) {
  return OnTransform<Vector3>(
      transform, [](const Transform& t) { return t.localScale(); },
      [](Transform& t, const Vector3& v) { t.SetLocalScale(v); }, end, seconds);
}
TweenHandle DOScale(Transform& transform, float end, float seconds) { return DOScale(transform, Vector3(end), seconds); }
TweenHandle DOScaleX(Transform& transform, float end, float seconds) { return ScaleAxis(transform, 0, end, seconds); }
TweenHandle DOScaleY(Transform& transform, float end, float seconds) { return ScaleAxis(transform, 1, end, seconds); }
TweenHandle DOScaleZ(Transform& transform, float end, float seconds) { return ScaleAxis(transform, 2, end, seconds); }

TweenHandle DOLookAt(Transform& transform, const Vector3& worldTarget, float seconds, AxisConstraint constraint,
                     const Vector3& up) {
  // The cast holds because DORotateQuaternion returns what OnTransform<Quaternion> made. The
  // Identity() end plays no part in the rule below, which ignores its second argument.
  auto tweener = std::static_pointer_cast<Tweener<Quaternion>>(DORotateQuaternion(transform, Identity(), seconds));
  const TransformRef ref(transform);
  // The position is read when the rule runs, not when DOLookAt is called, while `worldTarget` is
  // copied now and stays fixed. A lost transform gets its start as its end, so there is no turn.
  tweener->SetEndRule([ref, worldTarget, constraint, up](const Quaternion& start, const Quaternion&) {
    if (!ref) return start;
    return LookRotationAbout(worldTarget - ref->position(), constraint, up, start);
  });
  return tweener;
}

}  // namespace platform
