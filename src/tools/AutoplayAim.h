#pragma once
// How the autoplayer steers the view with the finger. It never turns the camera itself:
// each frame it looks at where the muzzle points and where the target is on the screen,
// and moves the held pointer a little so the view turns towards the target, then looks
// again next frame (a closed loop, like a person correcting their drag).
#include <optional>

#include "platform/camera/Camera.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace game::autoplay {

// Screen pixels the view moves for one pixel of drag, near the screen centre: the aim
// turns `speedRotation` degrees per unit of "Mouse X/Y", an axis unit is a pixel of
// drag times the pointer sensitivity, and a degree spans this many pixels of a camera
// with this vertical field of view. Zero when dragging turns nothing.
float DragGain(float speedRotation, float sensitivity, float fieldOfView, int screenHeight);

// Where the target stands on the screen relative to the point the muzzle aims at, in
// screen pixels (positive: right of it, above it). A target behind the camera reads as
// far off to the side it lies on, so the drag still turns towards it. Nothing when the
// muzzle points behind the camera.
std::optional<platform::Vector2> AimError(const platform::Camera& camera, const platform::Transform& muzzle,
                                          const platform::Vector3& target);

// This frame's pointer move for an aim error: a damped share of the drag that would
// close the error (dragging right turns the view right, so the drag has the error's
// sign), at most `maxStep` pixels long.
platform::Vector2 NextDrag(const platform::Vector2& error, float gain, float maxStep);

}  // namespace game::autoplay
