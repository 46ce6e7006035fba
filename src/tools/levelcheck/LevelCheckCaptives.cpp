// Hostages and searchlights as a level author can break them: a hostage that no soldier
// holds (he stands there, and nothing frees or threatens him), a holder with no hostage,
// a searchlight whose catch has no gun to fire, and a searchlight step whose angle the
// light never sweeps through (the step would wait for ever).
#include <algorithm>
#include <cmath>
#include <sstream>

#include "combat/EnemyShootController.h"
#include "combat/HostageController.h"
#include "combat/Ragdoll.h"
#include "combat/SpotLightController.h"
#include "combat/TakeHostage.h"
#include "mission/ActionCompleter.h"
#include "mission/StepKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

// The searchlight's own matching tolerance, degrees either side.
constexpr float kAngleTolerance = 1.f;

std::string Degrees(float value) {
  std::ostringstream text;
  text << static_cast<int>(std::lround(value)) << "\xC2\xB0";
  return text.str();
}

std::string Where(const platform::GameObject& object) { return "object '" + ObjectPath(object) + "'"; }

void CheckHolders(const platform::Scene& scene, const std::string& label, Problems& problems) {
  std::vector<const HostageController*> held;
  for (const TakeHostage* holder : scene.FindObjectsOfType<TakeHostage>(true)) {
    if (const HostageController* hostage = holder->hostageController.get())
      held.push_back(hostage);
    else
      problems.push_back(label + ": " + Where(holder->gameObject()) + ": TakeHostage holds no hostage (hostageController is not set)");
  }
  for (const HostageController* hostage : scene.FindObjectsOfType<HostageController>(true)) {
    if (std::find(held.begin(), held.end(), hostage) == held.end())
      problems.push_back(label + ": " + Where(hostage->gameObject()) +
                         ": no soldier holds this hostage (no TakeHostage names him): nothing frees him or threatens him");
    if (!hostage->GetComponentInChildren<Ragdoll>(true))
      problems.push_back(label + ": " + Where(hostage->gameObject()) + ": the hostage has no Ragdoll to fall when he dies");
  }
}

// Whether the sweep from `start` turning by `turn` degrees comes within the tolerance of
// `wanted`, all read as the searchlight reads angles (above 180 counts as negative).
bool SweepsThrough(float start, float turn, float wanted) {
  const float from = SpotLightController::GetRotation(std::fmod(start + 360.f, 360.f));
  const float low = std::min(from, from + turn) - kAngleTolerance;
  const float high = std::max(from, from + turn) + kAngleTolerance;
  for (int turns = -2; turns <= 2; ++turns) {
    const float w = wanted + 360.f * static_cast<float>(turns);
    if (w >= low && w <= high) return true;
  }
  return false;
}

void CheckSearchlights(const platform::Scene& scene, const std::string& label, Problems& problems) {
  for (const SpotLightController* light : scene.FindObjectsOfType<SpotLightController>(true)) {
    const platform::GameObject& object = light->gameObject();
    if (!light->GetComponentInParent<EnemyShootController>(true))
      problems.push_back(label + ": " + Where(object) +
                         ": no soldier's gun (EnemyShootController) above the searchlight: a catch fires nothing");
    const platform::Transform* pivot = object.transform().parent();
    if (!pivot) {
      problems.push_back(label + ": " + Where(object) + ": the searchlight has no parent to turn, so it never sweeps");
      continue;
    }
    const ActionCompleter* completer = light->GetComponentInParent<ActionCompleter>(true);
    if (!completer) continue;
    for (const MoveSpotLightAction* step : scene.FindObjectsOfType<MoveSpotLightAction>(true)) {
      if (step->index != completer->actionIndex) continue;
      const float start = pivot->localEulerAngles().z;
      const float turn = light->targetRotation.z;
      if (SweepsThrough(start, turn, step->targetRotation.z)) continue;
      const float from = SpotLightController::GetRotation(std::fmod(start + 360.f, 360.f));
      problems.push_back(label + ": step " + std::to_string(step->index) + " ('" + ObjectPath(step->gameObject()) +
                         "'): the searchlight '" + ObjectPath(object) + "' sweeps from " + Degrees(from) + " to " +
                         Degrees(from + turn) + " and never points at the step's " +
                         Degrees(step->targetRotation.z) + ": the step never completes");
    }
  }
}

}  // namespace

void CheckCaptives(const platform::Scene& scene, const std::string& label, Problems& problems) {
  CheckHolders(scene, label, problems);
  CheckSearchlights(scene, label, problems);
}

}  // namespace game::levelcheck
