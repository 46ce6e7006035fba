#pragma once
// A picture on a canvas, tinted by its colour. A filled image shows only the part given
// by `fillAmount` (0 to 1), cut along its fill method.
#include <memory>

#include "platform/resources/Texture.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
 public:
  std::shared_ptr<Texture> sprite;  // none draws a plain rectangle of the colour
  ImageType imageType = ImageType::Simple;  // not `type`: scene files use that key for the component type
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

 private:
  float fillAmount_ = 1.f;
};

}  // namespace platform
