/*
 * Checks that a slider holds its value inside its range, tells listeners about real changes alone,
 * and keeps fill, handle and dragging in step with the value. The sliders sit on rectangles of
 * known size, so values and pixels convert by hand. The fill and handle are attached before the
 * value is set, and the drag test moves the fixture's pointer frame by frame.
 */
#include <cmath>
#include <limits>

#include "UITestScene.h"
#include "platform/ui/Slider.h"

namespace platform::testing {
namespace {

struct ClampCase {
  const char* what;
  float min, max;
  bool whole;
  float set;
  float expected;
};

TEST_F(UI, SliderKeepsValueInsideItsRange) {
  // With the range backwards, 12 is held between 0 and 10 and becomes 10. Rounding 0.6 gives 1,
  // which lies inside 0.5 to 9.5. For not a number the old value is the new slider's 0.
  const ClampCase cases[] = {
      {"inside", 0, 1, false, 0.25f, 0.25f},
      {"below", 0, 1, false, -3, 0},
      {"above", 0, 1, false, 7, 1},
      {"whole numbers round", 0, 100, true, 42.6f, 43},
      {"whole numbers stay in range", 0.5f, 9.5f, true, 0.6f, 1},
      {"range given backwards", 10, 0, false, 12, 10},
      {"empty range", 3, 3, false, 5, 3},
      {"infinite", 0, 1, false, std::numeric_limits<float>::infinity(), 1},
      {"not a number keeps the old value", 0, 1, false, std::nanf(""), 0},
  };
  GameObject& canvas = MakeCanvas();
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto& slider = MakeRect(canvas, c.what, {0, 0}, {0, 0}, {0, 0}, {200, 20}).gameObject().AddComponent<Slider>();
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected);
    // The empty range would give 0 / 0 here; a result that is not a number fails both comparisons.
    EXPECT_GE(slider.normalizedValue(), 0.f);
    EXPECT_LE(slider.normalizedValue(), 1.f);
  }
}

TEST_F(UI, SliderRangeChangeClampsTheValueAgain) {
  GameObject& canvas = MakeCanvas();
  auto& slider = MakeRect(canvas, "Health", {0, 0}, {0, 0}, {0, 0}, {200, 20}).gameObject().AddComponent<Slider>();
  slider.SetMaxValue(100);
  slider.SetValue(80);
  slider.SetMaxValue(50);
  EXPECT_FLOAT_EQ(slider.value(), 50.f);
}

TEST_F(UI, SliderNotifiesOnlyRealChanges) {
  GameObject& canvas = MakeCanvas();
  auto& slider = MakeRect(canvas, "Unlock", {0, 0}, {0, 0}, {0, 0}, {200, 20}).gameObject().AddComponent<Slider>();
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  slider.SetValue(3.f);  // clamps to 1
  slider.SetValue(9.f);  // still 1
  slider.SetValueWithoutNotify(0.2f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.f}));
}

TEST_F(UI, SliderFillAndHandleFollowTheValue) {
  GameObject& canvas = MakeCanvas();
  RectTransform& bar = MakeRect(canvas, "Bar", {0, 0}, {0, 0}, {100, 100}, {400, 20}, {0, 0});
  RectTransform& fill = MakeRect(bar.gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  RectTransform& handle = MakeRect(bar.gameObject(), "Handle", {0, 0}, {0, 1}, {0, 0}, {20, 0});
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetValue(0.25f);
  // A quarter of 400 is 100, measured from the bar's left end at 100; the handle's centre goes to
  // 200.
  ExpectRect(fill.screenRect(), {100, 100, 100, 20});
  EXPECT_NEAR(handle.transform().position().x, 200.f, 1e-3f);
  slider.SetDirection(SliderDirection::RightToLeft);
  // Reversed, the same 100 pixels end at the bar's right edge, 500.
  ExpectRect(fill.screenRect(), {400, 100, 100, 20});
}

TEST_F(UI, DraggingAnInteractableSliderSetsItsValue) {
  GameObject& canvas = MakeCanvas();
  RectTransform& bar = MakeRect(canvas, "Bar", {0, 0}, {0, 0}, {100, 100}, {400, 20}, {0, 0});
  bar.gameObject().AddComponent<Image>();
  RectTransform& fill = MakeRect(bar.gameObject(), "Fill", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto& slider = bar.gameObject().AddComponent<Slider>();
  slider.SetFillRect(&fill);
  Press({200, 110});
  // The press lies 100 pixels into a bar 400 long.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  Frame(true, {700, 110});  // past the end
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  Release({700, 110});
  slider.SetInteractable(false);
  Press({200, 110});
  // A press at this point gave 0.25 while the slider was interactable.
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  Release({200, 110});
}

}  // namespace
}  // namespace platform::testing
