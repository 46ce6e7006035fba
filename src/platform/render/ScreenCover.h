#pragma once
// What a camera's own flat shapes hide of the world. The rifle's scope, raised to the
// eye, puts two quads before the main camera: the mask, black all round its round
// opening, and the lens behind the opening showing the scope camera's picture. Together
// they fill the whole view, so nothing farther than they are can show on screen, and
// drawing the level there only to bury it under black is work the picture does not need.
//
// A cover is looked for among the quads under the camera's object (what the camera
// carries): a framed quad (opaque but for an opening in its picture) whose outline holds
// the whole view, and an opaque quad whose outline holds the framed one's opening. Both
// must lie wholly ahead of the eye. Then everything farther than their farthest corner is
// hidden. Anything else (a quad that does not fill the view, a picture whose pixels are
// gone, see-through colours) is no cover, and the view is drawn whole.
#include <limits>

#include "platform/core/Math.h"

namespace platform {

class Camera;
class Texture;

// How far ahead of the eye the world stops showing through `camera`'s cover, or
// infinity when it has none. `viewProjection`, `eye` and `forward` are the camera's.
float CoverDepth(const Camera& camera, const Matrix4& viewProjection, const Vector3& eye, const Vector3& forward);

// The part of a picture that lets anything through (alpha below 255), as a rectangle in
// its texture coordinates (u from the left, v from the top row): the bounds of its clear
// texels. The cover grows it by as far as filtering reaches at the size it is seen.
// `min > max` when the picture is wholly opaque; false when it has no pixels to look at.
struct PictureOpening {
  Vector2 min{1.f}, max{0.f};
};
bool OpeningOf(const Texture& picture, PictureOpening& opening);

}  // namespace platform
