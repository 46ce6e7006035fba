/*
 * Turns the emission of shared materials off and later restores it. Awake collects the materials,
 * Desactivate records each one's colour and keyword before blackening it, and Activate writes the
 * record back and removes it. The records live in one list common to all night objects, so an
 * object can restore a material that another one switched off.
 */
#include "player/NocturneObject.h"

#include <algorithm>

#include "flow/LevelExit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/graphics/Renderer.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kNocturneObjectType = platform::ComponentType<NocturneObject>("NocturneObject");

// Leaving a level must not leave the shared night materials glowing in the next one.
const bool kSwitchOffOnLeavingLevel = [] {
  // Runs during static initialisation; the constant exists so that this call has an initialiser to
  // run in.
  SetNightVisionSwitchOff(&NocturneObject::DesactivateAll);
  return true;
}();

// The emission that switching night vision off took from a material, until switching it
// on gives it back. Kept once per material, however many night objects share it.
struct TakenEmission {
  // Weak, so that a record does not keep an unloaded material alive.
  std::weak_ptr<platform::Material> material;
  platform::Color color;
  bool keyword = false;
};

std::vector<TakenEmission>& Taken() {
  static std::vector<TakenEmission> taken;
  return taken;
}

std::vector<TakenEmission>::iterator FindTaken(const platform::Material& material) {
  auto& taken = Taken();
  // Clears out records of unloaded materials before searching. This can move the remaining
  // entries, so an iterator from an earlier call must not be used after this one.
  std::erase_if(taken, [](const TakenEmission& t) { return t.material.expired(); });
  return std::find_if(taken.begin(), taken.end(),
                      [&](const TakenEmission& t) { return t.material.lock().get() == &material; });
}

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

void NocturneObject::Activate() {
  for (const auto& weak : _materials) {
    const std::shared_ptr<platform::Material> material = weak.lock();
    if (!material) continue;
    const auto taken = FindTaken(*material);
    // No record means there is nothing to give back: the material was not switched off, or another
    // slot or object has already restored it.
    if (taken == Taken().end()) continue;
    material->SetColor(platform::Material::kEmissionColor, taken->color);
    // A material whose keyword was off before stays without it.
    if (taken->keyword) material->EnableKeyword(kEmissionKeyword);
    Taken().erase(taken);
  }
}

void NocturneObject::Desactivate() {
  for (const auto& weak : _materials) {
    if (const std::shared_ptr<platform::Material> material = weak.lock()) {
      // Recorded on the first switch-off alone. If two objects share a material, the second finds
      // it already black, and recording that would lose the real colour.
      if (FindTaken(*material) == Taken().end())
        Taken().push_back({material, material->emissionColor(), material->IsKeywordEnabled(kEmissionKeyword)});
      material->SetColor(platform::Material::kEmissionColor, platform::Color{0.f, 0.f, 0.f, 1.f});
      material->DisableKeyword(kEmissionKeyword);
    }
  }
}

void NocturneObject::DesactivateAll(platform::Scene& scene) {
  for (NocturneObject* night : scene.FindObjectsOfType<NocturneObject>(true)) night->Desactivate();
}

}  // namespace game
