/*
 * Presents the Terrain on the same object to Bullet as a height field. The shape copies the
 * terrain's samples, and the shape key carries the terrain's revision, so a rebuilt grid yields a
 * different key. Terrain positions start at a corner while Bullet's shape is centred, and the
 * offset and bounds given here bridge the two. Both depend on the same lowest and highest sample
 * as the shape itself, so all three take them from HeightRange.
 */
#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <iostream>

#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Terrain.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

const auto kTerrainColliderType =
    ComponentType<TerrainCollider>("TerrainCollider").Field("isTrigger", &Collider::isTrigger);

// Bullet reads the heights where they lie; the shape keeps its own copy.
struct HeightCopy {
  std::vector<float> heights;
};
// The copy is a base class listed first because bases are constructed in that order: `heights`
// must be filled before its address goes to Bullet's constructor. As a member it would be
// constructed too late.
class OwnedHeightfield : private HeightCopy, public btHeightfieldTerrainShape {
 public:
  OwnedHeightfield(const Terrain& terrain, float low, float high)
      : HeightCopy{terrain.heightSamples()},
        btHeightfieldTerrainShape(terrain.columns(), terrain.rows(), heights.data(), low, high, 1, false) {
    const Vector3 size = terrain.size;
    // Bullet's grid has a spacing of 1, so 100 units over 5 columns need a scale of 25. The
    // samples are already in world units, hence 1 for the height.
    setLocalScaling(btVector3(size.x / static_cast<float>(terrain.columns() - 1), 1.f,
                              size.z / static_cast<float>(terrain.rows() - 1)));
    // Rays (the aim, every bullet's look-ahead) then skip the empty chunks of the grid.
    buildAccelerator();
  }
};

}  // namespace

std::pair<float, float> TerrainCollider::HeightRange(const Terrain& terrain) const {
  // Asking for the revision first brings the grid up to date, so the samples scanned below belong
  // to that revision. They are never empty, so both iterators can be read.
  const int revision = terrain.revision();
  if (rangeOf_ == &terrain && rangeRevision_ == revision) return range_;
  const auto& samples = terrain.heightSamples();
  const auto [low, high] = std::minmax_element(samples.begin(), samples.end());
  rangeOf_ = &terrain;
  rangeRevision_ = revision;
  range_ = {*low, *high};
  return range_;
}

Terrain* TerrainCollider::terrain() const { return GetComponent<Terrain>(); }

ShapeKey TerrainCollider::shapeKey() const {
  const Terrain* t = terrain();
  if (!t) return {};
  // The revision is needed because new heights can come with the same grid and size.
  return {static_cast<float>(t->columns()), static_cast<float>(t->rows()), t->size.x, t->size.y, t->size.z,
          static_cast<float>(t->revision()), 1.f, 0.f, 0.f, 0.f, 0.f, 0.f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape() const {
  const Terrain* t = terrain();
  if (!t) {
    std::cerr << "TerrainCollider on '" << gameObject().name() << "': the object has no Terrain\n";
    // Callers still get a shape when there is no terrain, one too small to matter.
    return std::make_unique<btSphereShape>(1e-4f);
  }
  const auto [low, high] = HeightRange(*t);
  return std::make_unique<OwnedHeightfield>(*t, low, high);
}

// Bullet centres a height field on its grid and on the middle of its height range.
Vector3 TerrainCollider::shapeOffset() const {
  const Terrain* t = terrain();
  if (!t) return Vector3(0.f);
  const auto [low, high] = HeightRange(*t);
  // With samples from 2 to 8 Bullet's shape spans -3 to 3, and an offset of 5 puts it back at 2 to
  // 8.
  return {t->size.x * 0.5f, (low + high) * 0.5f, t->size.z * 0.5f};
}

Bounds TerrainCollider::localBounds() const {
  const Terrain* t = terrain();
  if (!t) return {};
  const auto [low, high] = HeightRange(*t);
  // Half sizes around the shape's own centre, not around the terrain's corner; shapeOffset
  // accounts for the difference.
  return {Vector3(0.f), Vector3(t->size.x * 0.5f, (high - low) * 0.5f, t->size.z * 0.5f)};
}

Vector3 TerrainCollider::ClosestPoint(const Vector3& position) const {
  const Terrain* t = terrain();
  if (!t) return position;
  const Vector3 origin = transform().position();
  // Points beside the terrain are first brought to its edge, so the height is sampled at the same
  // X and Z that are returned.
  const Vector3 inside(std::clamp(position.x, origin.x, origin.x + t->size.x), position.y,
                       std::clamp(position.z, origin.z, origin.z + t->size.z));
  const float ground = origin.y + t->SampleHeight(inside);
  // Above the ground the nearest point is the ground below; under it, the point itself.
  return {inside.x, std::min(position.y, ground), inside.z};
}

}  // namespace platform
