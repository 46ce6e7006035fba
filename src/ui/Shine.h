#pragma once
// A light sweep across a button: every 1.5 s a bright band slides from just outside the
// button's left edge to just outside its right edge in 0.65 s.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace game {

class Shine : public platform::Component {
 public:
  static constexpr const char* kShinePath = "Prefabs/UI/Shine";
  static constexpr float kPauseSeconds = 1.5f;
  static constexpr float kSweepSeconds = 0.65f;

  // The created sweep, once the element has had its first frame.
  platform::Image* sweep() const { return _shine.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  std::shared_ptr<platform::Prefab> _shinePrefab;
  platform::Ref<platform::Image> _shine;
  platform::Ref<platform::Canvas> _canvas;
};

}  // namespace game
