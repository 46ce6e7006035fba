#pragma once
// A glTF file keeps its colour factors (base colour, emission) as linear light, while the
// engine's materials hold the colours as they are authored and shown: the sRGB values a
// shape's material is given, written straight to the screen. The loader turns a factor
// back into that form, so a model shows the colour its maker picked, like the shape it
// replaces. Pictures in a glTF file are sRGB already and are left as they are; so is alpha.
#include "platform/core/Math.h"

namespace platform {

// One channel, 0 to 1, linear light to its sRGB value (the standard curve).
float SrgbFromLinear(float linear);
// Red, green and blue converted; alpha kept.
Color SrgbFromLinear(const Color& linear);

}  // namespace platform
