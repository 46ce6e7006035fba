#include "platform/render/TerrainPieces.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>

#include "platform/physics/Terrain.h"

namespace platform {
namespace {

// A skirt reaches this much further down than the largest gap it must fill.
constexpr float kSkirtMargin = 0.05f;

// The grid lines of one piece's side at a level: every `step`th from `from`, and `to`.
std::vector<int> Samples(int from, int to, int step) {
  std::vector<int> out;
  for (int i = from; i < to; i += step) out.push_back(i);
  out.push_back(to);
  return out;
}

// Calls `visit` with each piece sharing a side with the `piece`-th of `count` pieces laid
// `across` a row.
template <typename Visit>
void ForEachNeighbour(size_t piece, int across, size_t count, Visit visit) {
  const int row = static_cast<int>(piece) / across, column = static_cast<int>(piece) % across;
  constexpr std::pair<int, int> kSides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& [dr, dc] : kSides) {
    const int r = row + dr, c = column + dc;
    if (r < 0 || c < 0 || c >= across) continue;
    const size_t neighbour = static_cast<size_t>(r) * static_cast<size_t>(across) + static_cast<size_t>(c);
    if (neighbour < count) visit(neighbour);
  }
}

// One piece's span of grid lines, both ends included.
struct Span {
  int r0, r1, c0, c1;
};

class Cutter {
 public:
  explicit Cutter(const Terrain& terrain)
      : columns_(terrain.columns()), rows_(terrain.rows()), vertices_(MakeTerrainVertices(terrain)) {
    for (int r0 = 0; r0 + 1 < rows_; r0 += kTerrainPieceQuads)
      for (int c0 = 0; c0 + 1 < columns_; c0 += kTerrainPieceQuads)
        spans_.push_back({r0, std::min(r0 + kTerrainPieceQuads, rows_ - 1), c0,
                          std::min(c0 + kTerrainPieceQuads, columns_ - 1)});
    across_ = (columns_ - 2) / kTerrainPieceQuads + 1;
  }

  TerrainPieces Cut() {
    TerrainPieces out;
    out.pieces.resize(spans_.size());
    for (size_t p = 0; p < spans_.size(); ++p) Measure(spans_[p], out.pieces[p]);
    std::vector<float> depths(spans_.size());
    for (size_t p = 0; p < spans_.size(); ++p) depths[p] = SkirtDepth(out.pieces, p);
    lowered_.assign(spans_.size(), {});
    std::vector<uint32_t>& indices = out.data.indices;
    for (int level = 0; level < kTerrainLevels; ++level) {
      for (size_t p = 0; p < spans_.size(); ++p) {
        TerrainLevel& range = out.pieces[p].levels[level];
        range.first = static_cast<uint32_t>(indices.size());
        AddSurface(spans_[p], 1 << level, indices);
        range.count = static_cast<uint32_t>(indices.size()) - range.first;
      }
      for (size_t p = 0; p < spans_.size(); ++p) {
        TerrainLevel& range = out.pieces[p].levels[level];
        range.skirtFirst = static_cast<uint32_t>(indices.size());
        AddSkirts(p, 1 << level, depths[p], indices);
        range.skirtCount = static_cast<uint32_t>(indices.size()) - range.skirtFirst;
      }
    }
    for (size_t p = 0; p < spans_.size(); ++p) out.pieces[p].min.y -= depths[p];
    out.data.vertices = std::move(vertices_);
    out.across = across_;
    return out;
  }

 private:
  uint32_t Index(int r, int c) const { return static_cast<uint32_t>(r * columns_ + c); }
  const Vector3& At(uint32_t index) const { return vertices_[index].position; }
  float Height(int r, int c) const { return At(Index(r, c)).y; }

  // The piece's box and each level's error.
  void Measure(const Span& s, TerrainPiece& piece) const {
    piece.min = Vector3(std::numeric_limits<float>::max());
    piece.max = Vector3(std::numeric_limits<float>::lowest());
    for (int r = s.r0; r <= s.r1; ++r)
      for (int c = s.c0; c <= s.c1; ++c) {
        piece.min = glm::min(piece.min, At(Index(r, c)));
        piece.max = glm::max(piece.max, At(Index(r, c)));
      }
    // Level 0 is the grid itself.
    for (int level = 1; level < kTerrainLevels; ++level) piece.levels[level].error = Error(s, 1 << level);
  }

  // The most any grid height lies off the surface of the piece's triangles at `step`.
  float Error(const Span& s, int step) const {
    const std::vector<int> rows = Samples(s.r0, s.r1, step), columns = Samples(s.c0, s.c1, step);
    float error = 0.f;
    for (size_t i = 0; i + 1 < rows.size(); ++i)
      for (size_t j = 0; j + 1 < columns.size(); ++j) {
        const int ra = rows[i], rb = rows[i + 1], ca = columns[j], cb = columns[j + 1];
        const float a = Height(ra, ca), b = Height(ra, cb), d = Height(rb, ca), e = Height(rb, cb);
        for (int r = ra; r <= rb; ++r)
          for (int c = ca; c <= cb; ++c) {
            const float u = static_cast<float>(c - ca) / static_cast<float>(cb - ca);
            const float v = static_cast<float>(r - ra) / static_cast<float>(rb - ra);
            // The quad's two triangles meet along b-d, as the grid's own do.
            const float surface = u + v <= 1.f ? a + u * (b - a) + v * (d - a)
                                               : e + (1.f - u) * (d - e) + (1.f - v) * (b - e);
            error = std::max(error, std::abs(Height(r, c) - surface));
          }
      }
    return error;
  }

  void AddSurface(const Span& s, int step, std::vector<uint32_t>& indices) const {
    const std::vector<int> rows = Samples(s.r0, s.r1, step), columns = Samples(s.c0, s.c1, step);
    for (size_t i = 0; i + 1 < rows.size(); ++i)
      for (size_t j = 0; j + 1 < columns.size(); ++j) {
        const uint32_t a = Index(rows[i], columns[j]), b = Index(rows[i], columns[j + 1]);
        const uint32_t d = Index(rows[i + 1], columns[j]), e = Index(rows[i + 1], columns[j + 1]);
        indices.insert(indices.end(), {a, d, b, b, d, e});  // wound as the whole grid is
      }
  }

  // Deep enough for the gap to any neighbour, at any pair of levels: along a shared edge
  // the two surfaces lie at most their coarser levels' errors apart.
  float SkirtDepth(const std::vector<TerrainPiece>& pieces, size_t p) const {
    float gap = 0.f;
    auto widen = [&](size_t piece) {
      for (const TerrainLevel& level : pieces[piece].levels) gap = std::max(gap, level.error);
    };
    widen(p);
    ForEachNeighbour(p, across_, pieces.size(), widen);
    return gap + kSkirtMargin;
  }

  // Walls under the piece's sides that border another piece (the terrain's own rim needs
  // none), facing out of the piece, which is the side a gap shows them from.
  void AddSkirts(size_t piece, int step, float depth, std::vector<uint32_t>& indices) {
    const Span& s = spans_[piece];
    const std::vector<int> rows = Samples(s.r0, s.r1, step), columns = Samples(s.c0, s.c1, step);
    auto along = [&](bool rowSide, int line, const std::vector<int>& points, Vector3 outward) {
      for (size_t k = 0; k + 1 < points.size(); ++k) {
        const uint32_t p = rowSide ? Index(line, points[k]) : Index(points[k], line);
        const uint32_t q = rowSide ? Index(line, points[k + 1]) : Index(points[k + 1], line);
        const uint32_t pLow = Lowered(piece, p, depth), qLow = Lowered(piece, q, depth);
        AddFacing(p, pLow, q, outward, indices);
        AddFacing(q, pLow, qLow, outward, indices);
      }
    };
    if (s.r0 > 0) along(true, s.r0, columns, {0.f, 0.f, -1.f});
    if (s.r1 < rows_ - 1) along(true, s.r1, columns, {0.f, 0.f, 1.f});
    if (s.c0 > 0) along(false, s.c0, rows, {-1.f, 0.f, 0.f});
    if (s.c1 < columns_ - 1) along(false, s.c1, rows, {1.f, 0.f, 0.f});
  }

  // A copy of a grid vertex `depth` lower, lit and textured as the vertex itself; one
  // per piece, whatever the levels that use it.
  uint32_t Lowered(size_t piece, uint32_t index, float depth) {
    const auto [it, added] = lowered_[piece].try_emplace(index, static_cast<uint32_t>(vertices_.size()));
    if (added) {
      MeshData::Vertex low = vertices_[index];
      low.position.y -= depth;
      vertices_.push_back(low);
    }
    return it->second;
  }

  // A triangle wound, as the grid's are seen from above, to be seen from `outward`.
  void AddFacing(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward, std::vector<uint32_t>& indices) const {
    const Vector3 facing = glm::cross(At(b) - At(a), At(c) - At(a));
    if (glm::dot(facing, outward) >= 0.f) indices.insert(indices.end(), {a, b, c});
    else indices.insert(indices.end(), {a, c, b});
  }

  int columns_, rows_;
  std::vector<MeshData::Vertex> vertices_;  // the grid's, then the skirts'
  std::vector<Span> spans_;
  int across_ = 1;  // pieces in a row
  std::vector<std::unordered_map<uint32_t, uint32_t>> lowered_;  // per piece: grid vertex to its skirt copy
};

}  // namespace

TerrainPieces CutTerrain(const Terrain& terrain) {
  if (terrain.columns() < 2 || terrain.rows() < 2) return {};
  return Cutter(terrain).Cut();
}

bool BordersOtherLevel(const std::vector<int>& levels, int across, size_t piece) {
  const int level = levels[piece];
  if (level < 0 || across <= 0) return false;
  bool borders = false;
  ForEachNeighbour(piece, across, levels.size(), [&](size_t neighbour) {
    borders |= levels[neighbour] >= 0 && levels[neighbour] != level;
  });
  return borders;
}

int TerrainLevelFor(const TerrainPiece& piece, float metresPerPixel) {
  const float allowed = kTerrainErrorPixels * metresPerPixel;
  for (int level = kTerrainLevels - 1; level > 0; --level)
    if (piece.levels[level].error <= allowed) return level;
  return 0;
}

}  // namespace platform
