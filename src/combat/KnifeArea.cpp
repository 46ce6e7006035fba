/*
 * Builds the trigger sphere in code when the component starts, so the object's setup supplies only
 * the radius and no collider.
 */
#include "combat/KnifeArea.h"

#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kKnifeArea = platform::ComponentType<KnifeArea>("KnifeArea").Field("radius", &KnifeArea::radius);

}  // namespace

void KnifeArea::Start() {
  auto& sphere = gameObject().AddComponent<platform::SphereCollider>();
  sphere.SetRadius(radius);
  sphere.isTrigger = true;
}

}  // namespace game
