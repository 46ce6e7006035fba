#pragma once
// Tweens of a transform: position, local position, rotation, local rotation, scale and
// look-at. Each starts from the value the transform has when the tween starts (after its
// delay), has the transform's game object as its target (destroying the object stops it,
// `Tweens::Kill(transform)` kills it) and the default ease.
//
//   DOLocalMoveY(transform(), startY + 1.f, 1.f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
//   DOLocalRotate(blade, {0, 0, 360}, 0.25f, RotateMode::FastBeyond360)
//       ->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Incremental);
#include "platform/core/Transform.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class RotateMode {
  Fast,           // the shortest way to the end rotation; a full turn is no turn at all
  FastBeyond360,  // the Euler angles themselves, so (0, 0, 360) turns once round
};

// Which axis a look-at may turn about; None turns freely.
enum class AxisConstraint { None, X, Y, Z };

TweenHandle DOMove(Transform& transform, const Vector3& end, float seconds);
TweenHandle DOMoveX(Transform& transform, float end, float seconds);
TweenHandle DOMoveY(Transform& transform, float end, float seconds);
TweenHandle DOMoveZ(Transform& transform, float end, float seconds);
TweenHandle DOLocalMove(Transform& transform, const Vector3& end, float seconds);
TweenHandle DOLocalMoveX(Transform& transform, float end, float seconds);
TweenHandle DOLocalMoveY(Transform& transform, float end, float seconds);
TweenHandle DOLocalMoveZ(Transform& transform, float end, float seconds);

// `endDegrees` are Euler angles.
TweenHandle DORotate(Transform& transform, const Vector3& endDegrees, float seconds,
                     RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform& transform, const Vector3& endDegrees, float seconds,
                          RotateMode mode = RotateMode::Fast);
TweenHandle DORotateQuaternion(Transform& transform, const Quaternion& end, float seconds);
TweenHandle DOLocalRotateQuaternion(Transform& transform, const Quaternion& end, float seconds);

TweenHandle DOScale(Transform& transform, const Vector3& end, float seconds);
TweenHandle DOScale(Transform& transform, float end, float seconds);  // every axis
TweenHandle DOScaleX(Transform& transform, float end, float seconds);
TweenHandle DOScaleY(Transform& transform, float end, float seconds);
TweenHandle DOScaleZ(Transform& transform, float end, float seconds);

// Turns the transform (world rotation, the shortest way) until its forward points at
// `worldTarget` as seen from where the transform is when the tween starts.
TweenHandle DOLookAt(Transform& transform, const Vector3& worldTarget, float seconds,
                     AxisConstraint constraint = AxisConstraint::None, const Vector3& up = Up());

}  // namespace platform
