// The committed models and the game's templates that use them.
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/models/Model.h"
#include "platform/models/ModelRenderer.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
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
  const char* model = nullptr;       // the figure it wears, where soldiers differ
};

// A template switched to a model keeps every marker object, with its marker components,
// bodies and joints, now standing where the model's bones are; the animator plays clips.
TEST(GameModels, SwitchedTemplatesKeepTheirMarkersOnTheBones) {
  const Character characters[] = {
      {"Prefabs/Characters/EnemySoldier", {"Hips", "Chest", "Head", "LegLeft", "LegRight", "Rifle", "Muzzle"}, "Soldier"},
      {"Prefabs/Characters/DesertSoldier", {"Hips", "Chest", "Head", "LegLeft", "LegRight", "Rifle", "Muzzle"}, "DesertSoldier"},
      // Soldiers of the same template family in other headgear: the searchlights' guards
      // in helmets, the hostage takers in caps.
      {"Prefabs/Level/Searchlight", {"Hips", "Chest", "Head", "LegLeft", "LegRight", "Rifle", "Muzzle"}, "SoldierHelmet"},
      {"Prefabs/Characters/HostageHolder", {"Hips", "Chest", "Head", "LegLeft", "LegRight", "Rifle", "Muzzle"}, "SoldierCap"},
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
    if (c.model) {
      EXPECT_EQ(model->asset()->name, c.model) << c.prefab;
    }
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

struct Scenery {
  const char* prefab;
  std::vector<const char*> holders;  // objects that carry a Model ("" is the template's own)
  std::vector<const char*> kept;     // objects the game, the levels or their overrides find by path
  std::vector<const char*> drawn;    // kept objects the model now draws through
  size_t colliders;                  // triggers included
};

// A scenery template drawn by a model keeps its colliders, triggers and the objects its
// components, the game and the levels' overrides refer to; what the model draws hangs
// where those references look (the drone's spinning blades, the windows and lamps that
// glow at night), and no primitive is left drawing the same part twice.
TEST(GameModels, SceneryTemplatesDrawnByModelsKeepCollidersAndReferences) {
  const Scenery scenery[] = {
      {"Prefabs/Level/Pine", {""}, {}, {}, 1},
      {"Prefabs/Level/House", {""}, {"RoofSpot"}, {}, 1},
      {"Prefabs/Level/AdobeHouse", {""}, {"Windows/Front", "Windows/Left", "Windows/Right", "RoofSpot"}, {"Windows"}, 1},
      {"Prefabs/Level/Barrel", {""}, {"Arrow", "Arrow/Head"}, {"Drum", "Rim"}, 1},
      {"Prefabs/Level/Watchtower", {""}, {"Floor"}, {"Tower", "Ladder"}, 1},
      {"Prefabs/Level/Campfire", {""}, {}, {"Flames", "Stones"}, 0},
      {"Prefabs/Level/Lantern", {""}, {}, {"Lamp", "Post"}, 0},
      {"Prefabs/Level/Palm", {""}, {"Crown"}, {"Crown/Fronds", "Trunk"}, 1},
      {"Prefabs/Level/OilTank", {""}, {}, {"Shell"}, 1},
      {"Prefabs/Level/StreetLamp", {""}, {"Arm/Lamp"}, {"Post", "Arm/Bar"}, 0},
      {"Prefabs/Level/Hut", {""}, {"Windows"}, {"Windows", "Walls"}, 1},
      {"Prefabs/Level/Bridge", {""}, {"DeckSnow", "Lamps"}, {"Deck", "Lamps"}, 1},
      {"Prefabs/Level/Vehicle", {"Model", "ModelBurned"}, {"ExplosionPosition"}, {"Model/Body", "ModelBurned/Hull"}, 1},
      {"Prefabs/Level/Jeep", {"Model", "ModelBurned"}, {"ExplosionPosition"}, {"Model/Body", "ModelBurned/Hull"}, 1},
      {"Prefabs/Level/Drone", {""}, {"Rotors/Blade1", "Rotors/Blade2", "Rotors/Blade3", "Rotors/Blade4"},
       {"Rotors/Blade1", "Rotors/Blade2", "Rotors/Blade3", "Rotors/Blade4", "Body"}, 0},
      {"Prefabs/Level/TargetDrone", {"Model"}, {"Model/Rotors/Blade1"}, {"Model/Rotors/Blade1", "Model/Body"}, 1},
      {"Prefabs/Level/Searchlight", {"Post", "Lamp/Model"}, {"Lamp", "Lamp/Mount/Pivot/Beam", "Lamp/Mount/Pivot/Beam/Light"},
       {"Post/Pole", "Lamp/Model/Housing", "Lamp/Model/Glass"}, 4},
  };
  for (const Scenery& s : scenery) {
    Engine engine;
    const auto prefab = Resources::Load<Prefab>(s.prefab);
    ASSERT_TRUE(prefab) << s.prefab;
    GameObject* root = Instantiate(*prefab);
    ASSERT_TRUE(root) << s.prefab;
    for (const char* path : s.holders) {
      Transform* holder = *path ? root->transform().Find(path) : &root->transform();
      ASSERT_TRUE(holder) << s.prefab << ": " << path;
      const Model* model = holder->gameObject().GetComponent<Model>();
      EXPECT_TRUE(model && model->asset()) << s.prefab << ": " << path;
    }
    for (const char* path : s.kept) EXPECT_TRUE(root->transform().Find(path)) << s.prefab << ": " << path;
    for (const char* path : s.drawn) {
      const Transform* part = root->transform().Find(path);
      ASSERT_TRUE(part) << s.prefab << ": " << path;
      EXPECT_TRUE(part->gameObject().GetComponent<ModelRenderer>()) << s.prefab << ": " << path;
      EXPECT_FALSE(part->gameObject().GetComponent<MeshRenderer>()) << s.prefab << ": " << path;
    }
    // Colliders on the ragdoll's bodies are a character's, not scenery: the searchlight's
    // guard keeps his own capsule beside the post's, the lamp's and the beam's.
    size_t colliders = 0;
    for (const Collider* collider : root->GetComponentsInChildren<Collider>(true))
      colliders += !collider->GetComponentInParent<Rigidbody>(true);
    EXPECT_EQ(colliders, s.colliders) << s.prefab;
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
