#pragma once
// Buffer layouts set up the same way by the renderer and by the bench's bare GL loop, which
// must hand the driver exactly what the game does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/GLHeaders.h"
#include "platform/render/SurfaceBlocks.h"

namespace platform {

// A uniform block of `blockBytes`, rounded up to the driver's offset alignment: the
// distance between consecutive blocks in one buffer.
GLsizeiptr AlignedBlockStride(size_t blockBytes);

// A camera's material blocks as whole surface tables (the shader's block is a full table
// whatever the rows in use), each at a multiple of the driver's offset alignment.
class SurfaceTables {
 public:
  SurfaceTables();
  void Lay(const std::vector<SurfaceBlock>& surfaces);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Binds the table holding block `table` (SurfaceTable of a block) of `buffer`, which
  // holds bytes().
  void Bind(GLuint buffer, uint32_t table) const;

 private:
  GLsizeiptr stride_;
  std::vector<uint8_t> bytes_;  // reused: laid out again every camera
};

// Attributes 0-2 (position, uv, colour) of the bound vertex array, read from the bound
// array buffer of UiVertex.
void DescribeUiVertices();

}  // namespace platform
