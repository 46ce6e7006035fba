#pragma once
// A height-field terrain. The object's position is the terrain's corner: it spans
// `size.x` along X and `size.z` along Z from there, and rises up to `size.y`. Heights
// come from a grayscale PNG (`heightmap`, a resource path; black is 0, white is size.y)
// or from `heights`, rows of normalised values (0..1). Row r of either lies at
// z = r / (rows - 1) * size.z and column c at x = c / (columns - 1) * size.x, so the first
// row of the picture is the terrain's near edge (z = 0). The height map wins when both
// are given; a missing map or ragged rows print one line naming the terrain, and what
// cannot be read is flat ground.
//
// Heights are sampled on the same triangles the TerrainCollider is made of, so a ray that
// hits the ground and `SampleHeight` agree.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/resources/Texture.h"

namespace platform {

struct TerrainLayer {
  std::shared_ptr<Texture> diffuseTexture;
  Vector2 tileSize{15.f, 15.f};
};

class Terrain : public Component {
 public:
  std::string heightmap;
  std::vector<std::vector<float>> heights;
  Vector3 size{100.f, 10.f, 100.f};
  std::vector<TerrainLayer> terrainLayers;

  // The first active terrain of the running scene, or null.
  static Terrain* activeTerrain();

  // Height of the ground under `worldPosition` above the terrain object's position; the
  // edge height outside the terrain.
  float SampleHeight(const Vector3& worldPosition) const;

  // The height grid the renderer and the collider build from: `columns()` samples along
  // X per row, `rows()` rows along Z, each in world units above the terrain's position.
  int columns() const;
  int rows() const;
  const std::vector<float>& heightSamples() const;
  float HeightAt(int column, int row) const;

  // Replaces the heights (normalised 0..1, row by row).
  void SetHeights(int columns, int rows, std::vector<float> normalised);
  // Bumped whenever the height grid is rebuilt (asking rebuilds it first if its source
  // changed, so a changed terrain never shows its old revision).
  int revision() const;
  // The diffuse texture of the first layer, or null.
  std::shared_ptr<Texture> diffuseTexture() const;
  void SetDiffuseTexture(std::shared_ptr<Texture> texture);

 private:
  void EnsureBuilt() const;
  void Rebuild() const;
  void BuildFromHeightmap() const;
  void BuildFromRows() const;

  mutable std::vector<float> samples_;  // world units
  mutable int columns_ = 0;
  mutable int rows_ = 0;
  mutable std::string builtFrom_;
  mutable size_t builtRows_ = 0;
  mutable Vector3 builtSize_{-1.f};
  mutable bool built_ = false;
  mutable int revision_ = 0;
};

}  // namespace platform
