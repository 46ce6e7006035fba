/*
 * Turns anchors, pivot, size and anchored position into the Transform's local position, parents
 * before children because each place is computed from the parent's rectangle. The setters first
 * read back a position written to the Transform directly, then store their value and lay out the
 * subtree. A root screen canvas takes its values from the screen instead. Sizes are not cached:
 * rect() works them out through the parent rectangles on each call, while hit tests rely on the
 * positions last written.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/camera/Screen.h"

namespace platform {

void RectTransform::Awake() { ApplyOwnLayout(); }

void RectTransform::SetAnchorMin(const Vector2& v) {
  // Comes before the new anchor is stored: a script's move is measured against the old anchors,
  // and the offset found is what the new anchors then apply to.
  TakeTransformMove();
  anchorMin_ = v;
  Changed();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
  TakeTransformMove();
  anchorMax_ = v;
  Changed();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  TakeTransformMove();
  anchorMin_ = min;
  anchorMax_ = max;
  Changed();
}

void RectTransform::SetPivot(const Vector2& v) {
  TakeTransformMove();
  pivot_ = v;
  Changed();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
  // Marks a pending script move as taken; otherwise the layout below would read it back over the
  // value set here.
  TakeTransformMove();
  anchoredPosition_ = v;
  Changed();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  TakeTransformMove();
  sizeDelta_ = v;
  Changed();
}

void RectTransform::Changed() { ApplyLayout(); }

RectTransform* RectTransform::parentRect() const {
  const Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // The walk goes on after a match, so the topmost canvas wins over nested ones.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Canvas* RectTransform::DrivingCanvas() const {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  return canvas && canvas->isScreenSpace() && canvas->isRootCanvas() ? canvas : nullptr;
}

Vector2 RectTransform::ParentSize() const {
  const RectTransform* parent = parentRect();
  // Without a parent rectangle the anchors add nothing, and the size is sizeDelta alone.
  return parent ? parent->rect().size() : Vector2(0.f);
}

Rect2D RectTransform::ParentLocalRect() const {
  const RectTransform* parent = parentRect();
  return parent ? parent->rect() : Rect2D{};
}

Rect2D RectTransform::rect() const {
  if (const Canvas* canvas = DrivingCanvas()) {
    const Vector2 size = canvas->screenSizeInCanvasUnits();
    return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
  }
  // With anchors at 0 and 1, a parent 800 wide and a sizeDelta of -20, the width is 780; the pivot
  // is the origin, so a pivot of 0.5 puts the left edge at -390.
  const Vector2 size = (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Rect2D parent = ParentLocalRect();
  const Vector2 low = parent.min() + anchorMin_ * parent.size();
  const Vector2 high = parent.min() + anchorMax_ * parent.size();
  // For a parent from -400 to 400 with anchors 0.25 and 0.75, low is -200 and high is 200; a pivot
  // of 0.5 picks 0, a pivot of 0 picks -200.
  return low + (high - low) * pivot_;
}

bool RectTransform::MovedByScript() const {
  // Before a layout has written a place there is nothing to compare with, so the Transform's
  // starting x and y do not count as a move and the first layout replaces them.
  if (!wroteTransform_) return false;
  const Vector3& local = transform().localPosition();
  return Vector2(local.x, local.y) != writtenLocal_;
}

Vector2 RectTransform::ScriptAnchoredPosition() const {
  const Vector3& local = transform().localPosition();
  return Vector2(local.x, local.y) - AnchorReference();
}

void RectTransform::TakeTransformMove() {
  if (!MovedByScript()) return;
  anchoredPosition_ = ScriptAnchoredPosition();
  // Recording the place as written keeps the same move from being read again once the anchors have
  // changed.
  writtenLocal_ = Vector2(transform().localPosition());
}

void RectTransform::ApplyOwnLayout() {
  if (const Canvas* canvas = DrivingCanvas()) {
    DriveAsRootCanvas(*canvas);
    return;
  }
  TakeTransformMove();
  const Vector2 place = AnchorReference() + anchoredPosition_;
  Transform& t = transform();
  // Layout owns only x and y; the depth is passed through, and a change in depth alone is not
  // taken for a move.
  t.SetLocalPosition({place.x, place.y, t.localPosition().z});
  wroteTransform_ = true;
  writtenLocal_ = place;
}

// A root screen canvas covers the screen: centred on it, one canvas unit per
// scale-factor pixels, so the world positions below it are screen pixels.
void RectTransform::DriveAsRootCanvas(const Canvas& canvas) {
  const Vector2 screen = ScreenSize();
  const float scale = canvas.scaleFactor();
  // rect() ignores these fields while the canvas drives the rectangle; they are filled in so that
  // the getters agree with what is on screen.
  anchorMin_ = anchorMax_ = Vector2(0.f);
  pivot_ = Vector2(0.5f);
  sizeDelta_ = canvas.screenSizeInCanvasUnits();
  anchoredPosition_ = 0.5f * sizeDelta_;
  Transform& t = transform();
  t.SetLocalScale({scale, scale, 1.f});
  t.SetRotation(Identity());
  // On a 1920 by 1080 screen at scale 2 the canvas is 960 by 540 units, so its corner at (-480,
  // -270) lands on pixel (0, 0).
  t.SetPosition({0.5f * screen.x, 0.5f * screen.y, 0.f});
  // If the canvas stops driving this rectangle, the next layout must not mistake the screen centre
  // for a script's move.
  wroteTransform_ = false;
}

void RectTransform::ApplyLayout() {
  ApplyOwnLayout();
  LayOutBelow(transform());
}

// Depth first, in sibling order. Children without a rectangle of their own still hold
// rectangles further down. Laying out moves nothing in the hierarchy.
void RectTransform::LayOutBelow(const Transform& parent) {
  const auto& children = parent.children();
  for (size_t i = 0; i < children.size(); ++i) {
    if (RectTransform* r = children[i]->gameObject().GetComponent<RectTransform>()) {
      // ApplyLayout goes on to the child's own children, so descending here as well would lay them
      // out twice.
      r->ApplyLayout();
      continue;
    }
    LayOutBelow(*children[i]);
  }
}

void RectTransform::ApplyLayoutOfChain() { LayOutChainTo(transform()); }

// The root's rectangle first, then each one below it down to `t`.
void RectTransform::LayOutChainTo(const Transform& t) {
  if (const Transform* parent = t.parent()) LayOutChainTo(*parent);
  if (RectTransform* r = t.gameObject().GetComponent<RectTransform>()) r->ApplyOwnLayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  // The corners pass through every ancestor's transform, so the chain above is brought up to date
  // first.
  ApplyLayoutOfChain();
  const Rect2D r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.xMin(), r.yMin(), 0.f}), t.TransformPoint({r.xMin(), r.yMax(), 0.f}),
          t.TransformPoint({r.xMax(), r.yMax(), 0.f}), t.TransformPoint({r.xMax(), r.yMin(), 0.f})};
}

Rect2D RectTransform::screenRect() {
  const auto corners = GetWorldCorners();
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

bool RectTransform::ContainsScreenPoint(const Vector2& point) const {
  // A rectangle scaled flat has no area to hit (and no inverse to test with).
  const Vector3 scale = transform().lossyScale();
  if (scale.x == 0.f || scale.y == 0.f) return false;
  // The point is given the pivot's own depth, so on an unrotated rectangle it lies in the
  // rectangle's plane.
  const Vector3 local = transform().InverseTransformPoint({point.x, point.y, transform().position().z});
  return rect().Contains({local.x, local.y});
}

namespace {
const ComponentType<RectTransform> kRectTransformType =
    ComponentType<RectTransform>("RectTransform")
        .Setter<Vector2>("anchorMin", [](RectTransform& r, Vector2 v) { r.SetAnchorMin(v); })
        .Setter<Vector2>("anchorMax", [](RectTransform& r, Vector2 v) { r.SetAnchorMax(v); })
        .Setter<Vector2>("pivot", [](RectTransform& r, Vector2 v) { r.SetPivot(v); })
        .Setter<Vector2>("anchoredPosition", [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); })
        .Setter<Vector2>("sizeDelta", [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); });
}  // namespace

}  // namespace platform
