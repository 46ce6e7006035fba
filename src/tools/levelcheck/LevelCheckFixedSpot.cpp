// A fixed-position level: the player has no path and shoots every step from where he
// lies, turned towards the pivot that runs ahead of the ally. Each target of a step that
// has no firing spot must be within his aim, and in sight, when the ally stands at it.
#include <sstream>

#include "game/BodyReferences.h"
#include "mission/ActionCompleter.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "mission/PlayerSpot.h"
#include "platform/camera/BezierPath.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Terrain.h"
#include "player/PivotCamera.h"
#include "player/PlayerController.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

using platform::Vector3;

// The pivot runs this far ahead of the ally in a fixed-position level (PivotCamera).
constexpr float kAllyLookAhead = 30.f;
// Where the pivot stands while the ally stands at `ally`, or the ally himself without a route.
Vector3 PivotAheadOf(const platform::Scene& scene, const Vector3& ally) {
  const auto* pivot = scene.FindObjectOfType<PivotCamera>();
  const auto* route = scene.FindObjectOfType<platform::BezierPath>();
  if (!pivot || !route) return ally;
  Vector3 point = ally - route->ClosestPointOnPath(ally) + route->ClosestPointOnPath(ally + Vector3(0.f, 0.f, kAllyLookAhead));
  const platform::Terrain* terrain = pivot->notAdjustWithTerrain ? nullptr : scene.FindObjectOfType<platform::Terrain>();
  if (terrain) point.y = terrain->SampleHeight(point) + terrain->transform().position().y + 1.f;
  return point;
}

std::string Degrees(float value) {
  std::ostringstream text;
  text << static_cast<int>(value < 0.f ? value - 0.5f : value + 0.5f) << "\xC2\xB0";
  return text.str();
}

}  // namespace

void CheckFixedSpot(const platform::Scene& scene, const std::string& label, Problems& problems) {
  const PlayerController* player = scene.FindObjectOfType<PlayerController>();
  const AllyController* ally = scene.FindObjectOfType<AllyController>();
  if (!player || !ally || Walk(scene, player->gameObject()).size() > 1) return;
  const Vector3 standing = player->transform().position();
  const Vector3 eye = EyeOf(player->gameObject());
  const auto allyWalk = Walk(scene, ally->gameObject());
  const auto completers = scene.FindObjectsOfType<ActionCompleter>();
  for (const ActionStep* step : scene.FindObjectsOfType<ActionStep>()) {
    Entry entry;
    if (step->GetComponentInChildren<PlayerSpot>(true) ||
        !FirstEntry(allyWalk, step->gameObject(), BodyRadius(ally->gameObject()), entry))
      continue;
    const Vector3 facing = PivotAheadOf(scene, entry.point);
    const std::string where = "step " + std::to_string(step->index) + " ('" + ObjectPath(step->gameObject()) + "')";
    for (const ActionCompleter* completer : completers) {
      if (completer->actionIndex != step->index) continue;
      const Vector3 target = AimPointOf(completer->gameObject());
      const Aim aim = AimFrom(standing, facing, eye, target);
      const std::string what = "target '" + ObjectPath(completer->gameObject()) + "'";
      Vector3 ground;
      if (!aim.reachable) {
        problems.push_back(label + ": " + where + ": " + what + " is out of the aim of the player at his fixed spot (" +
                           Degrees(aim.yaw) + " to the side, " + Degrees(aim.pitch) +
                           " down of the way to the ally's pivot; the aim turns 45\xC2\xB0 each way, 15\xC2\xB0 up and 35\xC2\xB0 down)");
      } else if (GroundHides(scene, aim.eye, target, ground)) {
        problems.push_back(label + ": " + where + ": " + what + " is hidden from the player's fixed spot by the ground " +
                           std::to_string(static_cast<int>(platform::Distance(aim.eye, ground))) + " m away");
      }
    }
  }
}

}  // namespace game::levelcheck
