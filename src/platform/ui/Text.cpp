/*
 * Describes the scene settings of the "Text" component: AddGraphicFields supplies those shared
 * with other graphics, then the label's own are bound straight to its public members.
 */
#include "platform/ui/Text.h"

#include "platform/ui/GraphicFields.h"

namespace platform {
namespace {
ComponentType<Text> TextFields() {
  ComponentType<Text> type("Text");
  AddGraphicFields(type)
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("lineSpacing", &Text::lineSpacing);
  return type;
}
const ComponentType<Text> kTextType = TextFields();
}  // namespace
}  // namespace platform
