/*
 * Builds vertex and index lists for the basic shapes on the CPU. AddQuad and AddDisc append to a
 * mesh and offset their indices by the vertices already there, so pieces can be joined; Revolve
 * starts a new mesh and so has to come first, as in MakeCylinder. Terrain vertices are worked out
 * apart from these, straight from the height grid and without indices.
 */
#include "platform/render/Primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/Terrain.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;

// Corners go around the face so that (b - a) x (c - a) points along the normal; swapping two would
// flip the winding. The edge from a to b is where v is 1. Faces share no vertices, which keeps a
// box's edges sharp.
void AddQuad(MeshData& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({a, normal, {0.f, 1.f}});
  mesh.vertices.push_back({b, normal, {1.f, 1.f}});
  mesh.vertices.push_back({c, normal, {1.f, 0.f}});
  mesh.vertices.push_back({d, normal, {0.f, 0.f}});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about Y: `profile` gives (radius, y) from bottom to top.
MeshData Revolve(const std::vector<Vector2>& profile, const std::vector<Vector2>& normals, int segments) {
  MeshData mesh;
  const int rows = static_cast<int>(profile.size());
  // Needs at least two rows, as v divides by rows - 1, and one normal per row. Each row holds
  // segments + 1 vertices: the last repeats the first's place with u = 1 instead of 0, so a
  // texture doesn't run backwards across the seam.
  for (int r = 0; r < rows; ++r)
    for (int s = 0; s <= segments; ++s) {
      const float angle = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const float cx = std::cos(angle), sz = std::sin(angle);
      mesh.vertices.push_back({{profile[r].x * cx, profile[r].y, profile[r].x * sz},
                               glm::normalize(Vector3(normals[r].x * cx, normals[r].y, normals[r].x * sz)),
                               {static_cast<float>(s) / segments, 1.f - static_cast<float>(r) / (rows - 1)}});
    }
  const auto stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r + 1 < rows; ++r)
    for (int s = 0; s < segments; ++s) {
      // a and b lie side by side in row r, c and d in the row above. With 24 segments the stride
      // is 25, so r = 1, s = 0 gives 25, 26, 50 and 51.
      const uint32_t a = r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      // Counter-clockwise from outside: the angle runs from +X towards +Z.
      mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
    }
  return mesh;
}

// The rim gets its own vertices, apart from a wall's, because its normals point along Y.
void AddDisc(MeshData& mesh, float y, float radius, int segments, bool facingUp) {
  const auto center = static_cast<uint32_t>(mesh.vertices.size());
  const Vector3 normal(0.f, facingUp ? 1.f : -1.f, 0.f);
  mesh.vertices.push_back({{0.f, y, 0.f}, normal, {0.5f, 0.5f}});
  for (int s = 0; s <= segments; ++s) {
    const float angle = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
    mesh.vertices.push_back({{radius * std::cos(angle), y, radius * std::sin(angle)}, normal,
                             {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)}});
  }
  for (int s = 0; s < segments; ++s) {
    const uint32_t a = center + 1 + s, b = a + 1;
    if (facingUp) mesh.indices.insert(mesh.indices.end(), {center, b, a});
    else mesh.indices.insert(mesh.indices.end(), {center, a, b});
  }
}

}  // namespace

MeshData MakeBox() {
  MeshData mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  AddQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return mesh;
}

MeshData MakeSphere(int rings, int segments) {
  std::vector<Vector2> profile, normals;
  for (int r = 0; r <= rings; ++r) {
    // Runs from -90 degrees at the bottom pole to +90 at the top; with 16 rings, r = 8 is the
    // equator.
    const float polar = kPi * (static_cast<float>(r) / rings - 0.5f);
    profile.push_back({0.5f * std::cos(polar), 0.5f * std::sin(polar)});
    normals.push_back({std::cos(polar), std::sin(polar)});
  }
  return Revolve(profile, normals, segments);
}

MeshData MakeCylinder(int segments) {
  MeshData mesh = Revolve({{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1.f, 0.f}, {1.f, 0.f}}, segments);
  AddDisc(mesh, 0.5f, 0.5f, segments, true);
  AddDisc(mesh, -0.5f, 0.5f, segments, false);
  return mesh;
}

MeshData MakeCapsule(float heightOverDiameter, int rings, int segments) {
  // A ratio of 2 gives half = 0.5: the equators sit at y = -0.5 and 0.5, the poles at -1 and 1.
  // Ratios below 1 are raised to 1, where half is 0.
  const float half = std::max(heightOverDiameter, 1.f) * 0.5f - 0.5f;  // half the straight part
  std::vector<Vector2> profile, normals;
  for (int r = 0; r <= rings; ++r) {  // bottom cap, pole to equator
    const float polar = 0.5f * kPi * (static_cast<float>(r) / rings - 1.f);
    profile.push_back({0.5f * std::cos(polar), -half + 0.5f * std::sin(polar)});
    normals.push_back({std::cos(polar), std::sin(polar)});
  }
  // The equator is entered a second time, and the band between its two rows is the straight wall.
  for (int r = 0; r <= rings; ++r) {  // top cap, equator to pole
    const float polar = 0.5f * kPi * static_cast<float>(r) / rings;
    profile.push_back({0.5f * std::cos(polar), half + 0.5f * std::sin(polar)});
    normals.push_back({std::cos(polar), std::sin(polar)});
  }
  return Revolve(profile, normals, segments);
}

MeshData MakePlane() {
  MeshData mesh;
  AddQuad(mesh, {-0.5f, 0.f, 0.5f}, {0.5f, 0.f, 0.5f}, {0.5f, 0.f, -0.5f}, {-0.5f, 0.f, -0.5f}, {0, 1, 0});
  return mesh;
}

MeshData MakeQuad() {
  MeshData mesh;
  AddQuad(mesh, {0.5f, -0.5f, 0.f}, {-0.5f, -0.5f, 0.f}, {-0.5f, 0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {0, 0, -1});
  // Seen from its face (from -z, looking along +z) +x is on the right: a picture or a
  // camera's image on it reads left to right, not mirrored.
  for (auto& vertex : mesh.vertices) vertex.uv.x = 1.f - vertex.uv.x;
  return mesh;
}

std::vector<MeshData::Vertex> MakeTerrainVertices(const Terrain& terrain) {
  std::vector<MeshData::Vertex> vertices;
  const int columns = terrain.columns(), rows = terrain.rows();
  // A side with a single sample would divide by zero below, so such a grid gives an empty list.
  if (columns < 2 || rows < 2) return vertices;
  const float dx = terrain.size.x / static_cast<float>(columns - 1);
  const float dz = terrain.size.z / static_cast<float>(rows - 1);
  const auto height = [&](int c, int r) {
    return terrain.HeightAt(std::clamp(c, 0, columns - 1), std::clamp(r, 0, rows - 1));
  };
  vertices.reserve(static_cast<size_t>(columns) * rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const Vector3 position(static_cast<float>(c) * dx, height(c, r), static_cast<float>(r) * dz);
      // Central differences over the neighbouring samples.
      const Vector3 normal = glm::normalize(Vector3((height(c - 1, r) - height(c + 1, r)) / (2.f * dx), 1.f,
                                                    (height(c, r - 1) - height(c, r + 1)) / (2.f * dz)));
      vertices.push_back({position, normal, {position.x, position.z}});
    }
  return vertices;
}

}  // namespace platform
