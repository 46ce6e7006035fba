/*
 * Builds the physics layer masks for shots and the scope from layer names, asking
 * LayerMask::GetMask again on each call.
 */
#include "game/Tags.h"

#include "platform/resources/ProjectSettings.h"

namespace game::layers {

int PlayerShotMask() { return platform::LayerMask::GetMask({kEnemy, kGround, kHostage, kBarrel, kDog}); }
int ScopeTargetMask() { return platform::LayerMask::GetMask({kEnemy, kHostage, kBarrel, kDog}); }
int EnemyShotMask() { return platform::LayerMask::GetMask({kCharacter, kEnemy, kDog}); }

}  // namespace game::layers
