/*
 * Prepares data in the layout the GL driver reads: material blocks packed into uniform tables,
 * mesh indices, and the attributes of interface vertices. For the tables, Lay fills the bytes, the
 * caller uploads them to a uniform buffer, and Bind then selects one table of that buffer. Lay and
 * Bind share the stride asked of the driver at construction, so a GL context must be current by
 * then.
 */
#include "platform/render/GLLayouts.h"

#include <algorithm>
#include <cstring>

#include "platform/render/UiGeometry.h"

namespace platform {

namespace {

constexpr size_t kTableBytes = sizeof(SurfaceBlock) * shaders::kSurfaceTableRows;

// A uniform block of `blockBytes`, rounded up to the driver's offset alignment: the
// distance between consecutive blocks in one buffer.
GLsizeiptr AlignedBlockStride(size_t blockBytes) {
  GLint alignment = 1;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  alignment = std::max<GLint>(alignment, 1);
  // Integer division rounds up: with an alignment of 256, a block of 1000 bytes gives 1255 / 256 =
  // 4, so 1024.
  return (static_cast<GLsizeiptr>(blockBytes) + alignment - 1) / alignment * alignment;
}

}  // namespace

SurfaceTables::SurfaceTables() : stride_(AlignedBlockStride(kTableBytes)) {}

void SurfaceTables::Lay(const std::vector<SurfaceBlock>& surfaces) {
  // An empty list still gets one zeroed table, so table 0 can be bound.
  const size_t tables = std::max<size_t>(1, (surfaces.size() + shaders::kSurfaceTableRows - 1) / shaders::kSurfaceTableRows);
  bytes_.assign(static_cast<size_t>(stride_) * tables, 0);
  for (size_t i = 0; i < surfaces.size(); ++i) {
    const size_t at = SurfaceTable(static_cast<uint32_t>(i)) * static_cast<size_t>(stride_) +
                      (i % shaders::kSurfaceTableRows) * sizeof(SurfaceBlock);
    std::memcpy(bytes_.data() + at, &surfaces[i], sizeof(SurfaceBlock));
  }
}

void SurfaceTables::Bind(GLuint buffer, uint32_t table) const {
  // The range is the table alone, without the padding that the stride may add.
  glBindBufferRange(GL_UNIFORM_BUFFER, kSurfaceBlockBinding, buffer, static_cast<GLintptr>(table) * stride_,
                    static_cast<GLsizeiptr>(kTableBytes));
}

GLenum UploadIndices(const std::vector<uint32_t>& indices, size_t vertexCount) {
  // 65536 vertices are numbered 0 to 65535, so that count still fits 16 bits.
  if (vertexCount <= size_t{1} << 16) {
    const std::vector<uint16_t> narrow(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)), narrow.data(),
                 GL_STATIC_DRAW);
    return GL_UNSIGNED_SHORT;
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  return GL_UNSIGNED_INT;
}

void DescribeUiVertices() {
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
}

}  // namespace platform
