#pragma once
// The kill camera's tracking setups: a track template and the camera cart that rides it.
// Bullet setups add the band of shot distances they suit. In a scene file:
//   {"avaliableTrack": "Prefabs/KillCam/BulletTrackBehind",
//    "avaliableDolly": "Prefabs/KillCam/BulletCart", "minDistance": 0, "maxDistance": 40}
#include <memory>

#include <nlohmann/json.hpp>

#include "ballistics/BulletTimeTemplate.h"
#include "platform/resources/FieldCodec.h"

namespace game {

struct TargetTrackingSetup {
  // Its root carries a RiglinePathController.
  std::shared_ptr<BulletTimeTemplate> avaliableTrack;
  // Its root carries a CameraCartController.
  std::shared_ptr<BulletTimeTemplate> avaliableDolly;
};

struct BulletTrackingSetup : TargetTrackingSetup {
  // Both ends exclusive.
  float minDistance = 0.f;
  float maxDistance = 0.f;
};

}  // namespace game

namespace platform {

template <> struct FieldCodec<game::TargetTrackingSetup> {
  static void Read(const nlohmann::json& v, game::TargetTrackingSetup& out, const RefResolver& refs);
};
template <> struct FieldCodec<game::BulletTrackingSetup> {
  static void Read(const nlohmann::json& v, game::BulletTrackingSetup& out, const RefResolver& refs);
};

}  // namespace platform
