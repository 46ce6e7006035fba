#pragma once
// The shapes the renderer draws, as triangle lists (no GPU needed): position, normal and
// texture coordinate per vertex, triangles wound counter-clockwise seen from outside.
//
// Unit shapes, scaled by the renderer's `size`: a box and a plane of side 1 (the plane
// lies in XZ facing +Y), a quad of side 1 in XY facing -Z, a sphere and a cylinder of
// diameter 1 (the cylinder 1 high along Y). A capsule keeps round ends whatever its
// proportions, so it is made for a height-to-diameter ratio and scaled uniformly.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Terrain;

struct MeshData {
  struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
};

MeshData MakeBox();
MeshData MakeSphere(int rings = 16, int segments = 24);
MeshData MakeCylinder(int segments = 24);
// Diameter 1, total height `heightOverDiameter` (at least 1: shorter is a sphere).
MeshData MakeCapsule(float heightOverDiameter, int rings = 8, int segments = 20);
MeshData MakePlane();
MeshData MakeQuad();
// The vertices of a terrain's height grid, row by row, in its own space (its corner at
// the origin); texture coordinates are metres along X and Z, for tiling. Its triangles
// are cut piece by piece, level by level (TerrainPieces).
std::vector<MeshData::Vertex> MakeTerrainVertices(const Terrain& terrain);

}  // namespace platform
