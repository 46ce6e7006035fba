/*
 * Turns a height picture or rows of normalised values into one grid of heights in world units, and
 * answers height queries from it. The grid is built lazily: each public query first compares the
 * source with what the grid was built from and rebuilds if they differ, which is why the cached
 * members are mutable and the queries const. Each rebuild raises the revision, by which users of
 * the grid can tell that their copy is old. After a build the grid has at least 2 by 2 samples,
 * and the arithmetic here relies on that.
 */
#include "platform/physics/Terrain.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace platform {

// Terrain layers in scene files: {"diffuseTexture": "Images/Grass", "tileSize": [15, 15]}.
template <> struct FieldCodec<TerrainLayer> {
  // Keys that are absent leave `out` as it was, so a new layer keeps its default tile size. An
  // unknown key is an error, which brings spelling mistakes in scene files to light.
  static void Read(const nlohmann::json& v, TerrainLayer& out, const RefResolver& refs) {
    if (!v.is_object()) throw FieldError("expected a terrain layer object");
    for (const auto& [key, value] : v.items()) {
      if (key == "diffuseTexture") {
        FieldCodec<std::shared_ptr<Texture>>::Read(value, out.diffuseTexture, refs);
      } else if (key == "tileSize") {
        FieldCodec<Vector2>::Read(value, out.tileSize, refs);
      } else {
        throw FieldError("unknown terrain layer field '" + key + "'");
      }
    }
  }
};

namespace {
const auto kTerrainType = ComponentType<Terrain>("Terrain")
                              .Field("heightmap", &Terrain::heightmap)
                              .Field("heights", &Terrain::heights)
                              .Field("size", &Terrain::size)
                              .Field("terrainLayers", &Terrain::terrainLayers);
}  // namespace

Terrain* Terrain::activeTerrain() {
  if (!Engine::HasCurrent()) return nullptr;
  Terrain* found = nullptr;
  Engine::Current().scene().ForEachObjectOfType<Terrain>(false, [&found](Terrain& terrain) {
    // The callback cannot end the walk, so the test of `found` is what keeps the first match
    // instead of the last.
    if (!found && terrain.enabled()) found = &terrain;
  });
  return found;
}

void Terrain::EnsureBuilt() const {
  // `size` is part of the test because the samples are already multiplied by `size.y`. Of
  // `heights` only the number of rows is compared, as comparing each value on each query would be
  // costly; SetHeights therefore clears `built_` itself.
  if (!built_ || builtFrom_ != heightmap || builtSize_ != size || builtRows_ != heights.size()) Rebuild();
}

// The build functions must work on the members directly: `columns()`, `HeightAt` and the like call
// EnsureBuilt, which would start the build again before `built_` is set.
void Terrain::Rebuild() const {
  samples_.clear();
  columns_ = rows_ = 0;
  if (!heightmap.empty()) {
    BuildFromHeightmap();
  } else if (!heights.empty()) {
    BuildFromRows();
  }
  if (columns_ < 2 || rows_ < 2) {
    // Too few samples for a surface: a flat ground at the one height there is.
    const float level = samples_.empty() ? 0.f : samples_.front();
    // Two samples each way make one cell, so `columns_ - 1` is never zero and `columns_ - 2` never
    // negative. A single value of 0.5 with `size.y` 10 becomes four samples of 5, and a picture
    // that failed to load becomes four zeros.
    columns_ = rows_ = 2;
    samples_.assign(4, level);
  }
  built_ = true;
  // The source is noted even when it could not be read, so a missing picture is reported once and
  // not on each query.
  builtFrom_ = heightmap;
  builtSize_ = size;
  builtRows_ = heights.size();
  ++revision_;
}

void Terrain::BuildFromHeightmap() const {
  const std::shared_ptr<Texture> picture = Resources::Load<Texture>(heightmap);
  if (!picture) {
    std::cerr << "Terrain on '" << gameObject().name() << "': height map '" << heightmap << "' not found\n";
    return;
  }
  // The renderer lets go of the pixels of pictures it holds; these are read here.
  if (!picture->KeepPixels()) {
    std::cerr << "Terrain on '" << gameObject().name() << "': height map '" << heightmap << "' cannot be read again\n";
    return;
  }
  columns_ = picture->width();
  rows_ = picture->height();
  samples_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
  const auto& pixels = picture->pixels();
  // Pixels are four values apart and only the first of each is used. A value of 51 with `size.y`
  // 10 gives a height of 2.
  for (size_t i = 0; i < samples_.size(); ++i) samples_[i] = static_cast<float>(pixels[i * 4]) / 255.f * size.y;
}

void Terrain::BuildFromRows() const {
  size_t width = heights.front().size();
  for (size_t r = 0; r < heights.size(); ++r) {
    if (heights[r].size() == width) continue;
    std::cerr << "Terrain on '" << gameObject().name() << "': height row " << r << " has " << heights[r].size()
              << " values, row 0 has " << width << "; the longer rows are cut\n";
    // The width only ever shrinks, so it ends as the shortest row: lengths 4, 3 and 5 give 3
    // columns. One empty row brings it to 0, and the terrain becomes flat.
    width = std::min(width, heights[r].size());
  }
  columns_ = static_cast<int>(width);
  rows_ = static_cast<int>(heights.size());
  samples_.reserve(width * heights.size());
  for (const auto& row : heights)
    for (size_t c = 0; c < width; ++c) samples_.push_back(std::clamp(row[c], 0.f, 1.f) * size.y);
}

void Terrain::SetHeights(int columns, int rows, std::vector<float> normalised) {
  // A height map would win over the rows, so it has to go for the new heights to show.
  heightmap.clear();
  heights.assign(static_cast<size_t>(std::max(rows, 0)), std::vector<float>(static_cast<size_t>(std::max(columns, 0)), 0.f));
  for (size_t r = 0; r < heights.size(); ++r)
    for (size_t c = 0; c < heights[r].size(); ++c) {
      const size_t i = r * heights[r].size() + c;
      // Values are read row by row, so with 3 columns row 1, column 2 is value 5. Cells beyond the
      // end of a short list stay 0 and surplus values are ignored; the range 0..1 is enforced
      // later, when the grid is built.
      if (i < normalised.size()) heights[r][c] = normalised[i];
    }
  built_ = false;
}

int Terrain::revision() const {
  EnsureBuilt();
  return revision_;
}

int Terrain::columns() const {
  EnsureBuilt();
  return columns_;
}

int Terrain::rows() const {
  EnsureBuilt();
  return rows_;
}

const std::vector<float>& Terrain::heightSamples() const {
  EnsureBuilt();
  return samples_;
}

float Terrain::HeightAt(int column, int row) const {
  EnsureBuilt();
  // Indices outside the grid read the nearest edge sample.
  const int c = std::clamp(column, 0, columns_ - 1);
  const int r = std::clamp(row, 0, rows_ - 1);
  return samples_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)];
}

float Terrain::SampleHeight(const Vector3& worldPosition) const {
  EnsureBuilt();
  // Only the position is taken off, so the object's rotation and scale play no part, and the
  // result is relative to the object's own height.
  const Vector3 origin = transform().position();
  // Grid coordinates, clamped to the terrain so outside reads the edge.
  const auto grid = [](float offset, float extent, int samples) {
    const float cells = static_cast<float>(samples - 1);
    // An extent of zero or less has no width to divide by, so it reads the first sample.
    return extent > 0.f ? std::clamp(offset / extent * cells, 0.f, cells) : 0.f;
  };
  const float gx = grid(worldPosition.x - origin.x, size.x, columns_);
  const float gz = grid(worldPosition.z - origin.z, size.z, rows_);
  // On the far edge the cell must still have a right-hand neighbour. With 5 columns, `gx` = 4
  // gives cell 3 and `fx` = 1, which reads the last column exactly.
  const int c = std::min(static_cast<int>(gx), columns_ - 2);
  const int r = std::min(static_cast<int>(gz), rows_ - 2);
  const float fx = gx - static_cast<float>(c), fz = gz - static_cast<float>(r);
  const float h00 = HeightAt(c, r), h10 = HeightAt(c + 1, r), h01 = HeightAt(c, r + 1), h11 = HeightAt(c + 1, r + 1);
  // Each cell is cut along the diagonal from (c + 1, r) to (c, r + 1), as the height
  // field collider cuts it.
  if (fx + fz <= 1.f) return h00 + (h10 - h00) * fx + (h01 - h00) * fz;
  // The far triangle is measured back from h11. With h10 = 4, h01 = 2, h11 = 8, `fx` = 0.75 and
  // `fz` = 0.5 this is 8 - 1.5 - 2 = 4.5.
  return h11 + (h01 - h11) * (1.f - fx) + (h10 - h11) * (1.f - fz);
}

std::shared_ptr<Texture> Terrain::diffuseTexture() const {
  return terrainLayers.empty() ? nullptr : terrainLayers.front().diffuseTexture;
}

void Terrain::SetDiffuseTexture(std::shared_ptr<Texture> texture) {
  if (terrainLayers.empty()) terrainLayers.emplace_back();
  terrainLayers.front().diffuseTexture = std::move(texture);
}

}  // namespace platform
