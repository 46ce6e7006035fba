#pragma once
// The layout rectangle of a user-interface object. Its place is given relative to the
// parent's rectangle: the anchors pick two points of the parent (as fractions of its
// size), the size adds `sizeDelta` to the distance between them, and the pivot (a
// fraction of the own size) sits at `anchoredPosition` from the point the anchors give.
// Units are canvas units: screen pixels divided by the canvas scale factor.
//
// The object's Transform carries the result: laying out writes the pivot's place into the
// local position (x, y), and the root canvas sets its own position and scale so that
// world positions under a screen canvas are screen pixels. A script that moves the
// Transform directly moves the rectangle: the place it was moved to is read back into
// `anchoredPosition` against the parent's rectangle as it is then (so an instance made
// at a screen point stays there, whatever the template's anchors).
// Setters lay out the object and its children at once; the event system lays out every
// canvas once per frame as well.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect2D.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
 public:
  const Vector2& anchorMin() const { return anchorMin_; }
  const Vector2& anchorMax() const { return anchorMax_; }
  const Vector2& pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return MovedByScript() ? ScriptAnchoredPosition() : anchoredPosition_; }
  const Vector2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetAnchoredPosition(const Vector2& v);
  void SetSizeDelta(const Vector2& v);

  // The rectangle in the object's own units, relative to its pivot.
  Rect2D rect() const;
  // The four corners in world space (screen pixels under a screen canvas, origin
  // bottom-left), in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners();
  void GetWorldCorners(std::array<Vector3, 4>& corners) { corners = GetWorldCorners(); }
  // The on-screen rectangle: corner 0 and the span to corner 2.
  Rect2D screenRect();
  // Whether a point in screen pixels falls inside the rectangle as laid out now.
  bool ContainsScreenPoint(const Vector2& point) const;

  // The rectangle of the parent object, or null when the parent has none.
  RectTransform* parentRect() const;
  // The root canvas this rectangle belongs to, or null outside any canvas.
  Canvas* rootCanvas() const;

  // Lays out this object and everything below it.
  void ApplyLayout();
  // Lays out the chain of rectangles from the root down to this one (not the children).
  void ApplyLayoutOfChain();

 protected:
  void Awake() override;

 private:
  // The point the anchors and pivot pick in the parent's rectangle (parent's local units).
  Vector2 AnchorReference() const;
  bool MovedByScript() const;
  Vector2 ScriptAnchoredPosition() const;
  void TakeTransformMove();
  void ApplyOwnLayout();
  static void LayOutBelow(const Transform& parent);
  static void LayOutChainTo(const Transform& t);
  void DriveAsRootCanvas(const Canvas& canvas);
  Canvas* DrivingCanvas() const;
  Vector2 ParentSize() const;
  Rect2D ParentLocalRect() const;
  void Changed();

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 anchoredPosition_{0.f};
  Vector2 sizeDelta_{100.f};
  // What the last layout wrote into the Transform, to tell a script's move from ours.
  bool wroteTransform_ = false;
  Vector2 writtenLocal_{0.f};
};

}  // namespace platform
