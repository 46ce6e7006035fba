#pragma once
// Orients a billboard or label by the main camera every frame. Each freeze flag keeps the
// object's own world rotation about that axis.
#include "platform/core/Component.h"

namespace game {

class LookAtCamera : public platform::Component {
 public:
  bool freezeX = false;
  bool freezeY = false;
  bool freezeZ = false;

 protected:
  void Update() override;
};

}  // namespace game
