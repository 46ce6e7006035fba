// Most channels of a soldier's clips hold one value from first key to last and are set
// once when the animator binds; the bones must still stand where the clip puts them at
// every moment, in every state, the moving channels sampled as the clip has them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/models/ClipSampling.h"
#include "platform/models/Model.h"
#include "platform/resources/Resources.h"

namespace platform {
namespace {

constexpr float kFrame = 1.f / 60.f;

TEST(HeldChannels, BonesStandWhereTheClipPutsThemInEveryState) {
  Resources::SetRoot(SNIPER_ASSETS_DIR);
  Engine engine;
  GameObject& soldier = engine.scene().CreateObject("Soldier");
  Animator& animator = soldier.AddComponent<Animator>();
  animator.SetController(Resources::Load<AnimatorController>("Animations/Soldier"));
  Model& model = soldier.AddComponent<Model>();
  model.SetModelPath("Models/Soldier");
  ASSERT_TRUE(model.asset());
  const ModelAsset& asset = *model.asset();

  int compared = 0;
  // Idle and Aim (13 of their 16 channels held), Walk and Run (7 held), each past the fade in.
  for (const int animation : {0, 1, 2, 4}) {
    animator.SetInteger("Animation", animation);
    for (int frame = 0; frame < 40; ++frame) {
      engine.Step(kFrame);
      if (frame < 20) continue;
      const ModelAnimation* clip = asset.FindAnimation(animator.currentStateName());
      ASSERT_TRUE(clip) << animator.currentStateName();
      std::vector<NodePose> expected(asset.nodes.size());
      RestPose(asset, expected);
      SampleClip(*clip, animator.clipTime(), expected);
      for (const AnimationChannel& channel : clip->channels) {
        const Transform* bone = model.nodeObjects()[static_cast<size_t>(channel.node)].get();
        ASSERT_TRUE(bone);
        const NodePose& want = expected[static_cast<size_t>(channel.node)];
        SCOPED_TRACE(animator.currentStateName() + " " + asset.nodes[static_cast<size_t>(channel.node)].name);
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_NEAR(bone->localPosition()[axis], want.translation[axis], 1e-5f);
          EXPECT_NEAR(bone->localScale()[axis], want.scale[axis], 1e-5f);
        }
        EXPECT_NEAR(std::abs(glm::dot(bone->localRotation(), want.rotation)), 1.f, 1e-5f);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 4 * 20 * 10);  // every state's channels, over its last 20 frames
}

}  // namespace
}  // namespace platform
