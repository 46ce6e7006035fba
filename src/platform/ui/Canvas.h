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

  // The active, enabled graphics under this canvas, back to front (parents before
  // children, earlier siblings before later ones).
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  // The active, enabled root canvases of a scene, back to front.
  static std::vector<Canvas*> RootCanvasesInDrawOrder(const Scene& scene);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace platform
