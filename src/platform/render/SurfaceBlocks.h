#pragma once
// What the surface program reads, laid out as the GPU reads it (std140: every member on a
// vec4 boundary, a matrix as its columns). Kept beside the shader source's blocks.
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/render/GLShaderSources.h"

namespace platform {

// Binding points of the surface program's blocks.
inline constexpr unsigned kFrameBlockBinding = 0;
inline constexpr unsigned kSurfaceBlockBinding = 1;

// One camera's eye, projection, ambient light, fog and lights.
struct FrameBlock {
  Matrix4 viewProjection{1.f};
  Vector4 eye{0.f};
  Vector4 ambient{0.f};
  Vector4 fogColor{0.f};
  Vector4 fogLights{0.f};  // fog start, fog end, fog on (1), light count
  Vector4 lightPosition[shaders::kMaxLights] = {};
  Vector4 lightDirection[shaders::kMaxLights] = {};
  Vector4 lightColor[shaders::kMaxLights] = {};
};
static_assert(sizeof(FrameBlock) == 512, "FrameBlock must match the shader's std140 block");

// One material's colour, emission, picture and how it is lit: a row of the surface table.
struct SurfaceBlock {
  Vector4 color{1.f};
  Vector4 emission{0.f, 0.f, 0.f, 1.f};  // w: lit (1) or flat (0)
  Vector4 flags{0.f, 0.f, 1.f, 0.f};     // has a picture, picture upside down, fogged
  Vector4 uvScale{1.f, 1.f, 0.f, 0.f};
};
static_assert(sizeof(SurfaceBlock) == 64, "SurfaceBlock must match the shader's std140 block");

// One drawn shape: where it stands and how its normals turn. The first normal column's w
// pushes the surface out along its normals (an outline's width, in world units); the
// second's is the row of its material in the bound surface table.
struct InstanceData {
  Matrix4 model{1.f};
  Vector4 normal[3] = {};
};

// Where the camera's `surface`-th block lies: its table, and its row in that table.
inline uint32_t SurfaceTable(uint32_t surface) { return surface / shaders::kSurfaceTableRows; }
inline float SurfaceRow(uint32_t surface) { return static_cast<float>(surface % shaders::kSurfaceTableRows); }
static_assert(sizeof(InstanceData) == 112, "InstanceData is read as seven vec4 attributes");

}  // namespace platform
