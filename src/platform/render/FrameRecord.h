#pragma once
// A frame as the GL renderer sent it to the GPU, kept when asked (GLRenderer::Record):
// each camera's target, settings block, draw list, in-between sprites and full-screen
// passes, then the interface's triangles. The renderer benchmark replays one in a bare
// loop to see what the same GPU work costs without the engine around it.
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/UiGeometry.h"

namespace platform {

struct RecordedSprites {
  size_t beforeItem = 0;  // drawn before this item of the camera's list (its size: after all)
  std::vector<UiVertex> vertices;
  GLuint texture = 0;
  int mode = 0;
};

struct RecordedPass {
  Color color = Color::White();
  int mode = 0;  // the effect program's mode
};

struct RecordedCamera {
  bool toScreen = true;
  int width = 1, height = 1;
  bool clearsColor = true;  // false: a later screen camera clears only the depth
  Color background;
  FrameBlock frame;
  DrawList list;
  std::vector<Matrix4> joints;  // the bent meshes' joint matrices (DrawKind::Skinned items)
  std::vector<RecordedSprites> sprites;
  std::vector<RecordedPass> passes;
};

struct RecordedInterfaceDraw {
  size_t first = 0, count = 0;
  GLuint texture = 0;
  int mode = 0;
  bool worldSpace = false;
};

struct FrameRecord {
  int width = 1, height = 1;
  std::vector<RecordedCamera> cameras;
  std::vector<UiVertex> interfaceVertices;
  std::vector<RecordedInterfaceDraw> interfaceDraws;
  Matrix4 worldToClip{1.f};
  DrawCounts counts;
};

}  // namespace platform
