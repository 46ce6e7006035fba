#pragma once
// A terrain's mesh cut into square pieces, each with its triangles at a few levels of
// detail, so a camera draws only the pieces it sees, far ones with fewer triangles.
//
// Level 0 is the height grid itself; each level after it takes every second sample of the
// one before. A piece keeps, for each level, how far its heights lie from the grid's
// (its error, in metres): a camera draws a piece at the coarsest level whose error would
// show at most a couple of pixels at the piece's distance. Neighbouring pieces at different
// levels do not meet exactly along their shared edge, so every piece carries skirts: walls
// hanging down from its inner edges, deep enough to fill any such gap. Neighbours at the
// same level meet exactly, so a camera draws a piece's skirts only beside another level.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Primitives.h"

namespace platform {

class Terrain;

// Quads along each side of a piece at level 0: small enough that a narrow scope view skips
// most of the ground, large enough that a wide view needs few draws.
constexpr int kTerrainPieceQuads = 16;
constexpr int kTerrainLevels = 4;  // sample steps 1, 2, 4 and 8
// How many pixels a level's height error may show before a finer level is drawn. One
// pixel keeps nearly every piece at full detail: an 8-bit height map's own steps already
// make the first coarser level's error one to two of them.
constexpr float kTerrainErrorPixels = 2.f;

struct TerrainLevel {
  uint32_t first = 0, count = 0;            // index range of the piece's ground triangles
  uint32_t skirtFirst = 0, skirtCount = 0;  // and of its skirts
  float error = 0.f;                        // the most any grid height lies off this level's surface
};

struct TerrainPiece {
  Vector3 min{0.f}, max{0.f};  // box around the piece and its skirts, in the terrain's space
  std::array<TerrainLevel, kTerrainLevels> levels;
};

struct TerrainPieces {
  MeshData data;
  // Row by row, `across` a row. Each level's ground ranges follow one another in that
  // order, then its skirt ranges do, so neighbours drawn at the same level are consecutive
  // in the index buffer and join into one draw.
  std::vector<TerrainPiece> pieces;
  int across = 0;
};

TerrainPieces CutTerrain(const Terrain& terrain);

// The coarsest level of `piece` whose error stays within kTerrainErrorPixels where one
// pixel spans `metresPerPixel` (at the piece's nearest point to the eye).
int TerrainLevelFor(const TerrainPiece& piece, float metresPerPixel);

// Whether the `piece`-th of pieces laid `across` a row, drawn at `levels[piece]`, borders
// a piece drawn at another level (a level below 0: not drawn, which borders nothing).
bool BordersOtherLevel(const std::vector<int>& levels, int across, size_t piece);

}  // namespace platform
