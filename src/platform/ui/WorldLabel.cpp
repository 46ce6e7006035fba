/*
 * Works out a world label's anchor point, axes and line height from its transform on each call, so
 * nothing is cached that could lag behind the object. VisibleLabels gathers the labels that have
 * something to draw.
 */
#include "platform/ui/WorldLabel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {

// The offset is added in world axes: (0, 2, 0) stays two units along world y however the object is
// turned or scaled.
Vector3 WorldLabel::WorldPosition() const { return transform().position() + offset; }

float WorldLabel::lineHeight() const { return characterSize * transform().lossyScale().y; }

Vector3 WorldLabel::right() const { return transform().right(); }

Vector3 WorldLabel::up() const { return transform().up(); }

std::vector<const WorldLabel*> WorldLabel::VisibleLabels(const Scene& scene) {
  // Holds borrowed pointers, good only while the labels exist.
  std::vector<const WorldLabel*> labels;
  scene.ForEachObjectOfType<WorldLabel>(false, [&labels](const WorldLabel& label) {
    if (label.enabled() && !label.text.empty()) labels.push_back(&label);
  });
  return labels;
}

namespace {
const ComponentType<WorldLabel> kWorldLabelType = ComponentType<WorldLabel>("WorldLabel")
                                                      .Field("text", &WorldLabel::text)
                                                      .Field("color", &WorldLabel::color)
                                                      .Field("fontSize", &WorldLabel::fontSize)
                                                      .Field("characterSize", &WorldLabel::characterSize)
                                                      .Field("alignment", &WorldLabel::alignment)
                                                      .Field("font", &WorldLabel::font)
                                                      .Field("offset", &WorldLabel::offset);
}  // namespace

}  // namespace platform
