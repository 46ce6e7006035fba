/*
 * Looks up body layers by name in the project settings, so their numbers may change without
 * touching this code.
 */
#include "combat/CorpseLayer.h"

#include <cstdio>

#include "game/Tags.h"
#include "platform/resources/ProjectSettings.h"

namespace game {

int CorpseLayer() {
  const int layer = platform::LayerMask::NameToLayer(layers::kEnemyDie);
  static bool reported = false;
  if (layer < 0 && !reported) {
    reported = true;
    std::fprintf(stderr, "project settings: no physics layer \"EnemyDie\"; dead bodies keep their layer\n");
  }
  return layer;
}

bool IsLivingEnemyLayer(int layer) {
  const auto& names = platform::ProjectSettings::Get();
  // The sign check comes first, so a -1 for a missing layer never reaches LayerName.
  return layer >= 0 && (names.LayerName(layer) == "Enemy" || names.LayerName(layer) == "Dog");
}

}  // namespace game
