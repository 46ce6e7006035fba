#pragma once
// Floating words in the world: DisplayText puts a green label beside a point, lets it
// face the camera, rises it and shrinks it away. Other parts of the game may call it to
// mark an event where it happened.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/resources/Prefab.h"

namespace game {

class Text3DManager : public platform::Component {
 public:
  static constexpr const char* kTextType1Path = "Prefabs/Glyphs/TextType1";
  static constexpr float kShift = 4.f;  // on x and on y, from the given position
  static constexpr float kRiseDelay = 0.5f;
  static constexpr float kRise = 1.5f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.25f;

  static platform::Color TextColor() { return {50.f / 255.f, 225.f / 255.f, 50.f / 255.f, 1.f}; }

  void DisplayText(const std::string& text, const platform::Vector3& position);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<platform::Prefab> _textType1Prefab;
};

}  // namespace game
