#pragma once
// One camera's shapes as the GPU draws them: runs of instances that share a mesh, a
// material and a face culling, in drawing order (the terrain, the solid shapes grouped by
// material, then the see-through ones back to front), with the instance records and the
// material blocks they read. The GL renderer builds it from a CameraView and draws it;
// the renderer benchmark replays a recorded one as its bare floor.
#include <cstdint>
#include <vector>

#include "platform/render/GLHeaders.h"
#include "platform/render/SurfaceBlocks.h"

namespace platform {

// What an item draws and how. Each kind has its own drawing function in the renderer;
// a mesh bent by a bone palette comes in as a kind of its own beside the shapes.
enum class DrawKind : uint8_t {
  Shapes,   // instances of a primitive's mesh, or a range of a terrain's
  Skinned,  // one model mesh, bent by its joints (`firstJoint`, `jointCount` in the view)
};

enum class DrawPhase : uint8_t {
  Solid,       // depth written, no blending, any order within a material
  SeeThrough,  // blended over the solid shapes, back to front, sprites in among them
};

struct DrawItem {
  DrawKind kind = DrawKind::Shapes;
  DrawPhase phase = DrawPhase::Solid;
  GLuint vao = 0;
  GLsizei first = 0, count = 0;  // index range
  GLenum indexType = GL_UNSIGNED_INT;  // the mesh's: one per vertex array
  uint32_t instance = 0, instances = 0;  // range of DrawList::instances
  uint32_t surface = 0;                  // index into DrawList::surfaces
  GLuint texture = 0;                    // 0: plain white
  GLenum cull = GL_NONE;                 // GL_NONE: both faces
  float depth = 0.f;  // see-through: the first instance's distance (sprites farther go first)
  uint32_t firstJoint = 0, jointCount = 0;  // Skinned: its joint matrices in the camera's view

  long triangles() const { return static_cast<long>(count / 3) * instances; }
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<InstanceData> instances;
  std::vector<SurfaceBlock> surfaces;
  std::vector<GLuint> surfaceTextures;    // the picture each block shows
  std::vector<const void*> surfaceOwners;  // the material each block came from; null: not shared

  static constexpr uint32_t kNone = ~0u;

  // Emptied, not freed: the same lists fill again every frame.
  void Clear() {
    items.clear();
    instances.clear();
    surfaces.clear();
    surfaceTextures.clear();
    surfaceOwners.clear();
  }
  // The block made for `owner` in this list, or kNone.
  uint32_t FindSurface(const void* owner) const {
    for (size_t i = surfaceOwners.size(); owner && i-- > 0;)
      if (surfaceOwners[i] == owner) return static_cast<uint32_t>(i);
    return kNone;
  }
  uint32_t AddSurface(const SurfaceBlock& block, GLuint texture, const void* owner) {
    surfaces.push_back(block);
    surfaceTextures.push_back(texture);
    surfaceOwners.push_back(owner);
    return static_cast<uint32_t>(surfaces.size() - 1);
  }
  // Adds one instance drawn as `item`, joining the last item when nothing differs but the
  // instance; `alone` keeps it out of the last item (sprites go between them).
  void Add(DrawItem item, const InstanceData& instance, bool alone = false) {
    instances.push_back(instance);
    if (!alone && !items.empty()) {
      DrawItem& last = items.back();
      if (last.kind == item.kind && last.phase == item.phase && last.vao == item.vao && last.first == item.first &&
          last.count == item.count && last.surface == item.surface && last.texture == item.texture &&
          last.cull == item.cull && last.instance + last.instances + 1 == instances.size()) {
        ++last.instances;
        return;
      }
    }
    item.instance = static_cast<uint32_t>(instances.size() - 1);
    item.instances = 1;
    items.push_back(item);
  }
};

// What the GL renderer did in a frame.
struct DrawCounts {
  long draws = 0;         // draw calls
  long stateChanges = 0;  // program, picture, material table, culling, mesh, target and blending switches
  long triangles = 0;
  long uploadBytes = 0;   // vertex, instance and block data sent this frame
};

}  // namespace platform
