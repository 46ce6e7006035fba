#pragma once
// What one camera sees this frame, as plain data: the scene walk (SceneExtract) fills it,
// a FrameRenderer draws it. Pointers are valid for the frame they were taken in only.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/graphics/Renderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/UiGeometry.h"

namespace platform {

class Camera;
class Material;
class ModelAsset;
struct ModelPrimitive;
class Terrain;
class Texture;
class RenderTexture;

struct MeshDraw {
  PrimitiveType primitive = PrimitiveType::Box;
  Vector3 size{1.f};
  Matrix4 model{1.f};  // world matrix of the shape, pose included
  const Material* material = nullptr;  // null draws plain white
  int slot = 0;  // which of the shape's material slots: later slots layer over earlier ones
  bool outlined = false;
  Color outlineColor;
  float outlineWidth = 0.f;  // pixels
  float viewDepth = 0.f;     // distance along the camera's forward axis (sorting)
  // A model's triangles in place of the primitive; skinned by `jointCount` matrices from
  // `firstJoint` on in the view's `joints` (none: drawn as modelled).
  const ModelAsset* modelAsset = nullptr;
  const ModelPrimitive* modelPrimitive = nullptr;
  uint32_t firstJoint = 0;
  uint32_t jointCount = 0;
};

struct TerrainDraw {
  const Terrain* terrain = nullptr;
  Vector3 origin{0.f};
  std::shared_ptr<Texture> texture;  // the first layer's picture, may be null
  Vector2 tileSize{15.f, 15.f};
};

struct LightData {
  bool directional = true;
  Vector3 position{0.f};
  Vector3 direction{0.f, -1.f, 0.f};  // the way the light travels
  Color color = Color::White();
  float intensity = 1.f;
  float range = 10.f;
  float cosHalfAngle = 0.f;  // spot cone
};

struct Billboard {
  Vector3 center{0.f};
  float size = 0.1f;
  Color color = Color::White();
  float viewDepth = 0.f;  // along the camera's forward axis (sorting)
};

struct FogSettings {
  bool enabled = false;
  Color color{0.7f, 0.75f, 0.8f, 1.f};
  float start = 50.f;
  float end = 400.f;
};

struct CameraView {
  const Camera* camera = nullptr;
  const RenderTexture* target = nullptr;  // null: the screen
  int width = 1;
  int height = 1;
  Matrix4 view{1.f};
  Matrix4 projection{1.f};
  Vector3 eye{0.f};
  Vector3 forward{0.f, 0.f, 1.f};  // the camera's viewing direction in the world
  Frustum frustum;                 // what the camera can see
  // How far the world shows past what the camera carries before its eye (the scope's
  // mask and lens): nothing farther is listed. Infinity when nothing covers the view.
  float coverDepth = std::numeric_limits<float>::infinity();
  Color background{0.45f, 0.6f, 0.8f, 1.f};
  Color ambient{0.35f, 0.35f, 0.4f, 1.f};
  FogSettings fog;
  std::vector<MeshDraw> opaque;
  std::vector<MeshDraw> transparent;  // back to front
  std::vector<TerrainDraw> terrains;
  std::vector<LightData> lights;
  std::vector<Billboard> billboards;  // back to front
  std::vector<LabelDraw> labels;      // back to front
  std::vector<Matrix4> joints;        // skinned models' joint matrices, in their meshes' space

  // How far ahead of the eye `point` lies, along the viewing direction (sorting).
  float DepthOf(const Vector3& point) const { return glm::dot(point - eye, forward); }
  // How wide one pixel of this view is, in metres, at `depth` ahead of the eye (outlines
  // are given in pixels).
  float MetresPerPixel(float depth) const {
    return 2.f * std::max(depth, 0.1f) / (projection[1][1] * static_cast<float>(height));
  }
};

}  // namespace platform
