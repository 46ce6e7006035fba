#pragma once
// The user interface as triangles: every active canvas's images and texts (with their
// shadow and outline copies), and the world labels projected by the main camera. Built
// without the GPU, so tests can check where a widget lands.
//
// Screen layers are in screen pixels from the bottom-left; a world-space canvas's layer
// is in world units and is drawn through the main camera.
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Camera;
class FontAtlas;
class Scene;
class Texture;

struct UiVertex {
  Vector3 position{0.f};
  Vector2 uv{0.f};  // v down, row 0 of the picture at v = 0
  Color color = Color::White();
};

// Triangles sharing one picture: a texture, a font atlas (alpha only) or neither (flat).
struct UiBatch {
  std::shared_ptr<Texture> texture;
  std::shared_ptr<FontAtlas> font;
  std::vector<UiVertex> vertices;  // three per triangle
};

struct UiLayer {
  bool worldSpace = false;
  std::vector<UiBatch> batches;
  size_t triangleCount() const;
};

// Back to front: world labels first, then the canvases by sorting order.
std::vector<UiLayer> BuildInterface(const Scene& scene, const Camera* mainCamera);

}  // namespace platform
