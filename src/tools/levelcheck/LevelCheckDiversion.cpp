// Barrel distractions as a level author can break them: a drum that is a step's target but
// whose blast reaches nobody it could divert (the guards it should draw off stay put), and
// a diverted soldier or dog that the blast cannot find (no collider of its own) or that has
// nowhere to run (no path).
#include <algorithm>
#include <sstream>

#include "combat/ActionDiversion.h"
#include "combat/BarrelController.h"
#include "combat/MovementController.h"
#include "mission/ActionCompleter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PrimitiveColliders.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

std::string Where(const platform::GameObject& object) { return "object '" + ObjectPath(object) + "'"; }

std::string Metres(float value) {
  std::ostringstream text;
  text << value << " m";
  return text.str();
}

// How far a body's collider reaches out from its object's position, sideways.
float Reach(const platform::GameObject& body) {
  if (const auto* capsule = body.GetComponent<platform::CapsuleCollider>()) return capsule->radius();
  if (const auto* sphere = body.GetComponent<platform::SphereCollider>()) return sphere->radius();
  if (const auto* box = body.GetComponent<platform::BoxCollider>()) return std::max(box->size().x, box->size().z) * 0.5f;
  return 0.f;
}

bool HasPath(const platform::GameObject& body) {
  const auto* mover = body.GetComponentInChildren<MovementController>(true);
  return mover && mover->pathsParent && !mover->pathsParent->children().empty();
}

}  // namespace

void CheckDiversions(const platform::Scene& scene, const std::string& label, Problems& problems) {
  const auto diverted = scene.FindObjectsOfType<ActionDiversion>(true);
  for (const ActionDiversion* diversion : diverted) {
    const platform::GameObject& body = diversion->gameObject();
    if (!body.GetComponent<platform::Collider>())
      problems.push_back(label + ": " + Where(body) +
                         ": its ActionDiversion has no collider on its own object, so no blast finds it");
    else if (!HasPath(body))
      problems.push_back(label + ": " + Where(body) + ": its ActionDiversion has no path to run along");
  }
  for (const BarrelController* barrel : scene.FindObjectsOfType<BarrelController>(true)) {
    // A drum with no blast (a shot-down drone) or that no step waits for diverts by choice.
    if (barrel->radius <= 0.f || !barrel->GetComponent<ActionCompleter>()) continue;
    const platform::Vector3 at = barrel->transform().position();
    const bool reaches = std::any_of(diverted.begin(), diverted.end(), [&](const ActionDiversion* diversion) {
      const platform::GameObject& body = diversion->gameObject();
      return platform::Distance(at, body.transform().position()) <= barrel->radius + Reach(body);
    });
    if (!reaches)
      problems.push_back(label + ": " + Where(barrel->gameObject()) + ": its blast (radius " + Metres(barrel->radius) +
                         ") reaches no soldier or dog with an ActionDiversion: it diverts nobody");
  }
}

}  // namespace game::levelcheck
