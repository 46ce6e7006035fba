/*
 * Checks what a bullet does to the thing it strikes: which controller it calls, which effects it
 * leaves and that it ends. The fake targets append to one shared call list, so a test can compare
 * both the calls and their order. Some tests hand a collider straight to OnTriggerEnterFixed on a
 * bullet that was not launched, which isolates the hit handling. Others launch through
 * OnInstantiate and run the engine, so that the bullet has to find its target in flight.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/BulletTargets.h"
#include "player/WeaponRig.h"

namespace firing_test {
namespace {

using platform::Vector3;

// What the hit targets were asked, in order.
std::vector<std::string> calls;

class FakeVehicle : public platform::Component, public game::IVehicleController {
 public:
  // The arguments are folded into the logged text: " by bullet" appears for a non-null bullet with
  // explosion true and fromStab false, so a call with other flags fails the comparison.
  void Die(platform::Component* bullet, bool explosion, bool fromStab) override {
    calls.push_back(std::string("vehicle") + (bullet && explosion && !fromStab ? " by bullet" : ""));
  }
};
class FakeHostage : public platform::Component, public game::IHostageController {
 public:
  // The name goes into the entry so that a test with two hostages can tell which one was struck.
  void Die() override { calls.push_back("hostage " + gameObject().name()); }
};
class FakeBarrel : public platform::Component, public game::IBarrelController {
 public:
  void Explode() override { calls.push_back("barrel"); }
};
class FakeSpotLight : public platform::Component, public game::ISpotLightParentController {
 public:
  void Die() override { calls.push_back("lamp"); }
};
class FakeDog : public game::KillableController, public game::IDogController {
 public:
  // Unlike the vehicle, the dog expects explosion to be false; a true flag would log plain "dog"
  // and fail its case.
  void Die(platform::Component* bullet, bool explosion, bool fromStab) override {
    calls.push_back(std::string("dog") + (bullet && !explosion && !fromStab ? " by bullet" : ""));
  }
  void Run() override {}
  void Walk() override {}
  void OnStopMove() override {}
};

class Bullet : public FiringTest {
 protected:
  void SetUp() override {
    FiringTest::SetUp();
    // The list is a global that outlives a test, so entries left by an earlier test would show up
    // in the next comparison.
    calls.clear();
  }

  // A bullet from the template as a shooter sets it up, not yet launched.
  game::BulletController& MakeBullet(const Vector3& at, const char* tag, const char* layer,
                                     const platform::Quaternion& rotation = platform::Identity()) {
    const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
    platform::GameObject* object = platform::Instantiate(*prefab, at, rotation);
    // Tag and layer are set before any launch, and OnInstantiate is left to the caller because
    // several tests call the hit handler directly.
    object->SetTag(tag);
    object->SetLayer(Layer(layer));
    return *object->GetComponent<game::BulletController>();
  }

  // An object with one box collider, a unit cube unless a size is given; the caller adds the
  // controller that the bullet should find on it.
  platform::GameObject& Box(const char* name, const char* tag, const char* layer, const Vector3& at,
                            const Vector3& size = Vector3(1.f)) {
    platform::GameObject& object = scene().CreateObject(name);
    object.transform().SetPosition(at);
    object.SetTag(tag);
    object.SetLayer(Layer(layer));
    object.AddComponent<platform::BoxCollider>().SetSize(size);
    return object;
  }

  // Takes a Ref and not a plain reference, because the bullet may be gone by the time it is asked
  // about; the Ref then tests false.
  bool Exists(const platform::Ref<game::BulletController>& bullet) { return static_cast<bool>(bullet); }
};

// Declared ahead because HitCase holds a builder that takes the fixture, while the fixture is
// itself parameterised on HitCase.
class BulletHit;

// One row of the hit table: the object to strike, the exact calls it should receive and how many
// objects of each effect should exist one frame later.
struct HitCase {
  const char* name;
  // Builds the struck collider's object at the origin and returns it.
  std::function<platform::GameObject&(BulletHit&)> build;
  std::vector<std::string> calls;
  int blood, enemyImpact, groundImpact;
};

// The builder lambdas are not members and cannot reach the protected Box of the base, so it is
// made public here, and Scene() hands out the scene.
class BulletHit : public Bullet, public ::testing::WithParamInterface<HitCase> {
 public:
  using Bullet::Box;
  platform::Scene& Scene() { return scene(); }
};

TEST_P(BulletHit, ResolvesByTheStruckCollidersTagThenEnds) {
  const HitCase& c = GetParam();
  platform::GameObject& struck = c.build(*this);
  game::BulletController& bullet = MakeBullet({0.f, 0.5f, -0.5f}, "PlayerBullet", "PlayerBullet");
  // Taken before the hit, because the plain reference must not be used once the frame below has
  // run and the bullet has ended.
  const platform::Ref<game::BulletController> alive(bullet);
  bullet.OnTriggerEnterFixed(struck.GetComponent<platform::Collider>());
  engine.Run(1);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(CountNamed("Blood"), c.blood);
  EXPECT_EQ(CountNamed("EnemyImpact"), c.enemyImpact);
  EXPECT_EQ(CountNamed("GroundImpact"), c.groundImpact);
  EXPECT_FALSE(Exists(alive)) << "every hit ends the bullet";
}

// The tag doubles as the object's name, which is why the Hostage row expects the entry "hostage
// Hostage".
platform::GameObject& Tagged(BulletHit& t, const char* tag, const char* layer) {
  return t.Box(tag, tag, layer, Vector3(0.f));
}

INSTANTIATE_TEST_SUITE_P(
    Bullet, BulletHit,
    ::testing::Values(
        HitCase{"Vehicle",
                [](BulletHit& t) -> platform::GameObject& {
                  // The tag is the general Enemy one, so the controller on the object has to show
                  // that this is a vehicle.
                  platform::GameObject& v = Tagged(t, "Enemy", "Enemy");
                  v.AddComponent<FakeVehicle>();
                  return v;
                },
                {"vehicle by bullet"}, 1, 1, 0},
        HitCase{"SoldierOnAVehicle",
                [](BulletHit& t) -> platform::GameObject& {
                  platform::GameObject& v = Tagged(t, "Enemy", "Enemy");
                  v.AddComponent<FakeVehicle>();
                  SoldierRig rider = BuildSoldier(t.Scene(), Vector3(0.f));
                  // The object returned as struck is the rider, so the expected entry requires the
                  // bullet to find the vehicle's controller on a parent.
                  rider.root->transform().SetParent(&v.transform(), true);
                  return *rider.root;
                },
                {"vehicle by bullet"}, 1, 1, 0},
        HitCase{"Dog",
                [](BulletHit& t) -> platform::GameObject& {
                  platform::GameObject& d = Tagged(t, "Dog", "Dog");
                  d.AddComponent<FakeDog>();
                  return d;
                },
                {"dog by bullet"}, 1, 0, 0},
        HitCase{"Player", [](BulletHit& t) -> platform::GameObject& { return Tagged(t, "Player", "Character"); },
                {}, 1, 0, 0},
        HitCase{"Ally", [](BulletHit& t) -> platform::GameObject& { return Tagged(t, "Ally", "Character"); }, {},
                1, 0, 0},
        HitCase{"Hostage",
                [](BulletHit& t) -> platform::GameObject& {
                  // The row after this one drops the controller and expects blood without a call,
                  // so the effect must not depend on finding the controller.
                  platform::GameObject& h = Tagged(t, "Hostage", "Hostage");
                  h.AddComponent<FakeHostage>();
                  return h;
                },
                {"hostage Hostage"}, 1, 0, 0},
        HitCase{"HostageWithoutItsController",
                [](BulletHit& t) -> platform::GameObject& { return Tagged(t, "Hostage", "Hostage"); }, {}, 1, 0, 0},
        HitCase{"Barrel",
                [](BulletHit& t) -> platform::GameObject& {
                  // A barrel leaves neither blood nor an impact, so the logged call and the end of
                  // the bullet are the whole result.
                  platform::GameObject& b = Tagged(t, "Barrel", "Barrel");
                  b.AddComponent<FakeBarrel>();
                  return b;
                },
                {"barrel"}, 0, 0, 0},
        HitCase{"Ground", [](BulletHit& t) -> platform::GameObject& { return Tagged(t, "Ground", "Ground"); }, {},
                0, 0, 1},
        HitCase{"SpotLight",
                [](BulletHit& t) -> platform::GameObject& {
                  // The lamp sits on the Default layer, as the untagged rock does, so its tag has
                  // to make the difference between a call and none.
                  platform::GameObject& s = Tagged(t, "SpotLight", "Default");
                  s.AddComponent<FakeSpotLight>();
                  return s;
                },
                {"lamp"}, 0, 0, 0},
        HitCase{"Untagged", [](BulletHit& t) -> platform::GameObject& { return t.Box("Rock", "", "Default", {}); },
                {}, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses a full soldier from the rig in place of a logging fake, so the kill is read from IsDead()
// and not from the call list.
TEST_F(Bullet, SoldierHitKillsAndLeavesBloodAndImpact) {
  SoldierRig target = BuildSoldier(scene(), Vector3(0.f));
  game::BulletController& bullet = MakeBullet({0.f, 0.8f, -0.5f}, "PlayerBullet", "PlayerBullet");
  bullet.OnTriggerEnterFixed(target.root->GetComponent<platform::Collider>());
  engine.Run(1);
  EXPECT_TRUE(target.soldier->IsDead());
  EXPECT_EQ(CountNamed("Blood"), 1);
  EXPECT_EQ(CountNamed("EnemyImpact"), 1);
}

TEST_F(Bullet, GroundImpactSitsOnTheGroundBelowTheBulletFacingUp) {
  // The box is 1 high and centred at -0.5, so its top lies at y = 0: the impact keeps the bullet's
  // x and z of 2 and 3 and drops from 0.3 to 0.
  platform::GameObject& ground = Box("Ground", "Ground", "Ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
  game::BulletController& bullet = MakeBullet({2.f, 0.3f, 3.f}, "PlayerBullet", "PlayerBullet");
  bullet.OnTriggerEnterFixed(ground.GetComponent<platform::Collider>());
  // No frame has run since the hit, so the impact must exist as soon as the call returns.
  platform::GameObject* impact = scene().Find("GroundImpact");
  ASSERT_NE(impact, nullptr);
  const Vector3 at = impact->transform().position();
  EXPECT_NEAR(at.x, 2.f, 1e-4f);
  EXPECT_NEAR(at.y, 0.f, 1e-4f);
  EXPECT_NEAR(at.z, 3.f, 1e-4f);
  const Vector3 up = impact->transform().forward();
  EXPECT_NEAR(up.y, 1.f, 1e-4f) << "turned -90 about x, its forward points up";
  EXPECT_FLOAT_EQ(impact->transform().localScale().x, 1.f) << "not scaled";
}

TEST_F(Bullet, TheRoundLiesAlongItsFlightLineWhileItSpins) {
  // The kill cam follows the round: a capsule standing across its flight line tumbled on screen.
  const platform::Quaternion aim = platform::Euler(10.f, 35.f, 0.f);
  game::BulletController& bullet = MakeBullet({0.f, 1.f, 0.f}, "PlayerBullet", "PlayerBullet", aim);
  const auto* round = bullet.GetComponentInChildren<platform::MeshRenderer>();
  ASSERT_NE(round, nullptr);
  // The runs add up, so the alignment is checked after 0, 7 and 30 frames of the same flight.
  for (int frames : {0, 7, 23}) {
    engine.Run(frames);
    // Both vectors have length 1, so their product is 1 or -1 when the capsule's long axis lies on
    // the flight line, and spinning about that line leaves it unchanged. The absolute value
    // accepts either end in front; the tolerance allows about 2.5 degrees.
    const float along = glm::dot(round->transform().up(), bullet.transform().forward());
    EXPECT_NEAR(std::abs(along), 1.f, 1e-3f) << "after " << frames << " more frames";
  }
}

TEST_F(Bullet, OnlyTheFirstHitIsResolved) {
  platform::GameObject& first = Box("First", "Hostage", "Hostage", Vector3(0.f));
  first.AddComponent<FakeHostage>();
  platform::GameObject& second = Box("Second", "Hostage", "Hostage", {0.f, 0.f, 3.f});
  second.AddComponent<FakeHostage>();
  game::BulletController& bullet = MakeBullet({0.f, 0.f, -1.f}, "PlayerBullet", "PlayerBullet");
  bullet.OnTriggerEnterFixed(first.GetComponent<platform::Collider>());
  // No frame runs between the two calls, so the bullet object is still there and must itself
  // refuse the second hit.
  bullet.OnTriggerEnterFixed(second.GetComponent<platform::Collider>());
  EXPECT_EQ(calls, std::vector<std::string>{"hostage First"});
}

TEST_F(Bullet, PlayerShotMeetsTheFirstBodyOnItsLayersAndPassesOthers) {
  Box("Friend", "Ally", "Character", {0.f, 1.f, 5.f});  // not a player-bullet layer
  Box("Hostage", "Hostage", "Hostage", {0.f, 1.f, 10.f}).AddComponent<FakeHostage>();
  // Stands behind the hostage: a bullet that outlived the hostage hit would add "barrel" to the
  // list.
  Box("Barrel", "Barrel", "Barrel", {0.f, 1.f, 15.f}).AddComponent<FakeBarrel>();
  game::BulletController& bullet = MakeBullet({0.f, 1.f, 0.f}, "PlayerBullet", "PlayerBullet");
  const platform::Ref<game::BulletController> alive(bullet);
  // With no target given, the bullet flies along its own rotation, here +z.
  bullet.OnInstantiate(nullptr);
  RunFor(0.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"hostage Hostage"});
  EXPECT_FALSE(Exists(alive));
  EXPECT_EQ(CountNamed("Blood"), 1) << "the hostage bleeds, the ally was passed";
}

TEST_F(Bullet, EnemyBulletAimsAtTheBustCrossesTheGroundAndCanKillASoldier) {
  SoldierRig target = BuildSoldier(scene(), {0.f, 0.f, 20.f});  // bust at 1.3
  // The ridge covers y 0 to 3 at z = 10, right across the shot at height 1.3, so the soldier can
  // die only if the bullet passes through it.
  Box("Ridge", "Ground", "Ground", {0.f, 1.5f, 10.f}, {4.f, 3.f, 1.f});
  game::BulletController& bullet = MakeBullet({0.f, 1.3f, 0.f}, "EnemyBullet", "Bullet");
  // 20 units at 75 a second take about 0.27 s, well inside the 0.5 s run below.
  bullet.speed = 75.f;
  // Here a target is passed in. Muzzle and bust are both 1.3 high, so a correct aim is level and
  // the direction's z is 1.
  bullet.OnInstantiate(target.root);
  EXPECT_NEAR(bullet.GetDirection().z, 1.f, 1e-4f);
  RunFor(0.5f);
  EXPECT_TRUE(target.soldier->IsDead());
  EXPECT_EQ(CountNamed("GroundImpact"), 0);
}

TEST_F(Bullet, KillCameraHeadshotCountsWithoutALabelAndOrdinaryOneShowsIt) {
  PlayerRig rig = BuildPlayer(scene());
  SoldierRig slow = BuildSoldier(scene(), {0.f, -0.5f, 10.f});  // head at 1.3
  // Stands 5 units to the side, out of the first bullet's line, so that each shot has its own head
  // to hit.
  SoldierRig fast = BuildSoldier(scene(), {5.f, -0.5f, 10.f});
  game::BulletController& killCam = MakeBullet({0.f, 1.3f, 0.f}, "PlayerBullet", "PlayerBullet");
  killCam.speed = 5.f;
  killCam.playAnimation = true;
  killCam.OnInstantiate(nullptr);
  RunFor(1.f);
  EXPECT_NEAR(killCam.transform().position().z, 5.f, 0.1f) << "five units a second, by hand";
  // The second run covers the remaining 5 of 10 units. The hit ends the bullet, so killCam is not
  // touched after this.
  RunFor(1.f);
  EXPECT_TRUE(slow.soldier->IsDead());
  EXPECT_EQ(rig.player->GetPlayerStats().headshotCount, 1);
  EXPECT_EQ(CountNamed("Headshot"), 0);

  // Speed and playAnimation keep the template's values; the head 10 units away has to be reached
  // within 0.3 s.
  game::BulletController& ordinary = MakeBullet({5.f, 1.3f, 0.f}, "PlayerBullet", "PlayerBullet");
  ordinary.OnInstantiate(nullptr);
  RunFor(0.3f);
  EXPECT_TRUE(fast.soldier->IsDead());
  EXPECT_EQ(rig.player->GetPlayerStats().headshotCount, 2);
  EXPECT_EQ(CountNamed("Headshot"), 1);
}

}  // namespace
}  // namespace firing_test
