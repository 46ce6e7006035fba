/*
 * Draws nothing and adds up what it was handed, needing no graphics context.
 */
#include "platform/render/FrameRenderer.h"

namespace platform {

void HeadlessRenderer::DrawCamera(const CameraView& view) {
  ++counts_.cameras;
  // Counts list entries: a model of three primitives adds three.
  counts_.meshes += static_cast<long>(view.opaque.size() + view.transparent.size());
  counts_.billboards += static_cast<long>(view.billboards.size());
}

void HeadlessRenderer::DrawInterface(const std::vector<UiLayer>& layers, const Matrix4&) {
  for (const auto& layer : layers) counts_.uiTriangles += static_cast<long>(layer.triangleCount());
}

}  // namespace platform
