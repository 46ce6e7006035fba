/*
 * Plays one medium impact haptic on the device per call.
 */
#include "combat/ImpactHaptic.h"

#include "platform/haptics/Haptics.h"

namespace game {

void PlayImpactHaptic() { platform::Haptics::Play(platform::HapticType::MediumImpact, false); }

}  // namespace game
