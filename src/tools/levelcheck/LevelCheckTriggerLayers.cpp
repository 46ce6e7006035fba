// Triggers that only the player or the ally set off (step gates, firing spots, a soldier's
// knife reach) belong on the character-trigger layer, which meets nothing else: on another
// layer Bullet contact-tests them against every body near them each physics step, the
// soldiers' own animated bones included, for events the game then throws away.
#include <string>
#include <vector>

#include "combat/KnifeArea.h"
#include "game/Tags.h"
#include "mission/ActionStep.h"
#include "mission/PlayerSpot.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ProjectSettings.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

template <typename T>
void CheckLayerOf(const platform::Scene& scene, const char* what, const std::string& label, Problems& problems) {
  const int wanted = platform::LayerMask::NameToLayer(layers::kCharacterTrigger);
  for (const T* component : scene.FindObjectsOfType<T>(true)) {
    const platform::GameObject& object = component->gameObject();
    if (object.layer() == wanted) continue;
    problems.push_back(label + ": object '" + ObjectPath(object) + "': " + what + " is on layer '" +
                       platform::LayerMask::LayerToName(object.layer()) + "'; it acts only on the player and the ally, so it belongs on '" +
                       std::string(layers::kCharacterTrigger) + "'");
  }
}

}  // namespace

void CheckTriggerLayers(const platform::Scene& scene, const std::string& label, Problems& problems) {
  CheckLayerOf<ActionStep>(scene, "the step's gate", label, problems);
  CheckLayerOf<PlayerSpot>(scene, "the firing spot", label, problems);
  CheckLayerOf<KnifeArea>(scene, "the knife reach", label, problems);
}

}  // namespace game::levelcheck
