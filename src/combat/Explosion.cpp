/*
 * Loads the shared blast template and makes self-removing blasts from it, so a caller can keep the
 * loaded template and need not track each blast.
 */
#include "combat/Explosion.h"

#include "platform/core/Scene.h"
#include "platform/resources/Resources.h"

namespace game {

std::shared_ptr<platform::Prefab> LoadExplosionPrefab() {
  return platform::Resources::Load<platform::Prefab>(kExplosionPrefabPath);
}

platform::GameObject* SpawnExplosion(const platform::Prefab& prefab, const platform::Vector3& position,
                                     const platform::Vector3& scale) {
  platform::GameObject* blast = platform::Instantiate(prefab, position, platform::Identity());
  if (!blast) return nullptr;
  // Replaces the template's own scale; it does not multiply it.
  blast->transform().SetLocalScale(scale);
  blast->scene().Destroy(*blast, kExplosionLifetime);
  return blast;
}

}  // namespace game
