#pragma once
// A text label that stands in the world (the name tag over the ally's head, a score that
// pops up and rises). It is a flat piece of text on its object: it faces along the
// object's forward axis (a face-the-camera component turns it), one line is
// `characterSize` × the object's height scale world units tall, and it grows and shrinks
// with the object. `fontSize` is the pixel size its letters are drawn at.
//
// The renderer draws it in the world (WorldPosition, right(), up(), lineHeight()), so
// what stands before it hides it and a scope shows it magnified.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

namespace platform {

class Scene;

class WorldLabel : public Component {
 public:
  std::string text;
  Color color = Color::White();
  int fontSize = 32;
  float characterSize = 0.5f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  std::string font = "DejaVuSans";
  Vector3 offset{0.f};  // from the object's position, in world units

  // Where the text is anchored (its alignment point) in the world.
  Vector3 WorldPosition() const;
  // The world height of one line of text.
  float lineHeight() const;
  // The text's right and up directions in the world, unit length.
  Vector3 right() const;
  Vector3 up() const;

  // The active, enabled labels of a scene with text to show.
  static std::vector<const WorldLabel*> VisibleLabels(const Scene& scene);
};

}  // namespace platform
