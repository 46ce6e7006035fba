#pragma once
// The renderer's shader bodies (GLSL 3.30 / ES 3.00 without their version line).
namespace platform::shaders {

// Meshes and terrain: sun and spot lights, ambient, emission, texture, distance fog.
// `uInflate` pushes vertices out along their normals (world units) for outlines.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Interface triangles and billboards: flat colour, picture, font alpha or a soft dot.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// A full-screen pass over a camera's image: copy, tint, night vision or grey.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

inline constexpr int kMaxLights = 8;
// Joints a skinned model may have (the surface shader's uJoints).
inline constexpr int kMaxJoints = 32;

}  // namespace platform::shaders
