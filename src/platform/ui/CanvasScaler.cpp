/*
 * Turns a screen size into a canvas scale and remembers the last answer. ScaleFor runs Compute
 * only when the screen size or a setting differs from those behind the stored answer. Compute
 * returns the constant factor or blends the width and height ratios, with 1 for sizes that are not
 * positive.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>
#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

float CanvasScaler::ScaleFor(const Vector2& screenSize) const {
  const Asked now{screenSize, uiScaleMode, referenceResolution, matchWidthOrHeight, scaleFactor};
  // asked_ starts with a screen of -1, so the first real size is computed.
  if (now == asked_) return answer_;
  answer_ = Compute(screenSize);
  asked_ = now;
  return answer_;
}

float CanvasScaler::Compute(const Vector2& screenSize) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
  if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) {
    ReportBadReference();
    return 1.f;
  }
  if (screenSize.x <= 0.f || screenSize.y <= 0.f) return 1.f;
  // Blending the logarithms keeps the result between the two ratios in proportion.
  const float logWidth = std::log2(screenSize.x / referenceResolution.x);
  const float logHeight = std::log2(screenSize.y / referenceResolution.y);
  // For a 3840 x 1080 screen and a 1920 x 1080 reference the logarithms are 1 and 0: match 0 gives
  // 2, match 1 gives 1, and match 0.5 about 1.41.
  return std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
}

void CanvasScaler::ReportBadReference() const {
  if (reported_) return;
  reported_ = true;
  std::cerr << "CanvasScaler on '" << gameObject().name() << "': reference resolution " << referenceResolution.x
            << " x " << referenceResolution.y << " is not positive; drawing at scale 1\n";
}

namespace {
const ComponentType<CanvasScaler> kCanvasScalerType =
    ComponentType<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor);
}  // namespace

}  // namespace platform
