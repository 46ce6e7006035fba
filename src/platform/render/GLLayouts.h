#pragma once
// Buffer layouts set up the same way by the renderer and by the bench's bare GL loop, which
// must hand the driver exactly what the game does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/render/GLHeaders.h"
#include "platform/render/SurfaceBlocks.h"

namespace platform {

// A camera's material blocks as whole surface tables (the shader's block is a full table
// whatever the rows in use), each at a multiple of the driver's offset alignment.
class SurfaceTables {
 public:
  SurfaceTables();
  void Lay(const std::vector<SurfaceBlock>& surfaces);
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // Binds table number `table` (SurfaceTable of a block) of `buffer`, which holds bytes().
  void Bind(GLuint buffer, uint32_t table) const;

 private:
  GLsizeiptr stride_;
  std::vector<uint8_t> bytes_;  // reused: laid out again every camera
};

// A mesh's triangles into the bound element array buffer: 16 bits an index where every
// vertex number fits (half the memory the driver holds, and half the reading), else 32.
// The type to draw them with.
GLenum UploadIndices(const std::vector<uint32_t>& indices, size_t vertexCount);
// Where the `first`-th index of a buffer of `type` starts, as glDrawElements takes it.
inline const void* IndexOffset(GLenum type, GLsizei first) {
  const uintptr_t size = type == GL_UNSIGNED_SHORT ? sizeof(uint16_t) : sizeof(uint32_t);
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * size);
}

// Attributes 0-2 (position, uv, colour) of the bound vertex array, read from the bound
// array buffer of UiVertex.
void DescribeUiVertices();

}  // namespace platform
