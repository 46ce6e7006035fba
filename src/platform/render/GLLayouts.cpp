#include "platform/render/GLLayouts.h"

#include <algorithm>

#include "platform/render/UiGeometry.h"

namespace platform {

GLsizeiptr AlignedBlockStride(size_t blockBytes) {
  GLint alignment = 1;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
  alignment = std::max<GLint>(alignment, 1);
  return (static_cast<GLsizeiptr>(blockBytes) + alignment - 1) / alignment * alignment;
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
