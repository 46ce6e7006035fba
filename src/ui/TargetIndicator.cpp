/*
 * Keeps a marker on a world target and turns an arrow towards it when the target is out of sight.
 * InitialiseTargetIndicator supplies the target, camera and rectangles, and until then
 * SetIndicatorPosition just hides the arrow. Each call of that method measures the canvas,
 * projects the target, updates the arrow and then moves the marker.
 */
#include "ui/TargetIndicator.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

using platform::Vector3;

const auto kTargetIndicatorType = platform::ComponentType<TargetIndicator>("TargetIndicator")
                                      .Field("actionIndex", &TargetIndicator::actionIndex)
                                      .Field("OffScreenTargetIndicator", &TargetIndicator::OffScreenTargetIndicator)
                                      .Field("OutOfSightOffset", &TargetIndicator::OutOfSightOffset);

}  // namespace

void TargetIndicator::Awake() { rectTransform = GetComponent<platform::RectTransform>(); }

void TargetIndicator::InitialiseTargetIndicator(platform::GameObject* target_, platform::Camera* mainCamera_,
                                                platform::RectTransform* canvasR,
                                                platform::RectTransform* targetIndicatorR, int32_t actionI) {
  target = target_;
  mainCamera = mainCamera_;
  canvasRect = canvasR;
  targetIndicatorRect = targetIndicatorR;
  actionIndex = actionI;
}

void TargetIndicator::Hide() {
  // Touches the arrow alone; the marker itself stays active.
  if (OffScreenTargetIndicator && OffScreenTargetIndicator->gameObject().activeSelf())
    OffScreenTargetIndicator->gameObject().SetActive(false);
}

platform::Rect2D TargetIndicator::GetScreenCoordinates(platform::RectTransform& uiElement) {
  // Corners 0 and 2 are diagonal opposites, which is enough for an upright rectangle: (10, 20) and
  // (110, 70) give origin (10, 20), width 100 and height 50.
  const auto corners = uiElement.GetWorldCorners();
  return platform::Rect2D{corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Measured anew on each call, so a resized canvas is picked up. canvasRect is used unchecked and
// must be set; SetIndicatorPosition tests it before coming here. A missing indicator rectangle
// counts as a band of height 0.
IndicatorFrame TargetIndicator::Frame() const {
  IndicatorFrame frame;
  const platform::Rect2D canvas = canvasRect->rect();
  frame.width = canvas.width;
  frame.height = canvas.height;
  frame.scaleX = canvasRect->transform().localScale().x;
  frame.scaleY = canvasRect->transform().localScale().y;
  frame.bandHeight = targetIndicatorRect ? targetIndicatorRect->rect().height : 0.f;
  frame.offset = OutOfSightOffset;
  return frame;
}

// A target whose object is gone (a barrel blows itself up while its step is still
// current) leaves its indicator where it last was, arrow hidden.
void TargetIndicator::SetIndicatorPosition() {
  if (!target || !mainCamera || !canvasRect) {
    Hide();
    return;
  }
  const IndicatorFrame frame = Frame();
  const Vector3 projected = mainCamera->WorldToScreenPoint(target->transform().position());
  const IndicatorPlacement placement = PlaceIndicator(projected, frame);
  // The arrow gets the new position as an argument because the marker's own transform is not moved
  // until the next line.
  targetOutOfSight(!placement.inSight, placement.position);
  transform().SetPosition(placement.position);
}

void TargetIndicator::targetOutOfSight(bool isOutOfSight, const Vector3& indicatorPosition) {
  if (!isOutOfSight) {
    Hide();
    return;
  }
  if (!OffScreenTargetIndicator) return;
  platform::GameObject& arrow = OffScreenTargetIndicator->gameObject();
  // Activated only when inactive, as this branch can run on many updates in a row while the target
  // stays out of sight.
  if (!arrow.activeSelf()) arrow.SetActive(true);
  arrow.transform().SetRotation(platform::Euler(0.f, 0.f, ArrowAngle(indicatorPosition, Frame())));
}

}  // namespace game
