#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/models/Model.h"
#include "platform/models/ModelRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

constexpr float kFrame = 1.f / 60.f;

struct Listener : Component {};

class ModelComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(SNIPER_TEST_DATA);
    const auto prefab = Resources::Load<Prefab>("models/MarkedFigure");
    ASSERT_TRUE(prefab);
    figure = Instantiate(*prefab);
    ASSERT_TRUE(figure);
    model = figure->GetComponent<Model>();
    animator = figure->GetComponent<Animator>();
    ASSERT_TRUE(model && animator);
  }
  void TearDown() override {
    Resources::ClearCache();
    Resources::SetRoot(SNIPER_ASSETS_DIR);
  }
  Transform& Node(const char* name) {
    Transform* node = model->FindNode(name);
    EXPECT_TRUE(node) << name;
    return *node;
  }
  float ChestTurn() { return Angle(Identity(), Node("Chest").localRotation()); }

  Engine engine;
  GameObject* figure = nullptr;
  Model* model = nullptr;
  Animator* animator = nullptr;
};

TEST_F(ModelComponentTest, TemplateMarkersBecomeTheModelsBonesAndKeepWhatTheyCarry) {
  Transform& hips = Node("Hips");
  Transform& chest = Node("Chest");
  // The template's own objects, taken over: their components and children are still there.
  EXPECT_TRUE(hips.gameObject().GetComponent<Rigidbody>());
  EXPECT_TRUE(chest.gameObject().GetComponent<Collider>());
  ASSERT_EQ(chest.children().size(), 2u);  // the template's rifle and the model's head
  EXPECT_EQ(chest.children()[0]->gameObject().name(), "Rifle");
  // ... moved into the model's skeleton at its rest placement.
  EXPECT_EQ(hips.parent(), &Node("Armature"));
  EXPECT_EQ(Node("Armature").parent(), &figure->transform());
  EXPECT_EQ(hips.localPosition(), Vector3(0.f, 1.f, 0.f));
  EXPECT_EQ(chest.localPosition(), Vector3(0.f, 0.5f, 0.f));
  // Nodes the template lacked are new objects, with the model's layer and tag.
  Transform& socket = Node("WeaponSocket");
  EXPECT_EQ(socket.parent(), &hips);
  EXPECT_EQ(socket.gameObject().layer(), figure->layer());
  // Exactly one object per node: nothing left over or made twice.
  int hipsCount = 0;
  for (GameObject* object : engine.scene().objects()) hipsCount += object->name() == "Hips";
  EXPECT_EQ(hipsCount, 1);

  const auto* body = Node("Body").gameObject().GetComponent<ModelRenderer>();
  ASSERT_TRUE(body);
  ASSERT_EQ(body->joints().size(), 3u);
  EXPECT_EQ(body->joints()[0].get(), &hips);
  EXPECT_EQ(body->joints()[2].get(), &Node("Head"));
  ASSERT_EQ(body->sharedMaterials().size(), 1u);
  EXPECT_EQ(body->sharedMaterials()[0]->name(), "Figure/Cloth");
  // At rest every joint matrix is the identity: the mesh stands as it was modelled.
  std::vector<Matrix4> joints;
  ASSERT_TRUE(body->JointMatrices(joints));
  for (const Matrix4& m : joints)
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], c == r ? 1.f : 0.f, 1e-5f);
}

TEST_F(ModelComponentTest, StatesPlayTheirClipsAndCrossFade) {
  engine.Run(5);
  EXPECT_NEAR(ChestTurn(), 0.f, 0.01f) << "Idle has no clip: the rest pose";
  animator->SetInteger("Animation", 1);
  engine.Step(kFrame);
  EXPECT_EQ(animator->currentStateName(), "Walk");
  const float firstFrame = ChestTurn();
  // Walk turns the chest a quarter turn by 0.5 s; the fade keeps the first frame well short
  // of the clip's own angle there (6 degrees at 1/60 s).
  EXPECT_GT(firstFrame, 0.f);
  EXPECT_LT(firstFrame, 3.f);
  engine.Run(29);  // 0.5 s into Walk, past the fade
  EXPECT_NEAR(ChestTurn(), 90.f, 1.5f);
  EXPECT_NEAR(Node("Hips").localPosition().y, 1.1f, 0.01f);
}

TEST_F(ModelComponentTest, TriggerClipsPlayWithTheirEventsAndStepKeys) {
  std::vector<float> hopped;
  auto& listener = figure->AddComponent<Listener>();
  listener.RegisterMessage("OnHopped", [&] { hopped.push_back(animator->clipTime()); });
  engine.Run(20);  // past the start's fade
  animator->SetTrigger("Hop");
  engine.Run(20);  // 1/3 s into the clip: the hips still on the first step key
  EXPECT_EQ(animator->currentStateName(), "Hop");
  EXPECT_NEAR(Node("Hips").localPosition().y, 1.f, 1e-4f);
  engine.Run(20);
  ASSERT_EQ(hopped.size(), 1u);
  EXPECT_NEAR(hopped[0], 0.5f, kFrame);
  EXPECT_NEAR(Node("Hips").localPosition().y, 2.f, 1e-4f) << "the step key holds its value";
}

TEST_F(ModelComponentTest, ADisabledAnimatorLeavesTheBonesToWhoeverMovesThem) {
  animator->SetInteger("Animation", 1);
  engine.Run(30);
  animator->SetEnabled(false);  // what a ragdoll does to a dead body
  Transform& hips = Node("Hips");
  hips.SetPosition(Vector3(3.f, 0.2f, 1.f));
  engine.Run(30);
  EXPECT_EQ(hips.position(), Vector3(3.f, 0.2f, 1.f));
}

TEST(ModelComponent, AMissingModelBuildsNothingAndSaysSo) {
  Engine engine;
  Resources::SetRoot(SNIPER_TEST_DATA);
  GameObject& object = engine.scene().CreateObject("Nobody");
  object.AddComponent<Animator>();
  ::testing::internal::CaptureStderr();
  Model& model = object.AddComponent<Model>();
  model.SetModelPath("models/NoSuchModel");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("models/NoSuchModel"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_TRUE(model.nodeObjects().empty());
  engine.Run(3);
  EXPECT_TRUE(object.transform().children().empty());
  Resources::ClearCache();
  Resources::SetRoot(SNIPER_ASSETS_DIR);
}

}  // namespace
}  // namespace platform
