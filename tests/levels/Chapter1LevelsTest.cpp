// The green hills as they ship: each level's scene keeps what its radio script promises
// (the steps it speaks of, the target on the left or right of the other, the second
// target the ally drops, the lookout on a watchtower, the drone, the group that hears a
// mate fall), the night overlook is set for a player who never walks, and the chapter's
// templates come wired for their part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/DroneController.h"
#include "combat/EnemyController.h"
#include "combat/MovementController.h"
#include "combat/VehicleController.h"
#include "flow/FlowTestSupport.h"
#include "flow/LevelScripts.h"
#include "mission/ActionCompleter.h"
#include "mission/ActionStep.h"
#include "mission/PlayerSpot.h"
#include "mission/StepKinds.h"
#include "platform/core/Engine.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/Material.h"
#include "platform/physics/Physics.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"
#include "player/NightVisionImageEffect.h"
#include "player/NocturneObject.h"
#include "player/PivotCamera.h"
#include "player/PlayerController.h"

using platform::Vector3;

namespace {

// Voices whose promise the scene must keep.
constexpr int kEnemyOnTheRight = 16, kEnemyOnTheLeft = 17, kDropTheOther = 18, kGroup = 23, kTargetOnTheRight = 33,
              kEnemyToYourLeft = 34, kWatchtower = 37, kDrone = 41;

// The scene number picks the scene file to load, while the other two numbers are what LevelScript
// needs to find the radio lines for it.
struct ChapterLevel {
  int scene;
  int loopLevel;
  int storedLevel;
};
// In the first four rows the three numbers agree. The last one pairs scene 21 with loop level 1
// and stored level 21, so the numbers can't be folded into one.
const ChapterLevel kLevels[] = {{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {21, 1, 21}};

// Owns the engine and the helpers that read its current scene. Load has to come first, as the
// helpers look only at what is loaded at that moment, and loading the next level replaces it.
class Chapter1 : public flowtest::FlowTest {
 protected:
  // Runs one frame after the load, so the checks see a scene that has begun to play and not just
  // one that was read. A failed assertion here leaves this helper only, not the test that called
  // it.
  void Load(int scene) {
    ASSERT_TRUE(platform::SceneManager::LoadScene("Level" + std::to_string(scene)));
    engine.Step(1.f / 60.f);
  }
  platform::Scene& scene() { return engine.scene(); }

  // Collects the voices spoken at each step. The map is ordered, so its last key is the highest
  // step the script speaks of, and the sets drop a voice repeated within a step.
  std::map<int, std::set<int>> VoicesByStep(const ChapterLevel& level) {
    std::map<int, std::set<int>> voices;
    for (const game::ScriptLine& line : game::LevelScript(level.loopLevel, level.storedLevel))
      voices[line.stepIndex].insert(line.voiceIndex);
    return voices;
  }
  // More than one completer may carry the same step index, for example the player's target and the
  // one meant for the ally, so they all come back as a list.
  std::vector<game::ActionCompleter*> CompletersOf(int step) {
    std::vector<game::ActionCompleter*> found;
    for (auto* completer : scene().FindObjectsOfType<game::ActionCompleter>())
      if (completer->actionIndex == step) found.push_back(completer);
    return found;
  }
  // Where the player shoots a step from: its firing spot, or where he lies when it has none.
  Vector3 ShooterAt(const game::ActionStep& step) {
    // ShooterAt's result is the viewpoint for left and right, so it has to be the place the shot
    // is really taken from.
    if (const auto* spot = step.GetPlayerSpot()) return spot->transform().position();
    return scene().FindObjectOfType<game::PlayerController>()->transform().position();
  }
  // Positive when `a` is to the right of `b` as seen from `from`.
  static float RightOf(const Vector3& from, const Vector3& a, const Vector3& b) {
    // The cross product of the two directions on the ground plane, with height ignored. From the
    // origin, with b at (0, 0, 10) and a at (3, 0, 10), it gives 10 * 3 - 0 * 10 = 30, so a is to
    // the right. Swapping a and b flips the sign. Only the sign is meaningful, as the size grows
    // with the distances.
    const Vector3 toA = a - from, toB = b - from;
    return toB.z * toA.x - toB.x * toA.z;
  }
  // What stands under the soldier's feet is the floor of a watchtower.
  static bool OnAWatchtower(const platform::GameObject& soldier) {
    platform::RaycastHit hit;
    const Vector3 feet = soldier.transform().position();
    // The ray starts 0.3 above the feet, so it does not begin in the floor he stands on, and it
    // ends 0.7 below them. The mask limits it to the Default layer.
    if (!platform::Physics::Raycast(feet + Vector3(0.f, 0.3f, 0.f), Vector3(0.f, -1.f, 0.f), hit, 1.f,
                                    platform::LayerMask::GetMask({"Default"})))
      return false;
    const platform::Transform* floor = hit.transform();
    // The collider that was hit must be a direct child of an object named Watchtower, and its
    // surface within 0.1 of the feet. A tower floor further below a floating soldier does not
    // count.
    return floor && floor->parent() && floor->parent()->gameObject().name() == "Watchtower" &&
           std::abs(hit.point.y - feet.y) < 0.1f;
  }

  platform::Engine engine;
};

// Walks each level's script step by step. It first finds the step, the player's target and the
// ally's target in the scene, and then checks the scene against the voices spoken at that step.
// The two traces put the level and the step into a failure message.
TEST_F(Chapter1, EachLevelKeepsWhatItsRadioPromises) {
  for (const ChapterLevel& level : kLevels) {
    SCOPED_TRACE("Level" + std::to_string(level.scene));
    Load(level.scene);
    const auto voices = VoicesByStep(level);
    std::set<int> steps;
    for (const auto* step : scene().FindObjectsOfType<game::ActionStep>()) steps.insert(step->index);
    // The set holds distinct indexes, so two steps sharing an index count once. If the script's
    // last step is 4, the scene has to hold four different indexes, and the loop below then checks
    // that each spoken one is among them.
    ASSERT_EQ(static_cast<size_t>(voices.rbegin()->first), steps.size()) << "one step for each step the script speaks of";
    for (const auto& [index, spoken] : voices) {
      SCOPED_TRACE("step " + std::to_string(index));
      ASSERT_TRUE(steps.count(index));
      const game::ShootAction* step = nullptr;
      // The search is for ShootAction and not for the general ActionStep, so a spoken step of
      // another kind ends the test at the assertion below.
      for (const auto* any : scene().FindObjectsOfType<game::ShootAction>())
        if (any->index == index) step = any;
      ASSERT_NE(nullptr, step);
      ASSERT_TRUE(step->targetAlly) << "the ally has something to shoot";
      const auto completers = CompletersOf(index);
      ASSERT_FALSE(completers.empty());
      const game::ActionCompleter* mine = nullptr;
      // The first completer marked as a good target is taken as the player's. The other completers
      // of the step may belong to the ally's target.
      for (const auto* completer : completers)
        if (completer->isGoodTarget && !mine) mine = completer;
      ASSERT_NE(nullptr, mine) << "the player's target is marked";
      const platform::GameObject& ours = mine->gameObject();
      const platform::GameObject& allys = *step->targetAlly;
      // Here the ally's target has to be a separate object that carries a completer for this same
      // step, so that dropping it counts towards the step.
      if (spoken.count(kDropTheOther)) {
        EXPECT_NE(&ours, &allys) << "a second target for the ally";
        EXPECT_EQ(index, allys.GetComponent<game::ActionCompleter>()->actionIndex);
      }
      const Vector3 from = ShooterAt(*step);
      // Positive means that the player's target is to the right of the ally's, as seen from the
      // shooting place. If both targets were the same object the result would be 0, and neither
      // side's check would pass.
      const float side = RightOf(from, ours.transform().position(), allys.transform().position());
      if (spoken.count(kEnemyOnTheLeft) || spoken.count(kEnemyToYourLeft)) {
        EXPECT_LT(side, 0.f) << "left of the ally's target";
      }
      if (spoken.count(kEnemyOnTheRight) || spoken.count(kTargetOnTheRight)) {
        EXPECT_GT(side, 0.f) << "right of the ally's target";
      }
      if (spoken.count(kWatchtower)) {
        EXPECT_TRUE(OnAWatchtower(ours));
      }
      if (spoken.count(kDrone)) {
        EXPECT_NE(nullptr, ours.GetComponentInChildren<game::DroneController>());
      }
      if (spoken.count(kGroup)) {
        // The radius comes from the player's own target, since it is his fall that the others
        // should notice.
        const float reach = ours.GetComponent<game::EnemyController>()->spottedOthersRadius;
        int near = 0;
        // The target itself is skipped: at distance 0 it would always be counted, and one
        // neighbour would then look like two.
        for (const auto* other : scene().FindObjectsOfType<game::EnemyController>())
          if (&other->gameObject() != &ours &&
              platform::Distance(other->transform().position(), ours.transform().position()) < reach)
            ++near;
        EXPECT_GE(near, 2) << "a kill alerts the rest of the group";
      }
    }
  }
}

// Takes level 5 alone and checks the two halves of its set-up: nothing gives the player a reason
// to walk, and the night effects are ready but not yet on.
TEST_F(Chapter1, TheNightOverlookIsForAPlayerWhoNeverWalks) {
  Load(5);
  const auto* player = scene().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(nullptr, player);
  EXPECT_FALSE(player->GetComponent<game::MovementController>()->pathsParent) << "he lies where he is";
  // One step with a firing spot would be enough to break the level, so each step is checked and
  // the message names the one that has it.
  for (const auto* step : scene().FindObjectsOfType<game::ActionStep>())
    EXPECT_EQ(nullptr, step->GetPlayerSpot()) << "step " << step->index << " would send him walking";
  const auto effects = scene().FindObjectsOfType<game::NightVisionImageEffect>(true);
  ASSERT_GE(effects.size(), 2u) << "the scope and the kill camera see the night";
  // Each effect must be off, yet already hold its material, so that there is something to draw
  // with once it is switched on.
  for (const auto* effect : effects) {
    EXPECT_FALSE(effect->enabled()) << "night vision comes with the scope, not with the scene";
    EXPECT_TRUE(effect->effectMaterial);
  }
  EXPECT_GE(scene().FindObjectsOfType<game::NocturneObject>().size(), 5u) << "lamps and fires glow";
  const auto* night = scene().FindObjectOfType<platform::RenderSettings>();
  ASSERT_NE(nullptr, night);
  // The three channels together stay under 0.3, which is less than 0.1 each on average: a nearly
  // black sky.
  EXPECT_LT(night->backgroundColor.r + night->backgroundColor.g + night->backgroundColor.b, 0.3f);
}

// Instantiates single templates in an otherwise empty engine, so what is checked comes from the
// template and not from a level's own changes to it.
class Chapter1Templates : public flowtest::FlowTest {
 protected:
  platform::GameObject& Make(const char* path, const Vector3& at = Vector3(0.f)) {
    const auto prefab = platform::Resources::Load<platform::Prefab>(path);
    EXPECT_TRUE(prefab) << path;
    platform::GameObject* made = prefab ? platform::Instantiate(*prefab, at, platform::Quaternion(1, 0, 0, 0)) : nullptr;
    EXPECT_NE(nullptr, made) << path;
    return *made;
  }
  platform::Engine engine;
};

TEST_F(Chapter1Templates, TowerCampKitAndNightPiecesPlayTheirPart) {
  // The pieces stand at least 20 m apart, so a ray cast down on one of them does not meet another.
  platform::GameObject& tower = Make("Prefabs/Level/Watchtower", Vector3(20.f, 0.f, 0.f));
  platform::GameObject& tent = Make("Prefabs/Level/CampTent", Vector3(-20.f, 0.f, 0.f));
  platform::GameObject& jeep = Make("Prefabs/Level/Jeep", Vector3(0.f, 0.f, 20.f));
  Make("Prefabs/Level/Fence", Vector3(0.f, 0.f, -20.f));
  platform::GameObject& lantern = Make("Prefabs/Level/Lantern", Vector3(40.f, 0.f, 0.f));
  platform::GameObject& fire = Make("Prefabs/Level/Campfire", Vector3(-40.f, 0.f, 0.f));
  platform::GameObject& night = Make("Prefabs/Level/NightSetup");
  platform::GameObject& cover = Make("Prefabs/Level/CoverStep", Vector3(0.f, 1.5f, 40.f));
  // One frame runs before the rays are cast and the components are read, so that the new pieces
  // have started up.
  engine.Step(1.f / 60.f);

  // The lookout's floor: a body dropped on the tower lands 5.1 m up.
  platform::RaycastHit hit;
  ASSERT_TRUE(platform::Physics::Raycast(Vector3(20.f, 9.f, 0.f), Vector3(0.f, -1.f, 0.f), hit));
  EXPECT_NEAR(5.1f, hit.point.y, 0.01f);
  // The hit may be on a collider nested inside the template, so the test asks for descent from the
  // tower and not for the tower itself.
  EXPECT_TRUE(hit.transform()->IsChildOf(tower.transform()));
  EXPECT_TRUE(platform::Physics::Raycast(Vector3(-20.f, 5.f, 0.f), Vector3(0.f, -1.f, 0.f), hit));
  EXPECT_TRUE(hit.transform()->IsChildOf(tent.transform()));

  // A parked jeep is cover, not a target, until a level marks it killable.
  auto* vehicle = jeep.GetComponent<game::VehicleController>();
  ASSERT_NE(nullptr, vehicle);
  EXPECT_TRUE(jeep.CompareTag("Enemy"));
  // The same call is made twice with the same arguments, and only isKillable changes in between.
  // The refused one has to come first, because the second swaps the intact model for the burned
  // one.
  vehicle->Die(nullptr, true, false);
  EXPECT_TRUE(vehicle->model->gameObject().activeSelf());
  vehicle->isKillable = true;
  vehicle->Die(nullptr, true, false);
  EXPECT_FALSE(vehicle->model->gameObject().activeSelf());
  EXPECT_TRUE(vehicle->modelBurned->gameObject().activeSelf());

  // Lamps and fires glow until night vision goes off.
  for (platform::GameObject* glowing : {&lantern, &fire}) {
    auto* nocturne = glowing->GetComponent<game::NocturneObject>();
    ASSERT_NE(nullptr, nocturne);
    bool glows = false;
    // The materials are held weakly, so each has to be locked before it is read, and one that is
    // gone is passed over. One material with red above 0.2 is enough for the piece to count as
    // glowing.
    for (const auto& weak : nocturne->materials())
      if (const auto material = weak.lock()) glows = glows || material->emissionColor().r > 0.2f;
    EXPECT_TRUE(glows) << glowing->name();
    nocturne->Desactivate();
    // Before, one glowing material was enough; now each one still alive must have lost its red
    // completely.
    for (const auto& weak : nocturne->materials())
      if (const auto material = weak.lock()) {
        EXPECT_EQ(0.f, material->emissionColor().r);
      }
  }

  const auto* settings = night.GetComponent<platform::RenderSettings>();
  ASSERT_NE(nullptr, settings);
  EXPECT_TRUE(settings->fog);
  const auto* moon = night.GetComponentInChildren<platform::Light>();
  ASSERT_NE(nullptr, moon);
  // The light is looked up among the children because the render settings sit on the template's
  // root.
  EXPECT_LT(moon->intensity, 0.6f);

  EXPECT_NE(nullptr, cover.GetComponent<game::ShootAction>());
  EXPECT_EQ(nullptr, cover.GetComponentInChildren<game::PlayerSpot>(true)) << "no firing spot to walk to";
}

}  // namespace
