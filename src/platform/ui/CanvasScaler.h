#pragma once
// How big a canvas unit is on screen. With a reference resolution the layout keeps its
// proportions on every screen: the scale blends, in log space, the ratio of the widths
// (match 0) and of the heights (match 1) of the screen to the reference.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class ScaleMode {
  ConstantPixelSize = 0,  // one canvas unit is `scaleFactor` pixels
  ScaleWithScreenSize = 1,
};

class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1920.f, 1080.f};
  float matchWidthOrHeight = 0.f;  // 0 matches the width, 1 the height
  float scaleFactor = 1.f;         // the scale in ConstantPixelSize mode

  // The scale factor on a screen of `screenSize` pixels.
  float ScaleFor(const Vector2& screenSize) const;

 private:
  float Compute(const Vector2& screenSize) const;
  void ReportBadReference() const;
  mutable bool reported_ = false;  // a bad setting is named once, not every frame
  // Every rectangle under the canvas asks for the scale; it changes only with the screen
  // or the settings, so the last answer is kept with what it was worked out from.
  struct Asked {
    Vector2 screen{-1.f};
    ScaleMode mode = ScaleMode::ConstantPixelSize;
    Vector2 reference{0.f};
    float match = 0.f;
    float constant = 0.f;
    bool operator==(const Asked&) const = default;
  };
  mutable Asked asked_;
  mutable float answer_ = 1.f;
};

}  // namespace platform
