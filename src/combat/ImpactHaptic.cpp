#include "combat/ImpactHaptic.h"

namespace game {

void PlayImpactHaptic() {}

}  // namespace game
