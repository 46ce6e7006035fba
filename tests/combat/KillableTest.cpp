/*
 * Checks what a death does to a body: the collider, layer, outline, kill count, haptic pulse and
 * the notice given to the enemy component. Soldiers come from a rig with a recording enemy part,
 * and the other bodies are built by hand with just the pieces a case needs. Most effects are read
 * straight after Die, but the outline is looked for only after another frame has run.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "CombatFixture.h"
#include "SoldierRig.h"
#include "combat/KillableController.h"
#include "platform/core/Scene.h"
#include "platform/graphics/OutlineHighlight.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/PrimitiveColliders.h"

using namespace combat_test;

namespace {

class Killable : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    player = &Create("Player").AddComponent<FakePlayer>();  // found by bodies made after it
    // The record is shared by the whole process, so pulses from an earlier test would otherwise be
    // counted here.
    platform::Haptics::ClearRecorded();
  }
  // Medium-impact pulses asked for, none of them allowed to fall back to a vibration.
  static int ImpactPulses() {
    int n = 0;
    for (const auto& e : platform::Haptics::recorded()) {
      EXPECT_FALSE(e.fallbackToVibration);
      n += e.kind == platform::HapticEvent::Kind::Feedback && e.type == platform::HapticType::MediumImpact;
    }
    // Returns -1 when anything other than a medium impact was recorded: one impact and one other
    // event give a size of 2 but n = 1. A stray pulse therefore fails a test that expects 1.
    return int(platform::Haptics::recorded().size()) == n ? n : -1;
  }
  FakePlayer* player = nullptr;
};

TEST_F(Killable, ABodyDiesOnceAndASecondDeathChangesNothing) {
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 10});
  auto* collider = rig.root->GetComponent<platform::CapsuleCollider>();
  platform::Component& bullet = MakeBullet(scene(), "PlayerBullet", {0, 1.5f, 9});
  engine.Run(1);

  rig.soldier->Die(&bullet, true, false);
  EXPECT_TRUE(rig.soldier->IsDead());
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(Layer("EnemyDie"), rig.root->layer());
  EXPECT_EQ(1, player->kills);
  EXPECT_EQ(1, ImpactPulses());
  EXPECT_EQ((std::vector<std::string>{"OnDie"}), rig.enemy->log.calls);

  // Switched on again as a probe: if the second death repeated the base steps, the collider would
  // be off once more.
  collider->SetEnabled(true);
  rig.soldier->Die(&bullet, true, false);
  EXPECT_EQ(1, player->kills);
  EXPECT_EQ(1, ImpactPulses());
  EXPECT_EQ(1, rig.enemy->log.Count("OnDie"));
  EXPECT_TRUE(collider->enabled());  // the base steps did not run again
  engine.Run(1);
  EXPECT_EQ(nullptr, rig.root->GetComponentInChildren<platform::OutlineHighlight>());
}

struct KillCase {
  const char* bulletTag;  // null: a stab
  int kills;
  const char* awareness;
  // GoogleTest calls this to print a case. The null tag needs its own word, as a null C string
  // must not be streamed.
  friend void PrintTo(const KillCase& c, std::ostream* out) { *out << (c.bulletTag ? c.bulletTag : "stab"); }
};

class KillCounting : public Killable, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillCounting, OnlyThePlayersBulletsCountAKill) {
  const KillCase c = GetParam();
  SoldierRig rig = BuildSoldier(scene(), {0, 0, 10});
  engine.Run(1);
  platform::Component* bullet = c.bulletTag ? &MakeBullet(scene(), c.bulletTag, {0, 1, 9}) : nullptr;
  // Both flags follow from the bullet, so a case with no tag is a stab with a null bullet.
  rig.soldier->Die(bullet, bullet != nullptr, bullet == nullptr);
  EXPECT_TRUE(rig.soldier->IsDead());
  EXPECT_EQ(c.kills, player->kills);
  EXPECT_EQ(c.awareness, rig.enemy->log.Last());
}

// Ally and enemy bullets kill and give the same notice as the player's, but leave the count at 0;
// the stab counts nothing either and is logged in its own form.
INSTANTIATE_TEST_SUITE_P(Killable, KillCounting,
                         ::testing::Values(KillCase{"PlayerBullet", 1, "OnDie"}, KillCase{"AllyBullet", 0, "OnDie"},
                                           KillCase{"EnemyBullet", 0, "OnDie"}, KillCase{nullptr, 0, "OnDie(stab)"}),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, which these tags and "Stab" do.
                           return std::string(info.param.bulletTag ? info.param.bulletTag : "Stab");
                         });

TEST_F(Killable, OnlyLivingSoldiersAndDogsMoveToTheCorpseLayer) {
  // Each pair is the layer before and after death. Just "Enemy" and "Dog" change; a body already
  // on "EnemyDie" stays there.
  const std::pair<const char*, const char*> cases[] = {
      {"Enemy", "EnemyDie"}, {"Dog", "EnemyDie"}, {"Barrel", "Barrel"}, {"Default", "Default"}, {"EnemyDie", "EnemyDie"}};
  for (const auto& [before, after] : cases) {
    platform::GameObject& body = Create(before);
    body.SetLayer(Layer(before));
    platform::GameObject& part = Create("Part");
    part.transform().SetParent(&body.transform(), false);
    // The child starts on the same layer as its parent, so a change applied to the whole hierarchy
    // would be caught.
    part.SetLayer(Layer(before));
    auto& killable = body.AddComponent<game::KillableController>();
    killable.Die(nullptr, false, false);
    EXPECT_EQ(Layer(after), body.layer()) << before;
    EXPECT_EQ(Layer(before), part.layer()) << "children keep their layer";
  }
}

TEST_F(Killable, ABareBodyWithoutCollaboratorsStillDies) {
  platform::GameObject& barrel = Create("Bare");
  auto& killable = barrel.AddComponent<game::KillableController>();
  // Both flags are false and the kill still counts, so the count depends on the bullet's tag and
  // not on the flags.
  killable.Die(&MakeBullet(scene(), "PlayerBullet", {0, 0, 0}), false, false);
  EXPECT_TRUE(killable.IsDead());
  EXPECT_EQ(nullptr, killable.GetBustReference());
  EXPECT_EQ(1, player->kills);
  // One more frame lets work left over from the death run on a body that has no collider, outline
  // or enemy part.
  engine.Run(1);
}

TEST_F(Killable, FindsTheOutlineAndBustAmongItsChildren) {
  platform::GameObject& vehicle = Create("Vehicle");
  platform::GameObject& hull = Create("Hull");
  // The hull and its parts are in place before the controller is added, and the bust is asked for
  // before any frame has run.
  hull.transform().SetParent(&vehicle.transform(), false);
  hull.AddComponent<platform::OutlineHighlight>();
  auto& bust = hull.AddComponent<game::BustReference>();
  auto& killable = vehicle.AddComponent<game::KillableController>();
  EXPECT_EQ(&bust, killable.GetBustReference());
  killable.Die(nullptr, false, false);
  // The outline sits on the child and not on the body that dies, so its removal must reach down
  // the hierarchy.
  engine.Run(1);
  EXPECT_EQ(nullptr, hull.GetComponent<platform::OutlineHighlight>());
}

}  // namespace
