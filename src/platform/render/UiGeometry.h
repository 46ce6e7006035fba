#pragma once
// The user interface as triangles: every active canvas's images and texts (with their
// shadow and outline copies), and the world labels' letters where they stand in the
// world. Built without the GPU, so tests can check where a widget lands.
//
// Screen layers are in screen pixels from the bottom-left; a world-space canvas's layer
// is in world units and is drawn through the main camera.
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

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

// The canvases back to front, by sorting order.
std::vector<UiLayer> BuildInterface(const Scene& scene);

// Whether the interface hides everything the screen's cameras draw: a screen-space layer
// holds an opaque rectangle over the whole `width` × `height` screen (a menu's picture),
// and no world-space layer follows it (those are hidden by the cameras' shapes).
bool InterfaceHidesTheScreen(const std::vector<UiLayer>& layers, int width, int height);

// A world label's letters, in world units. The cameras draw them among the see-through
// shapes, so the ground and walls hide them and a scope shows them magnified.
struct LabelDraw {
  UiBatch batch;
  Vector3 anchor{0.f};   // the label's alignment point in the world
  float viewDepth = 0.f;  // along the drawing camera's forward axis (sorting)
};
// Every visible label (one font each, so one batch).
std::vector<LabelDraw> BuildWorldLabels(const Scene& scene);

}  // namespace platform
