#pragma once
// One HUD indicator of a marked target. While the target is in sight (inside the screen's
// width and the central band, in front of the camera) the indicator sits on it with its
// arrow hidden; otherwise it sits `OutOfSightOffset` inside the screen's border, on the
// line from the centre towards the target, with the arrow turned to point that way.
#include <cstdint>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect2D.h"
#include "platform/ui/RectTransform.h"
#include "ui/TargetIndicatorPlacement.h"

namespace game {

class TargetIndicator : public platform::Component {
 public:
  static constexpr float kDefaultOutOfSightOffset = 20.f;

  // The step whose targets this indicator serves; -1 for a target with no completer.
  int32_t actionIndex = -1;
  // Template setting: the arrow shown while the target is out of sight. It points up at
  // rotation 0.
  platform::Ref<platform::Image> OffScreenTargetIndicator;
  float OutOfSightOffset = kDefaultOutOfSightOffset;
  platform::Ref<platform::GameObject> target;
  platform::Ref<platform::Camera> mainCamera;
  platform::Ref<platform::RectTransform> canvasRect;
  platform::Ref<platform::RectTransform> targetIndicatorRect;
  platform::Ref<platform::RectTransform> rectTransform;

  void InitialiseTargetIndicator(platform::GameObject* target, platform::Camera* mainCamera,
                                 platform::RectTransform* canvasR, platform::RectTransform* targetIndicatorR,
                                 int32_t actionI);
  void UpdateTargetIndicator() { SetIndicatorPosition(); }
  // Hides the arrow.
  void Hide();
  // The on-screen rectangle of a layout rectangle: corner 0 and the span to corner 2.
  static platform::Rect2D GetScreenCoordinates(platform::RectTransform& uiElement);

 protected:
  void Awake() override;

 private:
  void SetIndicatorPosition();
  IndicatorFrame Frame() const;
  void targetOutOfSight(bool isOutOfSight, const platform::Vector3& indicatorPosition);
};

}  // namespace game
