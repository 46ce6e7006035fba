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
#include "player/SniperReferences.h"
#include "platform/resources/Resources.h"
#include "player/AimController.h"
#include "player/LensController.h"
#include "storage/WeaponDatabase.h"

using namespace player_test;
using game::DataState;
using game::GameState;
using platform::GameObject;

namespace {

// Builds real characters from their prefabs in the fixture's scene, so a part missing from a
// template shows up here. Each test adds the surrounding objects its character needs, such as a
// GameManager for the player, before calling Make.
class CharacterTemplate : public PlayerTest {
 protected:
  // Returns a reference, so there is no null to hand back. The EXPECT first records which path
  // failed, then the throw ends the test, before any caller can use a character that was not
  // built.
  GameObject& Make(const char* path, const platform::Vector3& at = platform::Vector3(0.f)) {
    const auto prefab = platform::Resources::Load<platform::Prefab>(path);
    EXPECT_NE(nullptr, prefab) << path;
    GameObject* made = prefab ? platform::Instantiate(*prefab, at, platform::Identity()) : nullptr;
    if (!made) throw std::runtime_error(std::string("cannot build ") + path);
    return *made;
  }
  // A path that finds nothing gives false, just as a part that is switched off does. A part that
  // is itself on but sits under an inactive parent counts as inactive too.
  static bool Active(GameObject& root, const char* path) {
    const platform::Transform* found = root.transform().Find(path);
    return found && found->gameObject().activeInHierarchy();
  }
  // The ally's rifles and knife hang on the hand and back bones of its model.
  template <class Marker>
  static bool ActiveMarker(GameObject& root) {
    // The true makes the search reach inactive objects as well, so whether a marker is showing is
    // decided by the check below and not by the search.
    const Marker* found = root.GetComponentInChildren<Marker>(true);
    return found && found->gameObject().activeInHierarchy();
  }
};

TEST_F(CharacterTemplate, ThePlayerRigStartsWithItsKnifeAwayAndTakesOverItsRifle) {
  scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  GameObject& root = Make("Prefabs/Characters/Player");
  auto* player = root.GetComponent<game::PlayerController>();
  ASSERT_NE(nullptr, player);
  // One frame runs before the game starts, so the knife is checked in the state the rig takes up
  // by itself.
  engine.Run(1);
  EXPECT_FALSE(Active(root, "Knife"));
  EXPECT_EQ("Player", root.tag());

  player->OnStartGame();
  EXPECT_EQ(game::PlayerState::MOVING, player->GetPlayerState());
  ASSERT_NE(nullptr, player->GetAnimator());
  EXPECT_EQ("Sniper0", player->GetAnimator()->gameObject().name());
  EXPECT_EQ(1, player->GetWeaponFiring()->GetInitialBulletCount());  // Sniper0's round, no upgrade read yet
  EXPECT_EQ(player->GetCharacteristicsController(), root.GetComponent<game::CharacteristicsController>());
}

// Looking through the scope: each rifle's scope-in raises its lens square before the eye,
// with the mask just nearer; the mask covers the whole view but for a hole that shows the
// lens and hides the lens's square edge. Lowering puts the rifle back.
TEST_F(CharacterTemplate, EveryRifleRaisesItsLensBehindTheScopeMask) {
  scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  GameObject& root = Make("Prefabs/Characters/Player");
  auto* player = root.GetComponent<game::PlayerController>();
  ASSERT_NE(nullptr, player);
  const platform::Camera* eye = root.GetComponent<game::AimController>()->mainCamera.get();
  ASSERT_NE(nullptr, eye);
  const platform::Transform& view = eye->transform();
  // A wide phone screen: the mask must still reach the sides.
  platform::Screen::SetResolution(2400, 1080);
  // The mask picture's hole, as a share of its side.
  constexpr float kHole = 0.1495f;
  // The steps keep their order: the selection is stored first, LoadWeapon acts on it, a frame lets
  // the new rifle settle, and RefreshData then brings the rig's references up to date. The lens is
  // read again on each pass, because the one from the previous rifle no longer applies.
  for (int rifle = 0; rifle < 5; ++rifle) {
    SCOPED_TRACE("Sniper" + std::to_string(rifle));
    game::WeaponDatabase::SetSelectedWeapon(rifle);
    player->LoadWeapon();
    engine.Run(1);
    player->RefreshData();
    const auto* scope = root.GetComponent<game::LensController>();
    ASSERT_TRUE(scope->lens);
    const platform::Transform& lens = scope->lens->transform();
    const platform::Transform* mask = lens.Find("Mask");
    ASSERT_NE(nullptr, mask);
    // Animation 1 scopes in, and thirty frames, half a second at 60 a second, give the clip time
    // to reach the eye before anything is measured.
    player->GetAnimator()->SetInteger("Animation", 1);
    engine.Run(30);

    // In the eye's own space x and y are the distance off the line of sight and z is the depth, so
    // the checks hold wherever the rig stands or looks.
    const platform::Vector3 atEye = view.InverseTransformPoint(lens.position());
    EXPECT_NEAR(glm::length(platform::Vector2(atEye.x, atEye.y)), 0.f, 1e-3f) << "on the line of sight";
    EXPECT_NEAR(atEye.z, 0.11f, 2e-3f) << "just beyond the near plane";
    // A dot product above 0.9999 allows a tilt of about 0.8 degrees at most.
    EXPECT_GT(glm::dot(lens.forward(), view.forward()), 0.9999f) << "square to the view";
    // The depths must run near plane, mask, lens. A mask nearer than the near plane would be
    // clipped away, and one beyond the lens could not cover the lens's square edge.
    const float maskDepth = view.InverseTransformPoint(mask->position()).z;
    EXPECT_LT(maskDepth, atEye.z);
    EXPECT_GT(maskDepth, eye->nearClipPlane);

    const auto SideOf = [](const platform::Transform& t) {
      return t.gameObject().GetComponent<platform::MeshRenderer>()->size.x;
    };
    // Takes a point on the part's local x axis to a pixel column, so the lens and the mask, which
    // lie at different depths, can be compared as the eye sees them.
    const auto ScreenX = [&](const platform::Transform& t, float local) {
      return eye->WorldToScreenPoint(t.TransformPoint(platform::Vector3(local, 0.f, 0.f))).x;
    };
    const float centre = eye->WorldToScreenPoint(lens.position()).x;
    const float lensEdge = std::fabs(ScreenX(lens, SideOf(lens) / 2) - centre);
    // The share is measured from the mask's centre, so it is not halved as the lens's side is: on
    // a mask of side 2 the hole's edge lies at local x 0.299. On screen it must fall between 90%
    // and 100% of the way to the lens's edge.
    const float holeEdge = std::fabs(ScreenX(*mask, kHole * SideOf(*mask)) - centre);
    EXPECT_LT(holeEdge, lensEdge) << "the hole shows only the lens";
    EXPECT_GT(holeEdge, 0.9f * lensEdge) << "and most of it";
    // Taking the smaller and the larger of the two edges makes the check independent of which way
    // the mask's local x points on screen. One edge must lie left of pixel 0 and the other right
    // of pixel 2400.
    EXPECT_LT(std::min(ScreenX(*mask, -SideOf(*mask) / 2), ScreenX(*mask, SideOf(*mask) / 2)), 0.f);
    EXPECT_GT(std::max(ScreenX(*mask, -SideOf(*mask) / 2), ScreenX(*mask, SideOf(*mask) / 2)), 2400.f);

    player->GetAnimator()->SetInteger("Animation", 0);
    engine.Run(2);
    const platform::Transform& held = player->GetAnimator()->transform();
    // Two frames after lowering, the rifle must be back at its resting place. The next pass loads
    // another rifle into the same rig and starts from there.
    EXPECT_NEAR(glm::distance(held.localPosition(), game::PlayerController::kWeaponLocalPosition), 0.f, 1e-5f);
  }
}

TEST_F(CharacterTemplate, TheAllyTakesItsRifleFromItsBackAndStartsTheLevel) {
  GameObject& root = Make("Prefabs/Characters/Ally");
  auto* ally = root.GetComponent<game::AllyController>();
  ASSERT_NE(nullptr, ally);
  engine.Run(1);
  EXPECT_TRUE(ActiveMarker<game::SniperInBackReference>(root));
  EXPECT_FALSE(ActiveMarker<game::SniperReference>(root));
  EXPECT_FALSE(ActiveMarker<game::KnifeReference>(root));

  // The swap is timed, so it is checked after 1.2 seconds and not at once. The same action also
  // moves the game to IN_GAME, which no other step of this test does.
  ally->PlayTakeRifleInBack();
  RunFor(1.2f);
  EXPECT_TRUE(ActiveMarker<game::SniperReference>(root));
  EXPECT_FALSE(ActiveMarker<game::SniperInBackReference>(root));
  EXPECT_EQ(GameState::IN_GAME, DataState::GameState);
}

TEST_F(CharacterTemplate, TheEnemySoldierFallsAsARagdollOnTheCorpseLayer) {
  scene().CreateObject("Player").AddComponent<FakeHud>();
  GameObject& root = Make("Prefabs/Characters/EnemySoldier", {0.f, 0.f, 10.f});
  auto* soldier = root.GetComponent<game::SoldierController>();
  ASSERT_NE(nullptr, soldier);
  // The phase is set before the first frame, so the soldier already starts in a level that is
  // under way.
  DataState::GameState = GameState::IN_GAME;
  engine.Run(1);
  soldier->Die(nullptr, false, true);
  engine.Run(2);
  EXPECT_TRUE(soldier->IsDead());
  const int corpse = platform::LayerMask::NameToLayer("EnemyDie");
  // Every body part must have left animation for physics: a bone still kinematic would hang in the
  // air, and one on another layer would not count as a corpse. The rifle is passed over because it
  // falls as an object of its own.
  for (platform::Rigidbody* bone : root.GetComponentsInChildren<platform::Rigidbody>()) {
    if (bone->gameObject().name() == "Rifle") continue;  // the dropped weapon
    EXPECT_FALSE(bone->isKinematic()) << bone->gameObject().name();
    EXPECT_EQ(corpse, bone->gameObject().layer()) << bone->gameObject().name();
  }
  EXPECT_EQ(nullptr, root.transform().Find("Hips/Chest/Rifle"));  // dropped from the hands
}

}  // namespace
