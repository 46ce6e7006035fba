// The geometry the level checker needs: walks along authored paths, where a walk enters
// a trigger box, where the pivot stands and how far the aim must turn to a target. It
// mirrors what the movers, the pivot and the aim do in play, without running a frame.
#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/MovementController.h"
#include "platform/camera/BezierPath.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Terrain.h"
#include "player/PivotCamera.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

using platform::Vector3;

// The aim's limits (AimController): yaw either way, pitch up and down.
constexpr float kMaxYaw = 45.f;
constexpr float kMinPitch = -15.f;
constexpr float kMaxPitch = 35.f;
// The pivot runs this far ahead of the player (PivotCamera, CLASSIC levels).
constexpr float kPivotLookAhead = 10.f;
// A walker's body: the capsule's half height above its feet.
constexpr float kBodyHalfHeight = 0.9f;

platform::Terrain* TerrainOf(const platform::Scene& scene) { return scene.FindObjectOfType<platform::Terrain>(); }

float GroundAt(const platform::Terrain& terrain, const Vector3& at) {
  return terrain.SampleHeight(at) + terrain.transform().position().y;
}

// The parameter at which the segment a→b enters the box [lo, hi], or a negative value.
float SegmentEntersBox(const Vector3& a, const Vector3& b, const Vector3& lo, const Vector3& hi) {
  float enter = 0.f;
  float leave = 1.f;
  for (int axis = 0; axis < 3; ++axis) {
    const float d = b[axis] - a[axis];
    if (std::abs(d) < 1e-6f) {
      if (a[axis] < lo[axis] || a[axis] > hi[axis]) return -1.f;
      continue;
    }
    float t0 = (lo[axis] - a[axis]) / d;
    float t1 = (hi[axis] - a[axis]) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return -1.f;
  }
  return enter;
}

}  // namespace

std::vector<Vector3> Walk(const platform::Scene& scene, const platform::GameObject& walker) {
  std::vector<Vector3> points{walker.transform().position()};
  const auto* mover = walker.GetComponent<MovementController>();
  if (!mover || !mover->pathsParent) return points;
  const platform::Terrain* terrain = mover->notAdjustWithTerrain ? nullptr : TerrainOf(scene);
  for (const platform::Transform* child : mover->pathsParent->children()) {
    Vector3 point = child->position();
    if (terrain) point.y = GroundAt(*terrain, point);
    points.push_back(point);
  }
  return points;
}

bool FirstEntry(const std::vector<Vector3>& walk, const platform::GameObject& volume, float radius, Entry& entry) {
  const auto* box = volume.GetComponent<platform::BoxCollider>();
  if (!box) return false;
  const platform::Transform& frame = volume.transform();
  const Vector3 scale = frame.lossyScale();
  const Vector3 reach(radius / std::max(std::abs(scale.x), 1e-4f), kBodyHalfHeight / std::max(std::abs(scale.y), 1e-4f),
                      radius / std::max(std::abs(scale.z), 1e-4f));
  const Vector3 lo = box->center() - box->size() * 0.5f - reach;
  const Vector3 hi = box->center() + box->size() * 0.5f + reach;
  const Vector3 body(0.f, kBodyHalfHeight, 0.f);
  float walked = 0.f;
  for (size_t i = 0; i + 1 < walk.size(); ++i) {
    const Vector3 a = frame.InverseTransformPoint(walk[i] + body);
    const Vector3 b = frame.InverseTransformPoint(walk[i + 1] + body);
    const float t = SegmentEntersBox(a, b, lo, hi);
    const float length = platform::Distance(walk[i], walk[i + 1]);
    if (t >= 0.f) {
      entry.point = walk[i] + (walk[i + 1] - walk[i]) * t;
      entry.distance = walked + length * t;
      return true;
    }
    walked += length;
  }
  return false;
}

Vector3 PivotFor(const platform::Scene& scene, const Vector3& standing, const Vector3& fallback) {
  const auto* pivotCamera = scene.FindObjectOfType<PivotCamera>();
  if (!pivotCamera) return fallback;  // nothing to turn to: he keeps facing his walk
  const auto* route = scene.FindObjectOfType<platform::BezierPath>();
  if (!route) return pivotCamera->transform().position();
  const Vector3 here = route->ClosestPointOnPath(standing);
  const Vector3 ahead = route->ClosestPointOnPath(standing + Vector3(0.f, 0.f, kPivotLookAhead));
  Vector3 pivot = standing - here + ahead;
  const platform::Terrain* terrain = pivotCamera->notAdjustWithTerrain ? nullptr : TerrainOf(scene);
  if (terrain) pivot.y = GroundAt(*terrain, pivot) + 1.f;
  return pivot;
}

Aim AimFrom(const Vector3& standing, const Vector3& facing, const Vector3& eye, const Vector3& target) {
  // The player turns his whole body to look at the pivot; the camera sits at his eyes and
  // turns within its cone relative to him.
  const platform::Quaternion body = platform::LookRotation(platform::Normalized(facing - standing));
  const Vector3 eyes = standing + body * eye;
  const Vector3 local = glm::inverse(body) * (target - eyes);
  Aim aim;
  aim.yaw = std::atan2(local.x, local.z) * platform::kRad2Deg;
  aim.pitch = -std::atan2(local.y, std::hypot(local.x, local.z)) * platform::kRad2Deg;
  aim.reachable = std::abs(aim.yaw) <= kMaxYaw && aim.pitch >= kMinPitch && aim.pitch <= kMaxPitch;
  aim.eye = eyes;
  return aim;
}

bool GroundHides(const platform::Scene& scene, const Vector3& from, const Vector3& to, Vector3& where) {
  const platform::Terrain* terrain = TerrainOf(scene);
  if (!terrain) return false;
  // Half-metre steps, leaving out the last half metre, where the target stands on the ground.
  const float length = platform::Distance(from, to);
  const int steps = static_cast<int>(length / 0.5f);
  for (int i = 1; i < steps; ++i) {
    const Vector3 point = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
    if (GroundAt(*terrain, point) > point.y) {
      where = point;
      return true;
    }
  }
  return false;
}

}  // namespace game::levelcheck
