/*
 * Registers the highlight as a component type during static initialisation, with its colour and
 * width as settings; the component adds no behaviour of its own.
 */
#include "platform/graphics/OutlineHighlight.h"

#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {
const ComponentType<OutlineHighlight> kOutlineHighlightType = ComponentType<OutlineHighlight>("OutlineHighlight")
                                                                  .Field("color", &OutlineHighlight::color)
                                                                  .Field("width", &OutlineHighlight::width);
}  // namespace
}  // namespace platform
