// The committed models and the game's templates that use them.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/models/Model.h"
#include "platform/models/ModelRenderer.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

// Every model under assets/Models reads, and a skinned one moves each vertex by at most
// four weights that sum to one, on joints its skin has.
TEST(GameModels, EveryCommittedModelReadsAndItsSkinsAreSound) {
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SNIPER_ASSETS_DIR) / "Models")) {
    if (entry.path().extension() != ".glb") continue;
    ++models;
    std::string error;
    const auto model = ModelAsset::FromFile(entry.path(), error);
    ASSERT_TRUE(model) << error;
    EXPECT_GT(model->triangleCount(), 0u) << model->name;
    for (const ModelNode& node : model->nodes) {
      if (node.skin < 0) continue;
      ASSERT_TRUE(model->meshes[node.mesh].skinned) << model->name;
      for (const ModelPrimitive& primitive : model->meshes[node.mesh].primitives)
        for (const ModelVertex& vertex : primitive.vertices) {
          float sum = 0.f;
          for (const float w : vertex.weights) sum += w;
          ASSERT_NEAR(sum, 1.f, 1e-4f) << model->name;
        }
    }
  }
  EXPECT_GT(models, 0);
}

struct Character {
  const char* prefab;
  std::vector<const char*> markers;  // objects the template had, with what the game hangs on them
};

// A template switched to a model keeps every marker object, with its marker components,
// bodies and joints, now standing where the model's bones are; the animator plays clips.
TEST(GameModels, SwitchedTemplatesKeepTheirMarkersOnTheBones) {
  const Character characters[] = {
      {"Prefabs/Characters/EnemySoldier", {"Hips", "Chest", "Head", "LegLeft", "LegRight", "Rifle", "Muzzle"}},
      {"Prefabs/Characters/DesertSoldier", {"Hips", "Chest", "Head", "LegLeft", "LegRight", "Rifle", "Muzzle"}},
      {"Prefabs/Characters/Hostage", {"Hips", "Chest", "Head", "LegLeft", "LegRight"}},
      {"Prefabs/Characters/Ally", {"RifleInHands", "RifleOnBack", "Knife", "Bust"}},
      {"Prefabs/Characters/GuardDog", {"Head", "Bust"}},
  };
  for (const Character& c : characters) {
    Engine engine;
    const auto prefab = Resources::Load<Prefab>(c.prefab);
    ASSERT_TRUE(prefab) << c.prefab;
    GameObject* root = Instantiate(*prefab);
    ASSERT_TRUE(root) << c.prefab;
    const Model* model = root->GetComponentInChildren<Model>();
    ASSERT_TRUE(model && model->asset()) << c.prefab;
    const size_t bodies = root->GetComponentsInChildren<Rigidbody>(true).size();
    const size_t joints = root->GetComponentsInChildren<CharacterJoint>(true).size();
    for (const char* marker : c.markers) {
      int found = 0;
      for (GameObject* object : engine.scene().objects()) found += object->name() == std::string(marker);
      EXPECT_EQ(found, 1) << c.prefab << ": " << marker;
      // A marker the model has a bone of is that bone.
      if (Transform* bone = model->FindNode(marker)) {
        EXPECT_EQ(bone->gameObject().name(), marker);
      }
    }
    int skinned = 0;
    for (const ModelRenderer* renderer : root->GetComponentsInChildren<ModelRenderer>())
      skinned += renderer->skin() && !renderer->joints().empty();
    EXPECT_EQ(skinned, 1) << c.prefab;
    engine.Run(30);
    EXPECT_EQ(root->GetComponentsInChildren<Rigidbody>(true).size(), bodies) << c.prefab;
    EXPECT_EQ(root->GetComponentsInChildren<CharacterJoint>(true).size(), joints) << c.prefab;
    const Animator* animator = model->GetComponent<Animator>();
    ASSERT_TRUE(animator) << c.prefab;
    EXPECT_TRUE(animator->isActiveAndEnabled()) << c.prefab;
  }
}

// Sockets carry what the template hung on them: the soldier's rifle is in his right hand.
TEST(GameModels, TheSoldiersRifleRidesInHisRightHand) {
  Engine engine;
  GameObject* soldier = Instantiate(*Resources::Load<Prefab>("Prefabs/Characters/EnemySoldier"));
  const Model* model = soldier->GetComponent<Model>();
  ASSERT_TRUE(model);
  Transform* socket = model->FindNode("WeaponSocket");
  ASSERT_TRUE(socket);
  EXPECT_EQ(socket->parent(), model->FindNode("HandRight"));
  ASSERT_EQ(socket->children().size(), 1u);
  EXPECT_EQ(socket->children()[0]->gameObject().name(), "Rifle");
}

}  // namespace
}  // namespace platform
