#pragma once
// An object whose look belongs to the night scene of a MOUNTAIN_COUCH level. It keeps the
// shared materials of its renderers; switching night vision off turns their emission off,
// and as the materials are shared, so for every object drawn with them; switching it on
// again gives back what was taken. Leaving a level for the loading screen switches every
// night object of the level off (installed for the loading scene from NocturneObject.cpp).
#include <memory>
#include <vector>

#include "game/PlayerCollaborators.h"
#include "platform/core/Component.h"
#include "platform/graphics/Material.h"

namespace platform {
class Scene;
}

namespace game {

class NocturneObject : public platform::Component, public INocturneObject {
 public:
  static constexpr const char* kEmissionKeyword = "_EMISSION";

  // Night vision on: each material gets back the emission that switching off took.
  void Activate() override;
  // Night vision off: black, opaque emission and the emission keyword off on every
  // collected material that still exists.
  void Desactivate() override;

  // Desactivate on every night object of `scene`, inactive ones included.
  static void DesactivateAll(platform::Scene& scene);

  // The collected materials, in collection order; an expired one was unloaded.
  const std::vector<std::weak_ptr<platform::Material>>& materials() const { return _materials; }

 protected:
  void Awake() override;

 private:
  // Mesh renderers first, then skinned ones, on this object and its active children,
  // each renderer's slots in order; a material used twice is listed twice.
  void CollectMaterials();

  std::vector<std::weak_ptr<platform::Material>> _materials;
};

}  // namespace game
