/*
 * Builds the small level the mission tests play in, drives it frame by frame and collects the
 * captions it shows. SetUp makes the manager, the radio and the player; a test then adds steps,
 * targets and the ally, and calls Wake, which awakens the waiting components together and runs a
 * first frame. Only after that do the helpers that walk the ally or place the player make sense,
 * and those using the ally need AddAlly to have set its pointers. The ally walks along x = 0 in
 * the direction of z, with the player's side at x = 10.
 */
#include "MissionFixture.h"

#include "flow/VoiceTextController.h"
#include "game/BodyReferences.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/ui/WorldLabel.h"

namespace missiontest {
namespace {

// The ally's animation parameters; the clips are short so that nothing waits on them.
std::shared_ptr<platform::AnimatorController> AllyAnimations() {
  // The parameter names are a contract: the tests read "Animation", "Velocity" and the triggers by
  // these exact strings, so renaming one here breaks them.
  return platform::AnimatorController::FromJson(
      nlohmann::json::parse(R"({
        "parameters": [{"name": "Animation", "type": "int"}, {"name": "Velocity", "type": "float"},
                       {"name": "TakeRifleInBack", "type": "trigger"}, {"name": "PutRifleInBack", "type": "trigger"},
                       {"name": "Die", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}],
        "clips": [{"name": "TakeRifle", "trigger": "TakeRifleInBack", "length": 0.5},
                  {"name": "PutRifle", "trigger": "PutRifleInBack", "length": 0.5},
                  {"name": "Die", "trigger": "Die", "length": 0.5, "stay": true}]})"),
      "Ally");
}

// The parent is set first, without keeping the world position, so the offset that follows counts
// from the parent wherever it stands.
platform::GameObject& Child(platform::GameObject& parent, const std::string& name, const platform::Vector3& local) {
  platform::GameObject& child = parent.scene().CreateObject(name);
  child.transform().SetParent(&parent.transform(), false);
  child.transform().SetLocalPosition(local);
  return child;
}

}  // namespace

void MissionTest::SetUp() {
  FlowTest::SetUp();
  // The asset root comes before the reload, and both come before the layer names are looked up
  // further down.
  platform::Resources::SetRoot(SNIPER_ASSETS_DIR);
  platform::ProjectSettings::Reload();
  ::testing::internal::CaptureStderr();  // the manager names the screens this scene lacks
  gameManager = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  ::testing::internal::GetCapturedStderr();
  radio = &scene().CreateObject("Radio").AddComponent<game::VoiceTextManager>();
  // The player starts 10 m beside the ally's line and 20 m behind its start, clear of the steps'
  // trigger boxes and firing spots until PutPlayerInSpot moves him.
  platform::GameObject& body = Create("Player", {10, 0, -20});
  body.SetTag("Player");
  body.SetLayer(platform::LayerMask::NameToLayer("Character"));
  Add<platform::CapsuleCollider>(body);
  Add<game::WeaponFiring>(body);
  player = &Add<game::PlayerController>(body);
}

void MissionTest::TearDown() {
  // The game state is static and outlives the scene, so it is put back here; otherwise the next
  // test would begin in this one's won or lost level.
  game::DataState::GameState = game::GameState::MAIN_MENU;
  FlowTest::TearDown();
}

platform::GameObject& MissionTest::Create(const std::string& name, const platform::Vector3& at) {
  platform::GameObject& object = scene().CreateObject(name);
  object.transform().SetPosition(at);
  return object;
}

platform::GameObject& MissionTest::StepObject(int index, float z) {
  platform::GameObject& object = Create("Step" + std::to_string(index), {0, 0, z});
  Add<platform::BoxCollider>(object, [](platform::BoxCollider& box) {
    box.isTrigger = true;
    // The box is 1 m deep around the step's z. For a step at 10 it begins at 9.5, and the ally's
    // capsule of radius 0.4 touches it when he is at about 9.1.
    box.SetSize({4, 4, 1});
  });
  return object;
}

void MissionTest::AddSpot(platform::GameObject& step) {
  // The spot spans x 8.5 to 11.5 and the step's own box x -2 to 2, so the ally on his line never
  // walks into the player's spot.
  platform::GameObject& spot = Child(step, "PlayerSpot", {10, 0, 0});
  Add<platform::BoxCollider>(spot, [](platform::BoxCollider& box) {
    box.isTrigger = true;
    box.SetSize({3, 4, 3});
  });
  Add<game::PlayerSpot>(spot);
}

game::ActionCompleter& MissionTest::AddTarget(int actionIndex, const platform::Vector3& at, bool isGoodTarget) {
  // Targets of the same step get the same name, so tell them apart by the returned reference, not
  // by a search.
  platform::GameObject& target = Create("Target" + std::to_string(actionIndex), at);
  return Add<game::ActionCompleter>(target, [&](game::ActionCompleter& c) {
    c.actionIndex = actionIndex;
    c.isGoodTarget = isGoodTarget;
  });
}

game::AllyController& MissionTest::AddAlly() {
  platform::GameObject& path = Create("AllyPath");
  Child(path, "End", {0, 0, kPathEnd});
  platform::GameObject& body = Create("Ally");
  body.SetTag("Ally");
  body.SetLayer(platform::LayerMask::NameToLayer("Character"));
  Add<platform::CapsuleCollider>(body, [](platform::CapsuleCollider& capsule) { capsule.SetRadius(0.4f); });
  platform::GameObject& model = Child(body, "Model", {0, 0, 0});
  Add<platform::Animator>(model, [](platform::Animator& animator) { animator.SetController(AllyAnimations()); });
  Add<game::HeadReference>(Child(body, "Head", {0, 1.7f, 0}));
  Add<game::BustReference>(Child(body, "Bust", {0, 1.3f, 0}));
  platform::GameObject& muzzle = Child(body, "Muzzle", {0, 1.4f, 0.6f});
  // The tag is an object of its own, not a child of the body, so it does not move with him by
  // itself and depends on the controller to place it.
  platform::GameObject& tag = Create("Pseudo");
  auto& label = Add<platform::WorldLabel>(tag);
  ally = &Add<game::AllyController>(body, [&](game::AllyController& a) {
    a.bulletPosition = platform::TransformRef(&muzzle);
    a.pseudo = &label;
  });
  allyWalk = &Add<game::AllyMovementController>(body, [&](game::AllyMovementController& walk) {
    walk.speed = kAllySpeed;
    walk.speedRotation = 10.f;
    // This points to the parent, whose child "End" is the single point he walks to.
    walk.pathsParent = platform::TransformRef(&path);
    walk.notAdjustWithTerrain = true;
  });
  return *ally;
}

void MissionTest::Wake() {
  for (auto& [object, component] : pending_) object->Awaken(*component);
  // Clearing the list means a component is awakened once: a later Wake handles just what was added
  // since.
  pending_.clear();
  engine.Run(1);
}

bool MissionTest::RunUntil(const std::function<bool()>& done, float seconds) {
  // The condition is tested before each frame and once more after the last. One second gives at
  // most 60 frames, and none at all when it already holds.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
    if (done()) return true;
    engine.Run(1);
  }
  return done();
}

void MissionTest::WalkAllyTo(const game::ActionStep& step) {
  game::DataState::GameState = game::GameState::IN_GAME;
  // The walk is started directly rather than through OnStartGame, and left alone if he is already
  // moving.
  if (!allyWalk->IsMoving()) allyWalk->StartMove();
  ASSERT_TRUE(RunUntil([&] { return ally->GetCurrentActionStep() == &step; })) << "the ally never reached step "
                                                                                << step.index;
}

void MissionTest::PutPlayerInSpot(const game::ActionStep& step) {
  // The step must have been made with a spot, since it is used here without a check.
  player->transform().SetPosition(step.GetPlayerSpot()->transform().position());
  // These frames give the trigger time to notice the player, so that his state has changed when
  // the caller looks.
  engine.Run(2);
}

std::vector<std::string> MissionTest::NewCaptions() {
  std::vector<std::string> texts;
  for (game::VoiceTextController* caption : scene().FindObjectsOfType<game::VoiceTextController>(true)) {
    bool seen = false;
    // The seen list lasts for the whole test, so each caption is returned once, by the first call
    // after it appears, even if its text changes later.
    for (const auto& old : seenCaptions_) seen = seen || old.get() == caption;
    if (seen) continue;
    seenCaptions_.emplace_back(caption);
    texts.push_back(caption->contentText ? caption->contentText->text : "");
  }
  return texts;
}

int MissionTest::Animation() const {
  const platform::Animator* animator = ally->GetAnimator();
  // -1 stands for a missing animator, so a test can tell that apart from a real value of 0.
  return animator ? animator->GetInteger("Animation") : -1;
}

}  // namespace missiontest
