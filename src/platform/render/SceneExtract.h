#pragma once
// Walks the running scene for one camera and writes what it sees into a CameraView:
// the meshes with their world matrices (characters posed by their animators), terrains,
// lights, particle billboards, the outline highlights, fog and sky. Shapes wholly outside
// the camera's view are left out. Needs no GPU, so the headless renderer and the tests see
// exactly what the GL renderer would draw.
#include "platform/render/RenderFrame.h"

namespace platform {

class Camera;
class Scene;

CameraView ExtractView(const Scene& scene, const Camera& camera);
// The same into `view`, whose lists are emptied and refilled (their memory is kept, so a
// view reused frame after frame allocates nothing once it has grown).
void ExtractView(const Scene& scene, const Camera& camera, CameraView& view);

}  // namespace platform
