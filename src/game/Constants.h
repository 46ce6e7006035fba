#pragma once
// The game's tuning values, fixed for the whole run (the preference keys are storage's:
// storage/PreferenceKeys.h).
#include <cstdint>
#include <string_view>

namespace game {

class Constants {
 public:
  Constants() = delete;

  // Levels authored; the stored level loops through them.
  static constexpr int32_t maxLevel = 20;
  // When true the loading scene opens the promotional scene instead of a level. Off in
  // the game; `sniper --promotional-video` turns it on for a run that films it.
  static inline bool isPromotionalVideo = false;
  // Seconds a radio message stays up before the next may show.
  static constexpr float delayBetweenTwoVoiceText = 2.0f;
  static constexpr std::string_view allyPseudo = "Capt. Nick";

  // Scope and upgrade tuning: fields of view in degrees, ammunition in rounds.
  static constexpr float initialFieldOfView = 60.0f;
  static constexpr float initialZoomValue = 30.0f;
  static constexpr float maxZoomValue = 15.0f;  // narrowest field of view upgrades may reach
  static constexpr float initialAmmoValue = 1.0f;
  static constexpr float maxAmmoValue = 5.0f;  // cap on the magazine size
  static constexpr float initialHealthValue = 100.0f;
};

}  // namespace game
