#include "player/NocturneObject.h"

#include "flow/LoadingManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Renderer.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kNocturneObjectType = platform::ComponentType<NocturneObject>("NocturneObject");

// Leaving a level must not leave the shared night materials glowing in the next one.
const bool kSwitchOffOnLeavingLevel = [] {
  LoadingManager::SetNightVisionSwitchOff(&NocturneObject::DesactivateAll);
  return true;
}();

template <class R>
void AppendSharedMaterials(const platform::GameObject& object, std::vector<std::weak_ptr<platform::Material>>& out) {
  for (const R* renderer : object.GetComponentsInChildren<R>())
    for (const auto& material : renderer->sharedMaterials()) out.emplace_back(material);
}

}  // namespace

void NocturneObject::Awake() { CollectMaterials(); }

void NocturneObject::CollectMaterials() {
  _materials.clear();
  AppendSharedMaterials<platform::MeshRenderer>(gameObject(), _materials);
  AppendSharedMaterials<platform::SkinnedMeshRenderer>(gameObject(), _materials);
}

void NocturneObject::Activate() {}

void NocturneObject::Desactivate() {
  for (const auto& weak : _materials) {
    if (const std::shared_ptr<platform::Material> material = weak.lock()) {
      material->SetColor(platform::Material::kEmissionColor, platform::Color{0.f, 0.f, 0.f, 1.f});
      material->DisableKeyword(kEmissionKeyword);
    }
  }
}

void NocturneObject::DesactivateAll(platform::Scene& scene) {
  for (NocturneObject* night : scene.FindObjectsOfType<NocturneObject>(true)) night->Desactivate();
}

}  // namespace game
