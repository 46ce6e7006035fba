#pragma once
// The short pulse a death gives the player's hand.
namespace game {

// Haptic feedback of kind medium impact, with no fall-back to a plain vibration.
void PlayImpactHaptic();

}  // namespace game
