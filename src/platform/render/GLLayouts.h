#pragma once
// Buffer layouts set up the same way by the renderer and by the bench's bare GL loop, which
// must hand the driver exactly what the game does.
#include <cstddef>

#include "platform/render/GLHeaders.h"

namespace platform {

// A uniform block of `blockBytes`, rounded up to the driver's offset alignment: the
// distance between consecutive blocks in one buffer.
GLsizeiptr AlignedBlockStride(size_t blockBytes);

// Attributes 0-2 (position, uv, colour) of the bound vertex array, read from the bound
// array buffer of UiVertex.
void DescribeUiVertices();

}  // namespace platform
