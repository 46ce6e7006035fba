#pragma once
// The game's catalogue of sounds, by name: the effects first, then the 46 radio voices.
// SoundManager loads and plays them; the radio's lines name the voice they speak with.
#include <cstdint>

namespace game {

enum class Sound : int32_t {
  CLASSIC_SHOT = 0, ENEMY_SHOT, MISSILE_SHOT, VEHICLE_EXPLOSION, VEHICLE_IMPACT, GROUND_IMPACT, WHEEL_EXPLOSION,
  SOLDIER_IMPACT,
  VOICE_1 = 8, VOICE_2, VOICE_3, VOICE_4, VOICE_5, VOICE_6, VOICE_7, VOICE_8, VOICE_9, VOICE_10,
  VOICE_11, VOICE_12, VOICE_13, VOICE_14, VOICE_15, VOICE_16, VOICE_17, VOICE_18, VOICE_19, VOICE_20,
  VOICE_21, VOICE_22, VOICE_23, VOICE_24, VOICE_25, VOICE_26, VOICE_27, VOICE_28, VOICE_29, VOICE_30,
  VOICE_31, VOICE_32, VOICE_33, VOICE_34, VOICE_35, VOICE_36, VOICE_37, VOICE_38, VOICE_39, VOICE_40,
  VOICE_41, VOICE_42, VOICE_43, VOICE_44, VOICE_45, VOICE_46,
};

}  // namespace game
