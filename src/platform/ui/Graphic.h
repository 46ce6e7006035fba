#pragma once
// Base of everything a canvas draws (images, texts). A graphic has a colour (its alpha is
// the opacity) and may be a target of the pointer. The colour the renderer draws also
// takes the tint of a button over it and the alpha of the canvas groups above it.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform& rectTransform() const;
  // The root canvas that draws this graphic, or null outside any canvas.
  Canvas* canvas() const;
  // What the renderer draws: colour × tint × the canvas groups' alpha.
  Color drawColor() const;
  // Set by the selectable (button, slider) that uses this graphic to show its state.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }
  // Whether the pointer at `screenPoint` (pixels) touches this graphic.
  bool Raycast(const Vector2& screenPoint) const;

 protected:
  Graphic() = default;
  void Awake() override;

 private:
  Color tint_ = Color::White();
};

}  // namespace platform
