#pragma once
// The blast left by a vehicle or a barrel going up: the shared effect template, made
// upright at a point and removed once its burst and smoke have cleared. The effect is
// timed by the scene, not by whoever set it off, because a barrel is gone the moment
// it explodes.
#include <memory>

#include "platform/core/Math.h"
#include "platform/resources/Prefab.h"

namespace game {

// Where vehicles and barrels load their blast from.
inline constexpr const char* kExplosionPrefabPath = "Prefabs/ParticleSystem/ExplosionVehicle";
// Longer than the effect's slowest smoke.
inline constexpr float kExplosionLifetime = 4.f;

std::shared_ptr<platform::Prefab> LoadExplosionPrefab();

// Creates the blast at `position` with no rotation and the given scale; null when the
// template could not be built.
platform::GameObject* SpawnExplosion(const platform::Prefab& prefab, const platform::Vector3& position,
                                     const platform::Vector3& scale = platform::Vector3(1.f));

}  // namespace game
