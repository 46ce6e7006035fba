// The character templates the levels are built from: each loads, and its body finds the
// parts it works with.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "combat/SoldierController.h"
#include "flow/DataState.h"
#include "mission/AllyController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

using namespace player_test;
using game::DataState;
using game::GameState;
using platform::GameObject;

namespace {

class CharacterTemplate : public PlayerTest {
 protected:
  GameObject& Make(const char* path, const platform::Vector3& at = platform::Vector3(0.f)) {
    const auto prefab = platform::Resources::Load<platform::Prefab>(path);
    EXPECT_NE(nullptr, prefab) << path;
    GameObject* made = prefab ? platform::Instantiate(*prefab, at, platform::Identity()) : nullptr;
    if (!made) throw std::runtime_error(std::string("cannot build ") + path);
    return *made;
  }
  static bool Active(GameObject& root, const char* path) {
    const platform::Transform* found = root.transform().Find(path);
    return found && found->gameObject().activeInHierarchy();
  }
};

TEST_F(CharacterTemplate, ThePlayerRigStartsWithItsKnifeAwayAndTakesOverItsRifle) {
  scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  GameObject& root = Make("Prefabs/Characters/Player");
  auto* player = root.GetComponent<game::PlayerController>();
  ASSERT_NE(nullptr, player);
  engine.Run(1);
  EXPECT_FALSE(Active(root, "Knife"));
  EXPECT_EQ("Player", root.tag());

  player->OnStartGame();
  EXPECT_EQ(game::PlayerState::MOVING, player->GetPlayerState());
  ASSERT_NE(nullptr, player->GetAnimator());
  EXPECT_EQ("Sniper0", player->GetAnimator()->gameObject().name());
  EXPECT_EQ(1, player->GetInitialBulletCount());  // Sniper0's round, no upgrade read yet
  EXPECT_EQ(player->GetCharacteristicsController(), root.GetComponent<game::CharacteristicsController>());
}

TEST_F(CharacterTemplate, TheAllyTakesItsRifleFromItsBackAndStartsTheLevel) {
  GameObject& root = Make("Prefabs/Characters/Ally");
  auto* ally = root.GetComponent<game::AllyController>();
  ASSERT_NE(nullptr, ally);
  engine.Run(1);
  EXPECT_TRUE(Active(root, "Model/RifleOnBack"));
  EXPECT_FALSE(Active(root, "Model/RifleInHands"));
  EXPECT_FALSE(Active(root, "Model/Knife"));

  ally->PlayTakeRifleInBack();
  RunFor(1.2f);
  EXPECT_TRUE(Active(root, "Model/RifleInHands"));
  EXPECT_FALSE(Active(root, "Model/RifleOnBack"));
  EXPECT_EQ(GameState::IN_GAME, DataState::GameState);
}

TEST_F(CharacterTemplate, TheEnemySoldierFallsAsARagdollOnTheCorpseLayer) {
  scene().CreateObject("Player").AddComponent<FakeHud>();
  GameObject& root = Make("Prefabs/Characters/EnemySoldier", {0.f, 0.f, 10.f});
  auto* soldier = root.GetComponent<game::SoldierController>();
  ASSERT_NE(nullptr, soldier);
  DataState::GameState = GameState::IN_GAME;
  engine.Run(1);
  soldier->Die(nullptr, false, true);
  engine.Run(2);
  EXPECT_TRUE(soldier->IsDead());
  const int corpse = platform::LayerMask::NameToLayer("EnemyDie");
  for (platform::Rigidbody* bone : root.GetComponentsInChildren<platform::Rigidbody>()) {
    if (bone->gameObject().name() == "Rifle") continue;  // the dropped weapon
    EXPECT_FALSE(bone->isKinematic()) << bone->gameObject().name();
    EXPECT_EQ(corpse, bone->gameObject().layer()) << bone->gameObject().name();
  }
  EXPECT_EQ(nullptr, root.transform().Find("Hips/Chest/Rifle"));  // dropped from the hands
}

}  // namespace
