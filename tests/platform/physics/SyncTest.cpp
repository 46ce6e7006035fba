// Before each step the world takes only what can have changed: a collider or body the
// game moved is put where it now is, a body at rest is neither pushed nor written back,
// and one woken or moved again is followed as before.
#include <functional>

#include "PhysicsFixture.h"

namespace test {
namespace {

class Sync : public PhysicsTest {
 protected:
  // Whether a ray straight down at (x, z) meets `collider` (a floor far below is fine).
  static bool HitsFromAbove(const Collider& collider, float x, float z) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(x, 20.f, z), Vector3(0.f, -1.f, 0.f), hit) && hit.collider == &collider;
  }
  // A box at rest on the floor, asleep: steps long enough for Bullet to put it to sleep.
  Rigidbody& RestingCrate() {
    Floor();
    Rigidbody& body = Body(Box("Crate", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f}));
    Steps(200);
    EXPECT_TRUE(body.IsSleeping());
    return body;
  }
};

struct MoveCase {
  const char* what;
  // Builds the collider, lets the world take it, and returns it.
  std::function<Collider&()> build;
  // Moves it to x = 5 (it started at x = 0).
  std::function<void(Collider&)> move;
};

}  // namespace

TEST_F(Sync, AMovedColliderIsFoundWhereItWasMovedTo) {
  const MoveCase cases[] = {
      {"a static collider",
       [this]() -> Collider& { return Box("Wall", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}); },
       [](Collider& c) { c.transform().SetPosition({5.f, 0.f, 0.f}); }},
      {"a static collider's centre",
       [this]() -> Collider& { return Box("Wall", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}); },
       [](Collider& c) { static_cast<BoxCollider&>(c).SetCenter(Vector3(5.f, 0.f, 0.f)); }},
      {"a collider on a child of a kinematic body",
       [this]() -> Collider& {
         GameObject& root = Object("Bone", {0.f, 0.f, 0.f});
         root.AddComponent<Rigidbody>().SetKinematic(true);
         BoxCollider& box = Box("Hand", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
         box.transform().SetParent(&root.transform());
         return box;
       },
       [](Collider& c) { c.transform().SetLocalPosition({5.f, 0.f, 0.f}); }},
      {"a collider's centre on a kinematic body",
       [this]() -> Collider& {
         BoxCollider& box = Box("Arm", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
         Body(box).SetKinematic(true);
         return box;
       },
       [](Collider& c) { static_cast<BoxCollider&>(c).SetCenter(Vector3(5.f, 0.f, 0.f)); }},
      {"a kinematic body set by its transform",
       [this]() -> Collider& {
         BoxCollider& box = Box("Arm", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
         Body(box).SetKinematic(true);
         return box;
       },
       [](Collider& c) { c.transform().SetPosition({5.f, 0.f, 0.f}); }},
  };
  for (const MoveCase& m : cases) {
    SCOPED_TRACE(m.what);
    scene().DestroyAll();
    Collider& collider = m.build();
    Steps(3);  // taken, placed, and settled: nothing left to do
    ASSERT_TRUE(HitsFromAbove(collider, 0.f, 0.f));
    m.move(collider);
    Steps(1);
    EXPECT_TRUE(HitsFromAbove(collider, 5.f, 0.f));
    EXPECT_FALSE(HitsFromAbove(collider, 0.f, 0.f));
  }
}

TEST_F(Sync, ABodyAtRestIsNotWrittenBackUntilItMovesAgain) {
  Rigidbody& body = RestingCrate();
  const Transform& t = body.transform();
  const unsigned long long version = t.worldVersion();
  const Vector3 resting = t.position();
  Steps(20);
  EXPECT_EQ(t.worldVersion(), version) << "asleep, yet its transform was set again";
  EXPECT_EQ(t.position(), resting);

  // Woken by a push: followed again, step by step.
  body.SetVelocity({2.f, 0.f, 0.f});
  Steps(5);
  EXPECT_GT(t.position().x, resting.x + 0.05f);
  EXPECT_GT(t.worldVersion(), version);
}

TEST_F(Sync, ASleepingBodyTeleportedByTheGameFallsFromThere) {
  Rigidbody& body = RestingCrate();
  body.transform().SetPosition({3.f, 6.f, 0.f});
  Steps(1);
  EXPECT_FALSE(body.IsSleeping());
  const float start = body.position().y;
  EXPECT_LT(start, 6.f);
  EXPECT_NEAR(body.position().x, 3.f, 1e-4f);
  Steps(100);
  EXPECT_NEAR(body.position().y, 0.5f, 0.05f);
  EXPECT_NEAR(body.position().x, 3.f, 0.05f);
}

TEST_F(Sync, ATriggerOnAChildOfAMovedBodyGoesWithIt) {
  GameObject& root = Object("Soldier", {0.f, 0.f, 0.f});
  Rigidbody& body = root.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  BoxCollider& knife = Box("Knife", {0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
  knife.isTrigger = true;
  knife.transform().SetParent(&root.transform());
  TriggerLog& log = root.AddComponent<TriggerLog>();
  Box("Dog", {5.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f});
  Steps(5);
  EXPECT_TRUE(log.entered.empty());
  body.MovePosition({5.f, 0.f, 0.f});
  Steps(2);
  EXPECT_EQ(log.entered, (std::vector<std::string>{"Dog"}));
}

}  // namespace test

namespace test {

// A knife on a soldier's hand overlaps his own arm all the time: his body never enters
// it, nor a body only on layers the knife's does not meet, while anyone else's does.
TEST_F(Sync, ATriggerHearsOtherBodiesButNeverItsOwn) {
  GameObject& soldier = Object("Soldier", {0.f, 0.f, 0.f}, "Ground");
  soldier.AddComponent<Rigidbody>().SetKinematic(true);
  BoxCollider& arm = Box("Arm", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, "Ground");
  arm.transform().SetParent(&soldier.transform());
  BoxCollider& knife = Box("Knife", {0.f, 0.f, 0.f}, {0.5f, 0.5f, 0.5f}, "Ground");
  knife.isTrigger = true;
  knife.transform().SetParent(&soldier.transform());
  TriggerLog& log = knife.gameObject().AddComponent<TriggerLog>();

  struct Other {
    const char* name;
    const char* layers[2];  // of its colliders (the second may be none)
    bool enters;
  };
  const Other others[] = {
      {"Ghost", {"Ghost", nullptr}, false},  // Ghost and Ground never meet
      {"Dog", {"Default", nullptr}, true},
  };
  std::vector<std::string> expected;
  float x = 10.f;
  for (const Other& o : others) {
    GameObject& root = Object(o.name, {x, 0.f, 0.f}, o.layers[0]);
    root.AddComponent<Rigidbody>().SetKinematic(true);
    for (const char* layer : o.layers) {
      if (!layer) continue;
      BoxCollider& part = Box(std::string(o.name) + "/" + layer, {x, 0.f, 0.f}, {0.4f, 0.4f, 0.4f}, layer);
      part.transform().SetParent(&root.transform());
      if (o.enters && std::string(layer) == "Default") expected.push_back(part.gameObject().name());
    }
    x += 10.f;
  }
  Steps(5);
  EXPECT_TRUE(log.entered.empty()) << log.entered.front();

  // The soldier walks through each of them in turn, his arm about the knife all along.
  for (float at = 10.f; at <= 20.f; at += 10.f) {
    soldier.GetComponent<Rigidbody>()->MovePosition({at, 0.f, 0.f});
    Steps(2);
  }
  EXPECT_EQ(log.entered, expected);
}

}  // namespace test
