#pragma once
// The renderer's shader bodies (GLSL 3.30 / ES 3.00 without their version line).
namespace platform::shaders {

// Meshes and terrain, drawn instanced: sun and spot lights, ambient, emission, texture,
// distance fog. The camera's settings come in the "Frame" block, its materials in the
// "Surfaces" table (SurfaceBlocks.h lays both out); each instance brings its model and
// normal matrices, the outline's push along the normals (world units) and its
// material's row in the table.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// Models: the surface's blocks and fragment stage, each vertex bent by up to four of the
// mesh's joints (`uJoints`, `uJointCount` 0: as modelled), placed by per-draw uniforms.
extern const char* const kSkinnedVertex;
// Interface triangles and billboards: flat colour, picture, font alpha or a soft dot.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// A full-screen pass over a camera's image: copy, tint, night vision or grey.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

inline constexpr int kMaxLights = 8;
// Rows of the surface table bound at once: 16 KB of blocks, the most every GL ES 3 driver
// takes in one uniform block.
inline constexpr unsigned kSurfaceTableRows = 256;
// Joints a skinned model may have (the surface shader's uJoints).
inline constexpr int kMaxJoints = 32;

}  // namespace platform::shaders
