#pragma once
// The root of a user-interface layer. A root canvas in a screen render mode covers the
// whole screen: its rectangle is the screen size divided by its scale factor, and its
// children are laid out inside that. Canvases with a higher sorting order draw on top
// (and so take the pointer first); among equal orders the later object in the scene does.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Graphic;
class RectTransform;
class Scene;

enum class RenderMode {
  ScreenSpaceOverlay = 0,
  ScreenSpaceCamera = 1,  // laid out and hit like an overlay; the renderer places it
  WorldSpace = 2,         // a rectangle in the world: not driven by the screen, not hit by the pointer
};

// The screen size in pixels, as the canvases lay out against it.
Vector2 ScreenSize();

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  // Canvas units to screen pixels: the canvas scaler's factor, or 1 without one.
  float scaleFactor() const;
  bool isRootCanvas() const;
  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // The canvas at the top of this one's chain of parents (itself when it is a root).
  Canvas& rootCanvas();
  RectTransform& rectTransform() const;
  // The size of a root screen canvas in canvas units.
  Vector2 screenSizeInCanvasUnits() const;

  // Lays out this root canvas's tree unless nothing it depends on changed since the last
  // time: the screen, the scale, its own pose, the hierarchy and the scene's components.
  // Changes through a rectangle's setters are laid out by the setters themselves.
  void LayOutIfChanged();

  // The active, enabled graphics under this canvas, back to front (parents before
  // children, earlier siblings before later ones).
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The same into `graphics` (cleared first), for callers that keep the storage.
  void GraphicsInDrawOrder(std::vector<Graphic*>& graphics) const;
  // The active, enabled root canvases of a scene, back to front.
  static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);
  static void RootCanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  struct LayoutInputs {
    Vector2 screen{0.f};
    float scale = 0.f;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    unsigned long long hierarchy = 0, components = 0;
    Vector3 position{0.f}, localScale{0.f};
    Quaternion rotation{};
    bool operator==(const LayoutInputs&) const = default;
  };
  LayoutInputs InputsNow() const;
  bool laidOut_ = false;
  LayoutInputs lastLayout_;
};

}  // namespace platform
