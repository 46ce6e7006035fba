#pragma once
// Walks the running scene for one camera and writes what it sees into a CameraView:
// the meshes with their world matrices (characters posed by their animators), terrains,
// lights, particle billboards, the outline highlights, fog and sky. Needs no GPU, so the
// headless renderer and the tests see exactly what the GL renderer would draw.
#include "platform/render/RenderFrame.h"

namespace platform {

class Camera;
class Scene;

CameraView ExtractView(const Scene& scene, const Camera& camera);

// The billboards of every playing particle effect (deterministic scatter per effect).
void AppendParticles(const Scene& scene, CameraView& view);

}  // namespace platform
