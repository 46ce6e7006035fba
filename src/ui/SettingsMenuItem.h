#pragma once
// One entry of the settings drop-down, holding its own image and transform for the
// code that lays the entries out.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/ui/Image.h"

namespace game {

class SettingsMenuItem : public platform::Component {
 public:
  platform::Ref<platform::Image> ImageItem;
  platform::TransformRef TransformItem;

 protected:
  void Awake() override;
};

}  // namespace game
