// The terrain's pieces at each level of detail: they cover the ground exactly, know how
// far they stray from the height grid, and hang skirts where pieces meet.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "platform/render/TerrainPieces.h"

namespace platform::testing {
namespace {

constexpr float kPi = 3.14159265f;

struct Ground {
  std::string name;
  int columns, rows;
  std::function<float(int c, int r)> height;  // normalised, 0..1
};

const Ground kGrounds[] = {
    {"flat", 33, 33, [](int, int) { return 0.5f; }},
    {"a slope", 49, 33, [](int c, int r) { return 0.01f * static_cast<float>(c) + 0.005f * static_cast<float>(r); }},
    // Sizes that leave narrow pieces along the far sides.
    {"bumps", 37, 22,
     [](int c, int r) { return 0.5f + 0.4f * std::sin(static_cast<float>(c) * 0.9f) * std::cos(static_cast<float>(r) * 0.7f); }},
};

void PrintTo(const Ground& ground, std::ostream* out) { *out << ground.name; }

class TerrainPiecesTest : public ::testing::TestWithParam<Ground> {
 protected:
  void SetUp() override {
    const Ground& ground = GetParam();
    terrain_ = &engine_.scene().CreateObject("Ground").AddComponent<Terrain>();
    terrain_->size = Vector3(static_cast<float>(ground.columns - 1) * 2.f, 10.f, static_cast<float>(ground.rows - 1) * 3.f);
    std::vector<float> heights;
    for (int r = 0; r < ground.rows; ++r)
      for (int c = 0; c < ground.columns; ++c) heights.push_back(ground.height(c, r));
    terrain_->SetHeights(ground.columns, ground.rows, heights);
    cut_ = CutTerrain(*terrain_);
  }
  bool OnGrid(uint32_t index) const { return index < static_cast<uint32_t>(terrain_->columns() * terrain_->rows()); }
  const Vector3& At(uint32_t index) const { return cut_.data.vertices[index].position; }

  Engine engine_;
  Terrain* terrain_ = nullptr;
  TerrainPieces cut_;
};

// At every level the pieces' ground triangles tile the terrain: each lies in its piece's
// box, on the grid (the skirts have ranges of their own) and, added up, they cover exactly
// the terrain's area, once.
TEST_P(TerrainPiecesTest, EveryLevelCoversTheGroundExactlyOnce) {
  ASSERT_FALSE(cut_.pieces.empty());
  for (int level = 0; level < kTerrainLevels; ++level) {
    double area = 0.0;
    for (const TerrainPiece& piece : cut_.pieces) {
      const TerrainLevel& range = piece.levels[level];
      ASSERT_LE(range.first + range.count, cut_.data.indices.size());
      ASSERT_EQ(range.count % 3, 0u);
      for (uint32_t i = range.first; i < range.first + range.count; i += 3) {
        const uint32_t a = cut_.data.indices[i], b = cut_.data.indices[i + 1], c = cut_.data.indices[i + 2];
        for (const uint32_t v : {a, b, c}) {
          ASSERT_LT(v, cut_.data.vertices.size());
          for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(At(v)[axis], piece.min[axis] - 1e-4f);
            EXPECT_LE(At(v)[axis], piece.max[axis] + 1e-4f);
          }
        }
        ASSERT_TRUE(OnGrid(a) && OnGrid(b) && OnGrid(c)) << "level " << level << ": a skirt among the ground";
        const Vector3 u = At(b) - At(a), w = At(c) - At(a);
        const double upward = static_cast<double>(u.z) * w.x - static_cast<double>(u.x) * w.z;
        EXPECT_GT(upward, 0.0) << "level " << level << ": a ground triangle wound the other way";
        area += upward / 2.0;
      }
    }
    EXPECT_NEAR(area, static_cast<double>(terrain_->size.x) * terrain_->size.z, 1e-2) << "level " << level;
  }
}

// Level 0 is the grid itself; a plane is exact at every level, bumps are not.
TEST_P(TerrainPiecesTest, ErrorsSayHowFarEachLevelStrays) {
  const bool planar = GetParam().name != "bumps";
  float coarsest = 0.f;
  for (const TerrainPiece& piece : cut_.pieces) {
    EXPECT_EQ(piece.levels[0].error, 0.f);
    for (int level = 1; level < kTerrainLevels; ++level) {
      if (planar) {
        EXPECT_NEAR(piece.levels[level].error, 0.f, 1e-4f) << "level " << level;
      }
      EXPECT_LE(piece.levels[level].error, terrain_->size.y);
    }
    coarsest = std::max(coarsest, piece.levels[kTerrainLevels - 1].error);
  }
  if (!planar) {
    EXPECT_GT(coarsest, 1.f);
  }
}

// Skirts hang under every side shared with another piece, at every level, deep enough for
// the largest error either piece can show; the terrain's rim has none.
TEST_P(TerrainPiecesTest, SkirtsHangWherePiecesMeet) {
  const int across = (terrain_->columns() - 2) / kTerrainPieceQuads + 1;
  ASSERT_EQ(cut_.across, across);
  const int down = static_cast<int>(cut_.pieces.size()) / across;
  for (size_t p = 0; p < cut_.pieces.size(); ++p) {
    const TerrainPiece& piece = cut_.pieces[p];
    const int row = static_cast<int>(p) / across, column = static_cast<int>(p) % across;
    const int inner = (row > 0) + (row + 1 < down) + (column > 0) + (column + 1 < across);
    float largest = 0.f;
    for (const TerrainLevel& level : piece.levels) largest = std::max(largest, level.error);
    for (int level = 0; level < kTerrainLevels; ++level) {
      const TerrainLevel& range = piece.levels[level];
      int skirts = 0;
      float deepest = 0.f;
      ASSERT_LE(range.skirtFirst + range.skirtCount, cut_.data.indices.size());
      for (uint32_t i = range.skirtFirst; i < range.skirtFirst + range.skirtCount; ++i) {
        const uint32_t v = cut_.data.indices[i];
        if (OnGrid(v)) continue;
        ++skirts;
        // The skirt vertex hangs under a grid vertex of the same piece side.
        const float x = At(v).x, z = At(v).z;
        const int c = static_cast<int>(std::lround(x / 2.f)), r = static_cast<int>(std::lround(z / 3.f));
        deepest = std::max(deepest, terrain_->HeightAt(c, r) - At(v).y);
      }
      if (inner == 0) {
        EXPECT_EQ(skirts, 0) << "piece " << p;
      } else {
        EXPECT_GT(skirts, 0) << "piece " << p << " level " << level;
        EXPECT_GT(deepest, largest) << "piece " << p << " level " << level;
      }
    }
  }
  EXPECT_GT(cut_.pieces.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Grounds, TerrainPiecesTest, ::testing::ValuesIn(kGrounds),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ') c = '_';
                           return name;
                         });

// Skirts are drawn only where a piece meets one at another level: pieces at the same level
// share their edges' vertices exactly, and a piece out of view meets nothing.
TEST(BordersOtherLevel, OnlyPiecesBesideAnotherLevelNeedTheirSkirts) {
  // Three across, three down; -1 is out of view.
  const std::vector<int> levels = {0, 0, 1,
                                   0, 0, 0,
                                   -1, 2, 2};
  const bool expected[] = {false, true, true,
                           false, true, true,
                           false, true, true};
  for (size_t p = 0; p < levels.size(); ++p) EXPECT_EQ(BordersOtherLevel(levels, 3, p), expected[p]) << "piece " << p;
  // A row's last piece does not border the next row's first.
  EXPECT_FALSE(BordersOtherLevel({0, 0, 1, 0}, 2, 1));
}

// A piece is drawn at the coarsest level whose error shows at most a couple of pixels.
TEST(TerrainLevelFor, TakesTheCoarsestLevelThatStaysWithinTwoPixels) {
  TerrainPiece piece;
  const float errors[kTerrainLevels] = {0.f, 0.1f, 0.4f, 1.6f};
  for (int level = 0; level < kTerrainLevels; ++level) piece.levels[level].error = errors[level];
  const struct {
    float metresPerPixel;
    int level;
  } cases[] = {{0.001f, 0}, {0.04f, 0}, {0.05f, 1}, {0.19f, 1}, {0.2f, 2}, {0.79f, 2}, {0.8f, 3}, {100.f, 3}};
  for (const auto& c : cases) EXPECT_EQ(TerrainLevelFor(piece, c.metresPerPixel), c.level) << c.metresPerPixel;
}

}  // namespace
}  // namespace platform::testing
