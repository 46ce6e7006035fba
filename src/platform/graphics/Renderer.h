#pragma once
// What a drawn object looks like: its materials, one per slot. The renderer reads these
// components and draws them; nothing here touches the GPU.
//
//   MeshRenderer         a primitive shape (box, sphere, capsule, cylinder, plane, quad)
//   SkinnedMeshRenderer  the same, posed by the Animator of its character rig
//
// Scene settings: "materials" or "sharedMaterials" (list of material paths), "sharedMaterial", "primitive" ("box" ...),
// "size" ([x, y, z]); the skinned one adds "rig".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/graphics/Material.h"

namespace platform {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Plane, Quad };

// The primitive of a name ("box", "sphere" ...), or false for an unknown one.
bool ParsePrimitiveType(std::string_view name, PrimitiveType& out);
std::string_view PrimitiveTypeName(PrimitiveType type);

class Renderer : public Component {
 public:
  PrimitiveType primitive = PrimitiveType::Box;
  // Extent of the shape in local units (a sphere uses x as its diameter).
  Vector3 size{1.f, 1.f, 1.f};

  // The materials as loaded, shared with every renderer of the same paths.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { sharedMaterials_ = std::move(materials); }
  // The first slot; null when the renderer has none.
  std::shared_ptr<Material> sharedMaterial() const;
  // Puts `material` in the first slot (the reticle swaps green and red this way).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of the first slot's material, made on first use, so a change
  // to it shows on this object only. Null when the renderer has no material.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

 protected:
  Renderer() = default;

 private:
  std::vector<std::shared_ptr<Material>> sharedMaterials_;
  std::shared_ptr<Material> ownCopy_;  // the copy `material()` made, while it is still in slot 0
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
};

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  // The character rig whose Animator poses this mesh ("Soldier", "Dog" ...).
  std::string rig;
};

}  // namespace platform
