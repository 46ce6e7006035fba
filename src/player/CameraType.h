#pragma once
// The three views the player's camera rig knows. SCOPE has no virtual camera of its own:
// the scope image comes from the rifle's lens camera.
#include <cstdint>

namespace game {

enum class CameraType : int32_t {
  THIRD_PERSON = 0,
  SCOPE = 1,
  FOLLOW_BULLET = 2,
};

}  // namespace game
