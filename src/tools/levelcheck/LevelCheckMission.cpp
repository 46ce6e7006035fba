// The mission of a level as the ally and the player will live it: numbered steps with
// their completers, the ally walking into each step in turn, the player crossing each
// firing spot, and every target of a step within the aim from that spot.
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "game/BodyReferences.h"
#include "mission/ActionCompleter.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "mission/PlayerSpot.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PrimitiveColliders.h"
#include "player/PlayerController.h"
#include "tools/levelcheck/LevelCheckParts.h"

namespace game::levelcheck {
namespace {

using platform::Vector3;

// Where the player's eyes are when his template has no main camera.
const Vector3 kDefaultEye(0.f, 1.6f, 0.f);


// Rounds to the nearest whole degree, halves away from zero: 44.6 gives 45° and -12.5 gives -13°.
// A yaw of 45.3 also prints as 45°, so a message can show the limit itself for an angle that lies
// just past it. The two escaped bytes are the degree sign in UTF-8.
std::string Degrees(float value) {
  std::ostringstream text;
  text << static_cast<int>(std::lround(value)) << "\xC2\xB0";
  return text.str();
}

// Good for one Run() per object: the maps are filled but never cleared, so a second run would
// report each step as a duplicate of itself. It keeps references to the scene, the label and the
// problem list, which must outlive it.
class MissionCheck {
 public:
  MissionCheck(const platform::Scene& scene, const std::string& label, Problems& problems)
      : scene_(scene), label_(label), problems_(problems) {}

  // GatherSteps must come first, because every other check reads the two maps it fills. The rest
  // only read them, so their order decides nothing but the order of the messages.
  void Run() {
    GatherSteps();
    CheckCompleters();
    CheckNumbering();
    CheckAllyWalk();
    CheckPlayerWalk();
  }

 private:
  void Say(const std::string& where, const std::string& what) { problems_.push_back(label_ + ": " + where + ": " + what); }
  static std::string StepName(const ActionStep& step) {
    return "step " + std::to_string(step.index) + " ('" + ObjectPath(step.gameObject()) + "')";
  }

  // The first step found with a number keeps it. A later one with the same number is reported here
  // and left out of all the checks that follow, so its gate and firing spot stay unchecked until
  // the clash is gone.
  void GatherSteps() {
    for (ActionStep* step : scene_.FindObjectsOfType<ActionStep>()) {
      if (steps_.count(step->index)) {
        Say(StepName(*step), "step " + std::to_string(step->index) + " is also '" +
                                 ObjectPath(steps_[step->index]->gameObject()) + "'; the ally knows only one of them");
        continue;
      }
      steps_[step->index] = step;
    }
    // Several completers may share one step, so they are collected in a list. A number without a
    // step is kept too, for CheckCompleters to report.
    for (ActionCompleter* completer : scene_.FindObjectsOfType<ActionCompleter>())
      completers_[completer->actionIndex].push_back(completer);
  }

  // Compares the two maps in both directions: completers whose number has no step, then steps
  // whose number no completer carries.
  void CheckCompleters() {
    for (const auto& [index, completers] : completers_)
      if (!steps_.count(index))
        for (const ActionCompleter* completer : completers)
          Say("object '" + ObjectPath(completer->gameObject()) + "'",
              "its ActionCompleter's actionIndex " + std::to_string(index) + " names no step");
    for (const auto& [index, step] : steps_)
      if (!completers_.count(index))
        Say(StepName(*step), "no completer belongs to it: it completes as the level starts and the ally walks past it");
  }

  // The lowest number is exempt, so a mission may start at any index. That test comes first, which
  // also keeps index - 1 from overflowing and std::prev from stepping before the map. With steps
  // 0, 1, 3 and 4 only step 3 is reported, with the win at step 1; step 4 has its predecessor.
  void CheckNumbering() {
    for (const auto& [index, step] : steps_)
      if (index != steps_.begin()->first && !steps_.count(index - 1))
        Say(StepName(*step), "no step " + std::to_string(index - 1) + " comes before it: the level is won at step " +
                                 std::to_string(std::prev(steps_.find(index))->first) + " and this step is never played");
  }

  void CheckAllyWalk() {
    const AllyController* ally = scene_.FindObjectOfType<AllyController>();
    if (!ally) {
      if (!steps_.empty()) Say("the scene", "no ally leads the mission");
      return;
    }
    const auto walk = Walk(scene_, ally->gameObject());
    // The ally must enter every step's own object, so this never gives null and no step is
    // skipped.
    CheckOrder(walk, BodyRadius(ally->gameObject()), "the ally's path", [](const ActionStep& step) {
      return &step.gameObject();
    });
  }

  // A missing player is a problem only when some step has a firing spot; otherwise there is
  // nothing here to ask of him.
  void CheckPlayerWalk() {
    const PlayerController* player = scene_.FindObjectOfType<PlayerController>();
    bool anySpot = false;
    for (const auto& [index, step] : steps_) anySpot = anySpot || SpotOf(*step);
    if (!player) {
      if (anySpot) Say("the scene", "no player to stand at the firing spots");
      return;
    }
    const auto walk = Walk(scene_, player->gameObject());
    const float radius = BodyRadius(player->gameObject());
    CheckOrder(walk, radius, "the player's path", [](const ActionStep& step) -> const platform::GameObject* {
      const PlayerSpot* spot = SpotOf(step);
      return spot ? &spot->gameObject() : nullptr;
    });
    // Finds the entry point again, since CheckOrder keeps it to itself. A spot the walk never
    // enters gives no place to aim from and has been reported above.
    for (const auto& [index, step] : steps_) {
      const PlayerSpot* spot = SpotOf(*step);
      Entry entry;
      if (spot && FirstEntry(walk, spot->gameObject(), radius, entry))
        CheckAim(*step, player->gameObject(), walk, entry);
    }
  }

  static const PlayerSpot* SpotOf(const ActionStep& step) { return step.GetComponentInChildren<PlayerSpot>(true); }

  // Each volume the walk must enter, in step order; `volumeOf` gives none for a step
  // that has nothing there for this walker.
  template <class VolumeOf>
  void CheckOrder(const std::vector<Vector3>& walk, float radius, const std::string& whose, VolumeOf volumeOf) {
    // The last step whose volume was entered; skipped and failed steps leave it alone, so the
    // order is compared across them. Entries at 10, 30, 20 and 25 report only the third: it then
    // becomes the mark, and 25 lies beyond 20.
    const ActionStep* previous = nullptr;
    float previousDistance = -1.f;
    for (const auto& [index, step] : steps_) {
      const platform::GameObject* volume = volumeOf(*step);
      if (!volume) continue;
      const std::string what = volume == &step->gameObject() ? "its trigger" : "its firing spot";
      Entry entry;
      if (!volume->GetComponent<platform::BoxCollider>()) {
        Say(StepName(*step), what + " has no box collider to walk into");
      } else if (!FirstEntry(walk, *volume, radius, entry)) {
        Say(StepName(*step), whose + " never enters " + what);
      } else {
        // Equal distances pass, so overlapping volumes entered at the same point count as in
        // order.
        if (previous && entry.distance < previousDistance)
          Say(StepName(*step), whose + " reaches " + what + " before that of " + StepName(*previous));
        previous = step;
        previousDistance = entry.distance;
      }
    }
  }

  // Puts the player's feet at the point where his walk enters the spot and tries every completer
  // of the step from there.
  void CheckAim(const ActionStep& step, const platform::GameObject& player, const std::vector<Vector3>& walk,
                const Entry& entry) {
    const auto found = completers_.find(step.index);
    if (found == completers_.end()) return;
    const Vector3 walking = WalkDirectionAt(walk, entry.distance);
    // The direction has length one, so the fallback is a point one unit ahead on his way, used
    // when the scene has no pivot.
    const Vector3 facing = PivotFor(scene_, entry.point, entry.point + walking);
    const Vector3 eye = EyeOf(player);
    for (const ActionCompleter* completer : found->second) {
      if (IsDrivenTarget(completer->gameObject())) continue;
      const Vector3 target = AimPointOf(completer->gameObject());
      const Aim aim = AimFrom(entry.point, facing, eye, target);
      // The ground is tested only for a target within the aim, so a target gets one message at
      // most. The line starts at aim.eye, the world position, not at the eye offset above. The
      // distance is cut, not rounded: 37.9 prints as 37 m.
      Vector3 ground;
      if (aim.reachable && GroundHides(scene_, aim.eye, target, ground))
        Say(StepName(step), "target '" + ObjectPath(completer->gameObject()) +
                                "' is hidden from the firing spot by the ground " +
                                std::to_string(static_cast<int>(platform::Distance(aim.eye, ground))) + " m away");
      if (aim.reachable) continue;
      Say(StepName(step), "target '" + ObjectPath(completer->gameObject()) + "' is out of the aim from the firing spot (" +
                              Degrees(aim.yaw) + " to the side, " + Degrees(aim.pitch) +
                              " down; the aim turns 45\xC2\xB0 each way, 15\xC2\xB0 up and 35\xC2\xB0 down)");
    }
  }

  // Finds the leg that holds the given distance. With legs of 10 and 5, distance 12 falls on the
  // second leg and exactly 10 still on the first. Legs of no length are passed over, as they have
  // no direction to normalize. A walk of fewer than two points, or one shorter than the distance,
  // gives the world's forward.
  static Vector3 WalkDirectionAt(const std::vector<Vector3>& walk, float distance) {
    float walked = 0.f;
    for (size_t i = 0; i + 1 < walk.size(); ++i) {
      const float length = platform::Distance(walk[i], walk[i + 1]);
      if (walked + length >= distance && length > 0.f) return platform::Normalized(walk[i + 1] - walk[i]);
      walked += length;
    }
    return platform::Forward();
  }

  const platform::Scene& scene_;
  const std::string& label_;
  Problems& problems_;
  // Sorted by step number, which CheckNumbering and CheckOrder rely on to meet the steps in
  // playing order.
  std::map<int32_t, ActionStep*> steps_;
  std::map<int32_t, std::vector<ActionCompleter*>> completers_;
};

}  // namespace

float BodyRadius(const platform::GameObject& walker) {
  const auto* capsule = walker.GetComponent<platform::CapsuleCollider>();
  return capsule ? capsule->radius() : 0.3f;
}

// Takes the first camera tagged MainCamera and converts its position into the player's own space,
// so the offset holds wherever the walk puts him, not just where the scene placed him.
Vector3 EyeOf(const platform::GameObject& player) {
  for (const platform::Camera* camera : player.GetComponentsInChildren<platform::Camera>(true))
    if (camera->gameObject().tag() == "MainCamera") return player.transform().InverseTransformPoint(camera->transform().position());
  return kDefaultEye;
}

Vector3 AimPointOf(const platform::GameObject& target) {
  if (const auto* bust = target.GetComponentInChildren<BustReference>(true)) return bust->transform().position();
  return target.transform().position();
}


void CheckMission(const platform::Scene& scene, const std::string& label, Problems& problems) {
  MissionCheck(scene, label, problems).Run();
}

}  // namespace game::levelcheck
