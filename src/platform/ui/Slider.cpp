/*
 * Keeps a number inside a range, shows it through the anchors of the fill and the handle, and
 * turns pointer positions back into that number. Each change of the value ends in Set, which
 * clamps, stores, updates the visuals and then notifies. The range setters store their new bound
 * first and send the current value through Set again. A press or drag runs through SetFromPointer
 * and SetNormalizedValue, so it raises onValueChanged just as SetValue does.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SelectableFields.h"

namespace platform {

float Slider::normalizedValue() const {
  if (maxValue_ == minValue_) return 0.f;
  // Both differences change sign together when the range is reversed: minimum 10, maximum 0 and
  // value 8 give -2 / -10 = 0.2.
  return Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

// The range may be given either way round; a value that is not a number keeps the old one.
float Slider::ClampValue(float v) const {
  // NaN fails every ordered comparison, so std::clamp would let it through, and Set would then see
  // a change on each call.
  if (std::isnan(v)) v = value_;
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  float clamped = std::clamp(v, low, high);
  // Rounding can leave a range with fractional ends, hence the second clamp: in 0.5 to 2.7, the
  // value 2.7 rounds to 3 and comes back to 2.
  if (wholeNumbers_) clamped = std::clamp(std::round(clamped), std::ceil(low), std::floor(high));
  return clamped;
}

void Slider::Set(float v, bool notify) {
  const float next = ClampValue(v);
  // Compared after clamping, so asking for 12 while already at a maximum of 10 is no change and
  // raises no event.
  const bool changed = next != value_;
  value_ = next;
  // Needed even when the value stays the same, because the range may have moved: 5 in 0 to 10 sits
  // at 0.5, but at 0.25 once the maximum is 20. It comes before the event so that handlers find
  // the anchors up to date.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float fraction) { SetValue(Lerp(minValue_, maxValue_, Clamp01(fraction))); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  // May raise onValueChanged: with a maximum of 10, lifting the minimum to 7 turns a value of 5
  // into 7.
  SetValue(value_);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  SetValue(value_);
}

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_ = fill;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_ = handle;
  UpdateVisuals();
}

bool Slider::vertical() const {
  return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom;
}

bool Slider::reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// The fill stretches from the start of the bar to the value; the handle sits on it.
void Slider::UpdateVisuals() {
  const int axis = vertical() ? 1 : 0;
  const float fraction = normalizedValue();
  if (RectTransform* fill = fillRect_.get()) {
    // Across the slider's axis the fill keeps the full 0 to 1. Along it, a fraction of 0.3 spans 0
    // to 0.3, or 0.7 to 1 when reversed.
    Vector2 low(0.f), high(1.f);
    if (reversed())
      low[axis] = 1.f - fraction;
    else
      high[axis] = fraction;
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect_.get()) {
    Vector2 low(0.f), high(1.f);
    // Equal anchors pin the handle to one point along the axis, so it does not stretch with the
    // value.
    low[axis] = high[axis] = reversed() ? 1.f - fraction : fraction;
    handle->SetAnchors(low, high);
  }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
  RectTransform* track = nullptr;
  // Anchors are fractions of the parent's rectangle, so the pointer has to be measured against
  // that same parent for the fill to end under it. The handle's parent and then the slider's own
  // rectangle are the fallbacks.
  if (RectTransform* fill = fillRect_.get()) track = fill->parentRect();
  if (!track)
    if (RectTransform* handle = handleRect_.get()) track = handle->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  const Transform& t = track->transform();
  const Vector3 scale = t.lossyScale();
  if (scale.x == 0.f || scale.y == 0.f) return;
  // The pointer's x and y are used as world coordinates, at the track's own depth.
  const Vector3 local = t.InverseTransformPoint({screenPoint.x, screenPoint.y, t.position().z});
  const Rect2D r = track->rect();
  const int axis = vertical() ? 1 : 0;
  const float span = r.size()[axis];
  if (span == 0.f) return;
  // With a track from -50 to 50, a local 25 gives 75 / 100 = 0.75. Points beyond the ends count as
  // the ends.
  const float fraction = Clamp01((local[axis] - r.min()[axis]) / span);
  SetNormalizedValue(reversed() ? 1.f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // The press alone already moves the value to the pointer, without waiting for a drag.
  if (IsInteractable()) SetFromPointer(eventData.position);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (isActiveAndEnabled() && IsInteractable()) SetFromPointer(eventData.position);
}

namespace {
ComponentType<Slider> SliderFields() {
  ComponentType<Slider> type("Slider");
  // Every range setting clamps the value read so far again, so the order of the
  // settings in a file does not matter.
  AddSelectableFields(type)
      .Setter<float>("minValue", [](Slider& s, float v) { s.SetMinValue(v); })
      .Setter<float>("maxValue", [](Slider& s, float v) { s.SetMaxValue(v); })
      .Setter<bool>("wholeNumbers", [](Slider& s, bool on) { s.SetWholeNumbers(on); })
      .Setter<float>("value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
      .Setter<SliderDirection>("direction", [](Slider& s, SliderDirection d) { s.SetDirection(d); })
      .Setter<Ref<RectTransform>>("fillRect", [](Slider& s, Ref<RectTransform> r) { s.SetFillRect(r.get()); })
      .Setter<Ref<RectTransform>>("handleRect", [](Slider& s, Ref<RectTransform> r) { s.SetHandleRect(r.get()); });
  return type;
}
const ComponentType<Slider> kSliderType = SliderFields();
}  // namespace

}  // namespace platform
