#pragma once
// A bar showing a value between a minimum and a maximum (health, progress). The value is
// kept inside the range (and whole when asked); the fill rectangle's anchors follow it,
// as does the handle. When interactable, pressing or dragging along it sets the value.
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler {
 public:
  using SliderEvent = UIEvent<float>;
  SliderEvent onValueChanged;  // called with the new value when it changes

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  // The value as a fraction of the range (0 when the range is empty).
  float normalizedValue() const;
  SliderDirection direction() const { return direction_; }
  RectTransform* fillRect() const { return fillRect_.get(); }
  RectTransform* handleRect() const { return handleRect_.get(); }

  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool whole);
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void SetNormalizedValue(float fraction);
  void SetDirection(SliderDirection direction);
  void SetFillRect(RectTransform* fill);
  void SetHandleRect(RectTransform* handle);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const Vector2& screenPoint);
  bool vertical() const;
  bool reversed() const;

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace platform
