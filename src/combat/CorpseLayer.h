#pragma once
// The physics layers of living and dead bodies.
namespace game {

// The layer of corpses and active ragdolls ("EnemyDie"), or -1 when the project settings
// lack it (reported once on stderr).
int CorpseLayer();

// True for the layers of living soldiers and dogs ("Enemy", "Dog").
bool IsLivingEnemyLayer(int layer);

}  // namespace game
