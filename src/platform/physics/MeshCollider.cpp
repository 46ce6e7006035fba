/*
 * Turns points and triangle indices, listed in the component or generated from a primitive's name,
 * into Bullet shapes. meshVertices and meshTriangles pick the source; CreateShape builds a
 * triangle mesh from them, or hands over to CreateBodyShape's convex hull when `convex` is set or
 * there is no full triangle. The transform's world scale is multiplied into the points, so the
 * shapes come out in world units. Input that yields no geometry ends as a tiny sphere, so callers
 * still get a shape.
 */
#include "platform/physics/MeshCollider.h"

#include <iostream>

#include "platform/physics/PhysicsInternal.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

const auto kMeshType = ComponentType<MeshCollider>("MeshCollider")
                           .Field("convex", &MeshCollider::convex)
                           .Field("vertices", &MeshCollider::vertices)
                           .Field("triangles", &MeshCollider::triangles)
                           .Field("primitive", &MeshCollider::primitive)
                           .Field("isTrigger", &Collider::isTrigger);

// A triangle mesh shape that owns its triangles (Bullet only points at them).
struct OwnedTriangles {
  std::unique_ptr<btTriangleMesh> mesh;
};
// The order of the bases matters: they are built left to right and destroyed in reverse, so `mesh`
// is set before the Bullet base reads it and outlives that base.
class OwnedMeshShape : private OwnedTriangles, public btBvhTriangleMeshShape {
 public:
  explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> triangles)
      : OwnedTriangles{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

std::unique_ptr<btCollisionShape> Placeholder() { return std::make_unique<btSphereShape>(1e-4f); }

// Splits along the a-c diagonal and keeps the winding: 0, 2, 3, 1 becomes 0, 2, 3 and 0, 3, 1.
void AddQuad(std::vector<int>& t, int a, int b, int c, int d) { t.insert(t.end(), {a, b, c, a, c, d}); }

// A ring of points around Y at height y, `segments` of them.
void AddRing(std::vector<Vector3>& v, float radius, float y, int segments) {
  for (int i = 0; i < segments; ++i) {
    const float angle = 2.f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    v.emplace_back(radius * std::cos(angle), y, radius * std::sin(angle));
  }
}

// Rings from bottom to top joined by quads, closed by a point at each end.
void StitchRings(std::vector<Vector3>& v, std::vector<int>& t, int rings, int segments, float bottom, float top) {
  for (int r = 0; r + 1 < rings; ++r)
    for (int i = 0; i < segments; ++i) {
      // The modulo joins the last point of a ring to its first: with 16 segments, i = 15 in ring 0
      // gives a = 15, b = 0. Indices count from 0, so `v` must hold just the rings on entry.
      const int a = r * segments + i, b = r * segments + (i + 1) % segments;
      AddQuad(t, a, a + segments, b + segments, b);
    }
  // For the sphere, 7 rings of 16 make 112 points: the bottom tip is 112, the top tip 113, and the
  // top ring starts at `last` = 96.
  const int low = static_cast<int>(v.size());
  v.emplace_back(0.f, bottom, 0.f);
  v.emplace_back(0.f, top, 0.f);
  const int last = (rings - 1) * segments;
  for (int i = 0; i < segments; ++i) {
    t.insert(t.end(), {low, i, (i + 1) % segments});
    // Runs round the ring the other way from the bottom cap, so that both caps face outward.
    t.insert(t.end(), {low + 1, last + (i + 1) % segments, last + i});
  }
}

}  // namespace

// Both outputs are emptied first, so an unknown name leaves no points, which CreateBodyShape then
// reports.
bool PrimitiveMesh(const std::string& name, std::vector<Vector3>& v, std::vector<int>& t) {
  v.clear();
  t.clear();
  constexpr int kSegments = 16;
  if (name == "Cube") {
    // Bits 0, 1 and 2 of the index choose the side on x, y and z: corner 5 is (0.5, -0.5, 0.5).
    // The quads below rely on this numbering.
    for (int i = 0; i < 8; ++i) v.emplace_back(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
    AddQuad(t, 0, 2, 3, 1);
    AddQuad(t, 4, 5, 7, 6);
    AddQuad(t, 0, 1, 5, 4);
    AddQuad(t, 2, 6, 7, 3);
    AddQuad(t, 0, 4, 6, 2);
    AddQuad(t, 1, 3, 7, 5);
  } else if (name == "Sphere" || name == "Capsule") {
    // Rings of a unit-diameter sphere; the capsule splits it at the equator by 1.
    const bool capsule = name == "Capsule";
    constexpr int kRings = 8;
    // Skips r = 0 and r = 8, where the ring would shrink to a point; StitchRings adds those tips.
    for (int r = 1; r < kRings; ++r) {
      const float polar = glm::pi<float>() * static_cast<float>(r) / kRings;
      float y = -0.5f * std::cos(polar);
      if (capsule) y += y < 0.f ? -0.5f : 0.5f;
      AddRing(v, 0.5f * std::sin(polar), y, kSegments);
    }
    const float end = capsule ? 1.f : 0.5f;
    StitchRings(v, t, kRings - 1, kSegments, -end, end);
  } else if (name == "Cylinder") {
    AddRing(v, 0.5f, -1.f, kSegments);
    AddRing(v, 0.5f, 1.f, kSegments);
    StitchRings(v, t, 2, kSegments, -1.f, 1.f);
  } else if (name == "Plane" || name == "Quad") {
    const bool plane = name == "Plane";
    const float h = plane ? 5.f : 0.5f;
    for (int i = 0; i < 4; ++i) {
      const float a = i & 1 ? h : -h, b = i & 2 ? h : -h;
      v.push_back(plane ? Vector3(a, 0.f, b) : Vector3(a, b, 0.f));
    }
    AddQuad(t, 0, 2, 3, 1);
  } else {
    return false;
  }
  return true;
}

std::vector<Vector3> MeshCollider::meshVertices() const {
  if (primitive.empty()) return vertices;
  std::vector<Vector3> v;
  std::vector<int> t;
  PrimitiveMesh(primitive, v, t);
  return v;
}

std::vector<int> MeshCollider::meshTriangles() const {
  if (primitive.empty()) return triangles;
  std::vector<Vector3> v;
  std::vector<int> t;
  PrimitiveMesh(primitive, v, t);
  return t;
}

// Edits in place leave the counts alone, so `revision_` has to tell them apart. A primitive is
// known by its name's length and first letter: "Cube" and "Quad" both have 4 letters and differ
// only in the letter.
ShapeKey MeshCollider::shapeKey() const {
  const Vector3 scale = transform().lossyScale();
  return {static_cast<float>(vertices.size()), static_cast<float>(triangles.size()), static_cast<float>(revision_),
          convex ? 1.f : 0.f, scale.x, scale.y, scale.z, static_cast<float>(primitive.size()),
          primitive.empty() ? 0.f : static_cast<float>(primitive[0]), 0.f, 0.f, 0.f};
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateBodyShape() const {
  const std::vector<Vector3> points = meshVertices();
  if (points.empty()) {
    std::cerr << "MeshCollider on '" << gameObject().name() << "': no points"
              << (primitive.empty() ? "" : " (unknown primitive '" + primitive + "')") << "\n";
    return Placeholder();
  }
  const Vector3 scale = transform().lossyScale();
  auto hull = std::make_unique<btConvexHullShape>();
  // `false` puts off the box update for each point; the single recalcLocalAabb afterwards does it
  // for the whole hull.
  for (const Vector3& p : points) hull->addPoint(ToBt(p * scale), false);
  hull->recalcLocalAabb();
  return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape() const {
  const std::vector<int> indices = meshTriangles();
  if (convex || indices.size() < 3) return CreateBodyShape();
  const std::vector<Vector3> points = meshVertices();
  const Vector3 scale = transform().lossyScale();
  auto mesh = std::make_unique<btTriangleMesh>();
  const int count = static_cast<int>(points.size());
  // One or two leftover indices are ignored: 7 indices give triangles at 0 and 3, and i = 6 fails
  // the test.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      std::cerr << "MeshCollider on '" << gameObject().name() << "': triangle " << i / 3
                << " names a point that does not exist (" << count << " points)\n";
      continue;
    }
    mesh->addTriangle(ToBt(points[static_cast<size_t>(a)] * scale), ToBt(points[static_cast<size_t>(b)] * scale),
                           ToBt(points[static_cast<size_t>(c)] * scale));
  }
  // Reached when each triangle was skipped for a bad index.
  if (mesh->getNumTriangles() == 0) return Placeholder();
  return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

Bounds MeshCollider::localBounds() const {
  const std::vector<Vector3> points = meshVertices();
  if (points.empty()) return {};
  const Vector3 scale = transform().lossyScale();
  // Points are scaled before they are compared, so a negative scale still gives lo <= hi: x from
  // -1 to 3 at scale -2 becomes -6 to 2, centre -2 and half-size 4.
  Vector3 lo = points[0] * scale, hi = lo;
  for (const Vector3& p : points) {
    lo = glm::min(lo, p * scale);
    hi = glm::max(hi, p * scale);
  }
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace platform
