#pragma once
// One mission mark of the chapter panel: "MISSION n", green once done, orange with a
// pulsing pointer while it is the current one.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

class LevelUIData : public platform::Component {
 public:
  static constexpr float kPulseSeconds = 0.5f;

  platform::Ref<platform::Image> container;
  platform::Ref<platform::Image> pointLevel;
  std::vector<platform::Ref<platform::Image>> subPoints;
  platform::TransformRef pointerAnimation;
  platform::Ref<platform::Text> levelText;
  platform::Ref<platform::Image> icon;

  void RefreshUI(int32_t numLevel, bool isUnlock, bool isInProgress);
  const platform::Color& validateColor() const { return _validateColor; }
  const platform::Color& inProgressColor() const { return _inProgressColor; }

 protected:
  void Awake() override;

 private:
  void Validate();
  void InProgess();
  static void AddOutline(platform::GameObject& object);

  platform::Color _validateColor{55.f / 255.f, 190.f / 255.f, 15.f / 255.f, 1.f};
  platform::Color _inProgressColor{1.f, 165.f / 255.f, 0.f, 1.f};
};

}  // namespace game
