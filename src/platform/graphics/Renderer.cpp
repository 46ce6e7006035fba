/*
 * Registers the two renderer components and manages their material slots. Scene settings arrive
 * through setters shared by both types, with primitive names looked up in one table. Slot 0
 * normally holds a material shared with other renderers; material() swaps in a private copy,
 * remembered in ownCopy_, so that later calls can tell the copy from a shared instance.
 */
#include "platform/graphics/Renderer.h"

#include <array>
#include <utility>

#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

// Serves both directions, name to type and type to name, so a new primitive needs its entry here
// as well as in the error text below.
constexpr std::array<std::pair<std::string_view, PrimitiveType>, 6> kPrimitives = {{
    {"box", PrimitiveType::Box},
    {"sphere", PrimitiveType::Sphere},
    {"capsule", PrimitiveType::Capsule},
    {"cylinder", PrimitiveType::Cylinder},
    {"plane", PrimitiveType::Plane},
    {"quad", PrimitiveType::Quad},
}};

// Takes the concrete component type because the setters must be registered on it, not on the
// Renderer base. The two list names lead to the same setter.
template <class T> void RegisterRendererFields(ComponentType<T>& type) {
  for (const char* name : {"materials", "sharedMaterials"})
    type.template Setter<std::vector<std::shared_ptr<Material>>>(
        name, [](T& r, std::vector<std::shared_ptr<Material>> m) { r.SetSharedMaterials(std::move(m)); });
  type.template Setter<std::shared_ptr<Material>>("sharedMaterial",
                                                  [](T& r, std::shared_ptr<Material> m) { r.SetSharedMaterial(std::move(m)); })
      .template Setter<std::string>("primitive",
                                    [](T& r, std::string name) {
                                      if (!ParsePrimitiveType(name, r.primitive))
                                        throw FieldError("unknown primitive \"" + name +
                                                         "\" (box, sphere, capsule, cylinder, plane, quad)");
                                    })
      .Field("size", &T::size);
}

// The flag exists only so that this lambda runs once during static initialisation.
const bool kRegistered = [] {
  ComponentType<MeshRenderer> mesh("MeshRenderer");
  RegisterRendererFields(mesh);
  ComponentType<SkinnedMeshRenderer> skinned("SkinnedMeshRenderer");
  RegisterRendererFields(skinned);
  skinned.Field("rig", &SkinnedMeshRenderer::rig);
  return true;
}();

}  // namespace

bool ParsePrimitiveType(std::string_view name, PrimitiveType& out) {
  for (const auto& [text, type] : kPrimitives)
    if (text == name) {
      out = type;
      return true;
    }
  return false;
}

std::string_view PrimitiveTypeName(PrimitiveType type) {
  for (const auto& [text, t] : kPrimitives)
    if (t == type) return text;
  // Reached only for a value that is not in the table.
  return "box";
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials_.empty() ? nullptr : sharedMaterials_.front();
}

// An empty list gains its first slot here; otherwise the other slots stay as they are.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (sharedMaterials_.empty())
    sharedMaterials_.push_back(std::move(material));
  else
    sharedMaterials_.front() = std::move(material);
}

std::shared_ptr<Material> Renderer::material() {
  const std::shared_ptr<Material> current = sharedMaterial();
  if (!current) return nullptr;
  // Slot 0 still holds our copy, so earlier changes to it are kept. If another material was put
  // there since, the test fails and a new copy is made from that one.
  if (current == ownCopy_) return ownCopy_;
  // Copies the colours, keywords and revision, but the texture pointers still lead to the same
  // textures.
  ownCopy_ = std::make_shared<Material>(*current);
  sharedMaterials_.front() = ownCopy_;
  return ownCopy_;
}

}  // namespace platform
