/*
 * Registers the image's scene fields during static initialisation, with the fields shared by all
 * graphics added first.
 */
#include "platform/ui/Image.h"

#include "platform/ui/GraphicFields.h"

namespace platform {
namespace {
ComponentType<Image> ImageFields() {
  ComponentType<Image> type("Image");
  // fillAmount goes through its setter so that scene values are clamped: 1.4 is stored as 1.
  AddGraphicFields(type)
      .Field("sprite", &Image::sprite)
      .Field("imageType", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Setter<float>("fillAmount", [](Image& image, float amount) { image.SetFillAmount(amount); });
  return type;
}
const ComponentType<Image> kImageType = ImageFields();
}  // namespace
}  // namespace platform
