// The sniper body shared by player and ally, its animation-event relay and the small
// components that sit on characters: knife area, collision blocker, upgrade values.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "combat/KnifeArea.h"
#include "flow/DataState.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "player/AnimationChildController.h"
#include "player/BlockCharacterCollision.h"
#include "player/CharacteristicsController.h"
#include "player/SniperCharacterController.h"

using namespace player_test;
using game::DataState;
using game::GameState;
using platform::GameObject;
using platform::Vector3;

namespace {

// An ally-like body: the relay tells it apart from the player by its ally interface.
class AllyBody : public game::SniperCharacterController, public game::IAllyController {
 public:
  // Counts level starts, so a test can prove that the end of the take-rifle clip reaches the ally
  // exactly once.
  int starts = 0;
  void OnStartGame() override {
    SniperCharacterController::OnStartGame();
    ++starts;
  }
  void OnStartMove() override {}
  // The qualified call is needed here and in PutRifleInBack: an unqualified one would come
  // straight back to this override and recurse without end.
  void SetVelocity(float velocity) override { SniperCharacterController::SetVelocity(velocity); }
  void PutRifleInBack() override { SniperCharacterController::PutRifleInBack(); }
};

// Pointers into the scene, which owns the objects. The two rifles and the knife stay null when
// Build is called without markers.
struct Body {
  GameObject* root = nullptr;
  game::SniperCharacterController* body = nullptr;
  platform::Animator* animator = nullptr;
  GameObject* model = nullptr;
  GameObject* rifleInHands = nullptr;
  GameObject* rifleOnBack = nullptr;
  GameObject* knife = nullptr;
};

// Every test builds its body through Build and then runs a frame before judging it, because the
// starting pose is not in place until the components have started.
class SniperBody : public PlayerTest {
 protected:
  // A body whose model child carries the animator and the relay; markers optional.
  template <class T = game::SniperCharacterController>
  Body Build(bool withMarkers = true) {
    Body b;
    b.root = &scene().CreateObject("Sniper");
    b.model = &Child(*b.root, "Model");
    b.animator = &b.model->AddComponent<platform::Animator>();
    b.animator->SetController(RifleAndBodyController());
    if (withMarkers) {
      b.rifleInHands = &Child(*b.model, "Rifle");
      b.rifleInHands->AddComponent<game::SniperReference>();
      b.rifleOnBack = &Child(*b.model, "RifleOnBack");
      b.rifleOnBack->AddComponent<game::SniperInBackReference>();
      b.knife = &Child(*b.model, "Knife");
      b.knife->AddComponent<game::KnifeReference>();
    }
    // Kinematic, so that gravity does not pull the body down while the tests run frames.
    b.root->AddComponent<platform::Rigidbody>().SetKinematic(true);
    b.body = &b.root->AddComponent<T>();
    // The relay sits on the model beside the animator, not on the root with the body. Tests that
    // raise an event by hand therefore send its name to the model.
    b.model->AddComponent<game::AnimationChildController>();
    return b;
  }
  GameObject& Child(GameObject& parent, const char* name) {
    GameObject& object = scene().CreateObject(name);
    object.transform().SetParent(&parent.transform(), false);
    return object;
  }
  // The body's parameters, with a take-rifle clip raising both of its events.
  static std::shared_ptr<platform::AnimatorController> RifleAndBodyController() {
    // Parsed once and shared by every body the tests build. The event times set the waits in the
    // tests: the rifle is taken at 0.4 s and put back at 0.5 s, and both clips end at 1.0 s.
    static const auto controller = platform::AnimatorController::FromJson(
        nlohmann::json::parse(R"({
          "parameters": [{"name": "Animation", "type": "int"}, {"name": "Velocity", "type": "float"},
                         {"name": "Die", "type": "trigger"}, {"name": "TakeRifleInBack", "type": "trigger"},
                         {"name": "PutRifleInBack", "type": "trigger"}],
          "defaultState": "Idle",
          "states": [{"name": "Idle"}],
          "clips": [{"name": "TakeRifle", "trigger": "TakeRifleInBack", "length": 1.0,
                     "events": [{"time": 0.4, "name": "OnTakeRifle"}, {"time": 1.0, "name": "OnEndTakeRifle"}]},
                    {"name": "PutRifle", "trigger": "PutRifleInBack", "length": 1.0,
                     "events": [{"time": 0.5, "name": "OnPutRifle"}, {"time": 1.0, "name": "OnEndPutRifle"}]},
                    {"name": "Die", "trigger": "Die", "length": 1.0, "stay": true}]})"),
        "SniperBody");
    return controller;
  }
};

// Build leaves all three marker objects active and does not touch the animator's keep-state flag,
// so the pose and the flag checked here come from the components' own start.
TEST_F(SniperBody, StartsWithTheRifleSlungAndTheKnifeHidden) {
  const Body b = Build();
  engine.Run(1);
  EXPECT_TRUE(b.rifleOnBack->activeSelf());
  EXPECT_FALSE(b.rifleInHands->activeSelf());
  EXPECT_FALSE(b.knife->activeSelf());
  EXPECT_TRUE(b.animator->keepAnimatorStateOnDisable);
  EXPECT_EQ(game::PlayerState::MOVING, b.body->GetPlayerState());

  b.body->ShowKnife();
  EXPECT_TRUE(b.knife->activeSelf());
  b.body->HideKnife();
  EXPECT_FALSE(b.knife->activeSelf());
}

TEST_F(SniperBody, TheAllysTakeRifleAnimationMovesTheRifleToTheHandsAndStartsTheLevel) {
  Body b = Build<AllyBody>();
  engine.Run(1);
  b.body->PlayTakeRifleInBack();
  // No frame has run since the call, so this state cannot come from an animation event.
  EXPECT_EQ(GameState::IS_STARTING, DataState::GameState);

  // Half a second lies between the two events at 0.4 and 1.0, so the rifle has changed place while
  // the level is still waiting to start.
  RunFor(0.5f);  // past OnTakeRifle
  EXPECT_TRUE(b.rifleInHands->activeSelf());
  EXPECT_FALSE(b.rifleOnBack->activeSelf());
  EXPECT_EQ(GameState::IS_STARTING, DataState::GameState);

  // 0.5 + 0.6 = 1.1 s in all, just beyond the clip's end event at 1.0.
  RunFor(0.6f);  // past OnEndTakeRifle
  EXPECT_EQ(GameState::IN_GAME, DataState::GameState);
  EXPECT_EQ(1, static_cast<AllyBody*>(b.body)->starts);

  b.body->PutRifleInBack();
  RunFor(0.6f);  // past OnPutRifle
  EXPECT_TRUE(b.rifleOnBack->activeSelf());
  EXPECT_FALSE(b.rifleInHands->activeSelf());
}

// The plain body does not implement the ally interface. The rifle still moves to its hands, but
// the end event must neither start the level nor change the state.
TEST_F(SniperBody, TheEndOfATakeRifleOnAnyOtherBodyStartsNothing) {
  const Body b = Build();
  engine.Run(1);
  // Set by hand because this test sends the events itself and never plays the clip.
  DataState::GameState = GameState::IS_STARTING;
  b.model->SendMessage("OnTakeRifle");
  b.model->SendMessage("OnEndTakeRifle");
  EXPECT_TRUE(b.rifleInHands->activeSelf());
  EXPECT_EQ(GameState::IS_STARTING, DataState::GameState);
}

TEST_F(SniperBody, ABodyWithoutMarkersSkipsEveryPose) {
  const Body b = Build(/*withMarkers=*/false);
  engine.Run(1);
  b.body->ShowKnife();
  b.body->HideKnife();
  b.body->HideRifleInBack();
  b.body->ShowRifleInBack();
  // These names go through the relay to the body, so its handlers are tried without markers as
  // well as the direct calls above.
  for (const char* event : {"OnTakeRifle", "OnPutRifle", "OnEndPutRifle", "OnReloaded", "OnScoped"})
    b.model->SendMessage(event);
  EXPECT_TRUE(b.model->activeInHierarchy());  // nothing to show or hide, and nothing broke
}

TEST_F(SniperBody, DieFallsWithoutTheKillableDeath) {
  const Body b = Build();
  engine.Run(1);
  platform::Rigidbody* rigidbody = b.root->GetComponent<platform::Rigidbody>();
  ASSERT_TRUE(rigidbody->useGravity());

  // The cast gives the null the type of a bullet, which selects the two-argument form. The
  // three-argument call at the end takes a bare nullptr and is the one that marks the body dead.
  b.body->Die(static_cast<game::BulletController*>(nullptr), true);
  EXPECT_FALSE(rigidbody->useGravity());
  EXPECT_TRUE(b.animator->IsTriggerSet("Die"));
  EXPECT_FALSE(b.body->IsDead());
  // The frame lets the animator consume the first trigger, so the next check speaks for the second
  // call.
  engine.Run(1);
  b.body->Die(static_cast<game::BulletController*>(nullptr), false);  // again: the trigger once more
  EXPECT_TRUE(b.animator->IsTriggerSet("Die"));
  EXPECT_FALSE(rigidbody->useGravity());
  EXPECT_FALSE(b.body->IsDead());

  b.body->Die(nullptr, false, false);  // the killable death still runs in full
  EXPECT_TRUE(b.body->IsDead());
}

TEST_F(SniperBody, CrouchAndVelocityWriteTheirParameters) {
  const Body b = Build<AllyBody>();
  engine.Run(1);
  b.body->Crouch();
  static_cast<AllyBody*>(b.body)->SetVelocity(1.5f);
  EXPECT_EQ(2, b.animator->GetInteger("Animation"));
  EXPECT_FLOAT_EQ(1.5f, b.animator->GetFloat("Velocity"));
}

TEST_F(SniperBody, KnifeAreaAddsATriggerSphereOfItsRadius) {
  // A radius of zero is tried too: it must still produce a sphere rather than be taken as a reason
  // to add none.
  for (const float radius : {0.f, 1.5f}) {
    GameObject& soldier = scene().CreateObject("Soldier");
    AddConfigured<game::KnifeArea>(soldier, [&](game::KnifeArea& area) { area.radius = radius; });
    EXPECT_EQ(nullptr, soldier.GetComponent<platform::SphereCollider>());  // made before the first frame
    engine.Run(1);
    const auto* sphere = soldier.GetComponent<platform::SphereCollider>();
    ASSERT_NE(nullptr, sphere) << radius;
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(radius, sphere->radius());
  }
}

// Runs the same overlap twice. The pass without the component is the control: it proves that
// physics would separate the capsules, without which the blocked pass would prove nothing.
TEST_F(SniperBody, BlockCharacterCollisionKeepsTheTwoCapsulesFromPushingApart) {
  auto capsuleBody = [&](const char* name, float x) -> platform::CapsuleCollider& {
    GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition({x, 0.f, 0.f});
    // With gravity off, the push between the capsules is the only thing that moves them.
    object.AddComponent<platform::Rigidbody>().SetUseGravity(false);
    return object.AddComponent<platform::CapsuleCollider>();
  };
  for (const bool block : {false, true}) {
    // The flag counts as 0 or 1, so the pairs start at x = 0 and 0.2, then at 100 and 100.2. The
    // distance keeps the second pair clear of the first, which is still in the scene.
    platform::CapsuleCollider& character = capsuleBody("Character", 100.f * block);
    platform::CapsuleCollider& blocker = capsuleBody("Blocker", 100.f * block + 0.2f);
    if (block) {
      AddConfigured<game::BlockCharacterCollision>(character.gameObject(), [&](game::BlockCharacterCollision& b) {
        b.characterCollider = &character;
        b.characterBlockerCollider = &blocker;
      });
    }
    RunFor(0.5f);
    const float apart = blocker.transform().position().x - character.transform().position().x;
    if (block)
      EXPECT_NEAR(0.2f, apart, 1e-3f);
    else
      EXPECT_GT(apart, 0.3f);
  }
}

TEST_F(SniperBody, SetValueWritesOnlyTheFieldOfTheItemsType) {
  struct Case {
    game::UpgradeType type;
    // Packed into a vector so that one comparison covers all three fields, including the two that
    // must stay as they were.
    Vector3 expected;  // zoom, ammo, health
  };
  // The fields start at 1, 2 and 3 and the item carries 7, so a 7 in the wrong place shows at
  // once. Type 9 matches none of the three, and nothing may change.
  const Case cases[] = {
      {game::UpgradeType::ZOOM, {7.f, 2.f, 3.f}},
      {game::UpgradeType::AMMO, {1.f, 7.f, 3.f}},
      {game::UpgradeType::HEALTH, {1.f, 2.f, 7.f}},
      {static_cast<game::UpgradeType>(9), {1.f, 2.f, 3.f}},
  };
  for (const Case& c : cases) {
    auto& values = scene().CreateObject("Player").AddComponent<game::CharacteristicsController>();
    values.zoomValue = 1.f;
    values.ammoValue = 2.f;
    values.healthValue = 3.f;
    game::UpgradeItem item(game::UpgradeType::ZOOM);
    // Overwrites the type given to the constructor, so the out-of-range type reaches SetValue by
    // the same path as the others.
    item.type = c.type;
    item.value = 7.f;
    values.SetValue(item);
    EXPECT_EQ(c.expected, Vector3(values.zoomValue, values.ammoValue, values.healthValue))
        << static_cast<int>(c.type);
  }
}

}  // namespace
