#include "PhysicsFixture.h"

namespace test {
namespace {

class PhysicsTriggers : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    BoxCollider& box = Box("Step", {5.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    box.isTrigger = true;
    trigger = &box;
    stepLog = &box.gameObject().AddComponent<TriggerLog>();
  }
  // Frames of 1/50 s (one physics step each) while `move` places the walker.
  template <class F> void Walk(int frames, F&& move) {
    for (int i = 0; i < frames; ++i) {
      move(i);
      Steps(1);
    }
  }
  BoxCollider* trigger = nullptr;
  TriggerLog* stepLog = nullptr;
};

}  // namespace

TEST_F(PhysicsTriggers, ObjectWalkedByItsTransformEntersOnceAndBothSidesHear) {
  CapsuleCollider& soldier = Object("Soldier", {0.f, 0.f, 0.f}).AddComponent<CapsuleCollider>();
  TriggerLog& soldierLog = soldier.gameObject().AddComponent<TriggerLog>();
  // Through the trigger and out the far side, 0.1 per frame, as the soldiers walk.
  Walk(100, [&](int i) { soldier.transform().SetPosition({0.1f * static_cast<float>(i), 0.f, 0.f}); });
  EXPECT_EQ(stepLog->entered, (std::vector<std::string>{"Soldier"}));
  EXPECT_EQ(soldierLog.entered, (std::vector<std::string>{"Step"}));

  // Walking back in is a new entry.
  Walk(60, [&](int i) { soldier.transform().SetPosition({10.f - 0.1f * static_cast<float>(i), 0.f, 0.f}); });
  EXPECT_EQ(stepLog->entered.size(), 2u);
}

TEST_F(PhysicsTriggers, BodiesMovedByPhysicsOrByMovePositionEnter) {
  // A dynamic body dropped through the trigger.
  Rigidbody& falling = Body(Ball("Falling", {5.f, 4.f, 0.f}, 0.25f));
  // A kinematic body walked through it the way the ally walks.
  Rigidbody& ally = Body(Ball("Ally", {3.f, 0.f, -3.f}, 0.25f));
  ally.SetKinematic(true);
  Walk(80, [&](int) { ally.MovePosition(ally.position() + Vector3(0.f, 0.f, 0.1f)); });
  ASSERT_EQ(stepLog->entered.size(), 1u);
  EXPECT_EQ(stepLog->entered[0], "Falling");
  EXPECT_LT(falling.transform().position().y, -1.f);  // a trigger does not hold anything up

  ally.transform().SetPosition({5.f, 0.f, -3.f});
  Walk(80, [&](int) { ally.MovePosition(ally.position() + Vector3(0.f, 0.f, 0.1f)); });
  EXPECT_EQ(stepLog->entered, (std::vector<std::string>{"Falling", "Ally"}));
}

TEST_F(PhysicsTriggers, LayersThatDoNotCollideNeverEnter) {
  trigger->gameObject().SetLayer(Layer("Ground"));
  SphereCollider& ghost = Ball("Ghost", {0.f, 0.f, 0.f}, 0.5f, "Ghost");
  Walk(100, [&](int i) { ghost.transform().SetPosition({0.1f * static_cast<float>(i), 0.f, 0.f}); });
  EXPECT_TRUE(stepLog->entered.empty());
}

// Disables its own trigger on the first entry, as a firing spot does.
class OneShot : public Component {
 public:
  int* calls = nullptr;

 protected:
  void OnTriggerEnter(Collider&) override {
    ++*calls;
    GetComponent<SphereCollider>()->SetEnabled(false);
    scene().Destroy(gameObject());
  }
};

TEST_F(PhysicsTriggers, CallbacksMayDisableAndDestroyDuringDelivery) {
  SphereCollider& spot = Ball("Spot", {0.f, 0.f, 10.f}, 1.f);
  spot.isTrigger = true;
  int calls = 0;
  OneShot& oneShot = spot.gameObject().AddComponent<OneShot>();
  oneShot.calls = &calls;
  const Ref<OneShot> ref(oneShot);
  // Two colliders arrive in the same step: the spot hears the first only.
  Ball("A", {0.f, 0.f, 10.f}, 0.2f);
  Ball("B", {0.f, 0.3f, 10.f}, 0.2f);
  Steps(2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref);
  Steps(2);
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0.f, 0.f, 20.f}, -Forward(), hit));
  EXPECT_EQ(hit.gameObject()->name(), "A");
}

TEST_F(PhysicsTriggers, ZeroRadiusTriggerStillFires) {
  SphereCollider& knife = Ball("Knife", {0.f, 0.f, -10.f}, 0.f);
  knife.isTrigger = true;
  TriggerLog& knifeLog = knife.gameObject().AddComponent<TriggerLog>();
  Ball("Player", {0.f, 0.f, -10.2f}, 0.5f);
  Steps(1);
  EXPECT_EQ(knifeLog.entered, (std::vector<std::string>{"Player"}));
}

}  // namespace test

namespace test {

TEST_F(PhysicsTriggers, ColliderTurnedTriggerStopsBlockingAndStartsListening) {
  Floor();
  BoxCollider& hatch = Box("Hatch", {-5.f, 0.5f, 0.f}, {2.f, 0.2f, 2.f});
  TriggerLog& hatchLog = hatch.gameObject().AddComponent<TriggerLog>();
  Rigidbody& crate = Body(Box("Crate", {-5.f, 2.f, 0.f}, Vector3(0.5f)));
  Steps(60);
  EXPECT_NEAR(crate.transform().position().y, 0.85f, 0.05f);  // resting on the hatch
  hatch.isTrigger = true;
  Steps(30);
  EXPECT_NEAR(crate.transform().position().y, 0.25f, 0.05f);  // fell through to the floor
  EXPECT_EQ(hatchLog.entered, (std::vector<std::string>{"Crate"}));
  EXPECT_FALSE(Physics::Raycast({-5.f, 5.f, 0.f}, -Up(), 4.4f));  // no longer a query target
}

TEST_F(PhysicsTriggers, ASceneChangeLeavesNothingBehind) {
  Floor();
  Body(Ball("Ball", {0.f, 3.f, 0.f}, 0.5f));
  Steps(5);
  EXPECT_EQ(world().bodyCount(), 1);
  auto next = std::make_unique<Scene>("Next");
  Scene& scene = *next;
  engine().ReplaceScene(std::move(next));
  EXPECT_EQ(world().bodyCount(), 0);
  EXPECT_EQ(world().colliderCount(), 0);
  EXPECT_FALSE(Physics::Raycast({0.f, 10.f, 0.f}, -Up()));
  GameObject& fresh = scene.CreateObject("Fresh");
  fresh.AddComponent<SphereCollider>();
  fresh.AddComponent<Rigidbody>();
  Steps(10);
  EXPECT_LT(fresh.transform().position().y, 0.f);  // falls: the old floor is gone
  EXPECT_EQ(world().colliderCount(), 1);
}

}  // namespace test

namespace test {

TEST_F(PhysicsTriggers, ChildColliderOfABodyReachesTheBodyObjectToo) {
  GameObject& player = Object("Player", {5.f, 0.f, -4.f});
  Rigidbody& body = player.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  TriggerLog& playerLog = player.AddComponent<TriggerLog>();
  GameObject& feet = Object("Feet", {5.f, 0.f, -4.f});
  feet.transform().SetParent(&player.transform());
  feet.AddComponent<SphereCollider>().SetRadius(0.3f);
  TriggerLog& feetLog = feet.AddComponent<TriggerLog>();
  Walk(60, [&](int) { body.MovePosition(body.position() + Vector3(0.f, 0.f, 0.1f)); });
  EXPECT_EQ(stepLog->entered, (std::vector<std::string>{"Feet"}));
  EXPECT_EQ(feetLog.entered, (std::vector<std::string>{"Step"}));
  EXPECT_EQ(playerLog.entered, (std::vector<std::string>{"Step"}));
}

}  // namespace test
