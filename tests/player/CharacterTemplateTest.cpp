// The character templates the levels are built from: each loads, and its body finds the
// parts it works with.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "combat/SoldierController.h"
#include "flow/DataState.h"
#include "mission/AllyController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/graphics/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "player/AimController.h"
#include "player/LensController.h"
#include "storage/WeaponDatabase.h"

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

// Looking through the scope: each rifle's scope-in raises its lens square before the eye,
// big enough to fill the hole of the mask around it, and lowering puts the rifle back.
TEST_F(CharacterTemplate, EveryRifleRaisesItsLensToFillTheScopeMask) {
  scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  GameObject& root = Make("Prefabs/Characters/Player");
  auto* player = root.GetComponent<game::PlayerController>();
  ASSERT_NE(nullptr, player);
  const platform::Camera* eye = root.GetComponent<game::AimController>()->mainCamera.get();
  ASSERT_NE(nullptr, eye);
  platform::Screen::SetResolution(1920, 1080);
  // The mask is a square as tall as the screen; its hole's radius is 0.38 of its side.
  const float holeRadius = 0.38f * 1080.f;
  for (int rifle = 0; rifle < 5; ++rifle) {
    SCOPED_TRACE("Sniper" + std::to_string(rifle));
    game::WeaponDatabase::SetSelectedWeapon(rifle);
    player->LoadWeapon();
    engine.Run(1);
    player->RefreshData();
    const auto* scope = root.GetComponent<game::LensController>();
    ASSERT_TRUE(scope->lens);
    const platform::Transform& lens = scope->lens->transform();
    player->GetAnimator()->SetInteger("Animation", 1);
    engine.Run(30);
    const platform::Vector3 atEye = eye->transform().InverseTransformPoint(lens.position());
    EXPECT_NEAR(atEye.x, 0.f, 1e-3f);
    EXPECT_NEAR(atEye.y, 0.f, 1e-3f);
    EXPECT_NEAR(atEye.z, 0.11f, 2e-3f) << "just beyond the near plane";
    EXPECT_GT(glm::dot(lens.forward(), eye->transform().forward()), 0.9999f) << "square to the view";
    const float halfWidth = 0.5f * scope->lens->GetComponent<platform::MeshRenderer>()->size.x;
    const platform::Vector3 centre = eye->WorldToScreenPoint(lens.position());
    const platform::Vector3 top = eye->WorldToScreenPoint(lens.TransformPoint(platform::Vector3(0.f, halfWidth, 0.f)));
    const float shown = top.y - centre.y;
    EXPECT_NEAR(halfWidth, 0.05f, 1e-4f);
    EXPECT_GT(shown, holeRadius) << "the lens fills the mask's hole";
    EXPECT_LT(shown, holeRadius * 1.1f) << "with little of its edge hidden";
    player->GetAnimator()->SetInteger("Animation", 0);
    engine.Run(2);
    const platform::Transform& held = player->GetAnimator()->transform();
    EXPECT_NEAR(glm::distance(held.localPosition(), game::PlayerController::kWeaponLocalPosition), 0.f, 1e-5f);
  }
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
