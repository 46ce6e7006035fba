/*
 * Follows a clip from its keys to the skinned vertex. The first tests sample single channels
 * between, on and outside their keys; the later ones run the whole chain on a two-bone model: rest
 * pose, clip sampled over it, node matrices, joint matrices, vertex. That order matters, since
 * each step reads what the one before wrote into the caller's buffers.
 */
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/models/ClipSampling.h"

namespace platform {
namespace {

// Times and values run in parallel, one value per key. The node is left unset, which does for
// sampling a channel alone; a channel that goes into a clip needs it set, as Chain does.
AnimationChannel Channel(ChannelTarget target, Interpolation interpolation, std::vector<float> times, std::vector<Vector4> values) {
  AnimationChannel channel;
  channel.target = target;
  channel.interpolation = interpolation;
  channel.times = std::move(times);
  channel.values = std::move(values);
  return channel;
}

// Channel values hold a quaternion as x, y, z, w, while glm's constructor takes w first; mixing
// the two orders gives another rotation.
Vector4 QuarterTurnAboutY() {
  const Quaternion q = glm::angleAxis(glm::radians(90.f), Up());
  return {q.x, q.y, q.z, q.w};
}

TEST(ClipSampling, ChannelsInterpolateLinearlyStepAndHoldAtTheEnds) {
  const auto linear = Channel(ChannelTarget::Translation, Interpolation::Linear, {0.5f, 1.5f, 2.f},
                              {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 4, 0, 0}});
  const auto step = Channel(ChannelTarget::Translation, Interpolation::Step, {0.5f, 1.5f, 2.f},
                            {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 4, 0, 0}});
  struct Case {
    float time;
    Vector4 linear, step;
  };
  // At 1.75 the linear channel is (1.75 - 1.5) / (2 - 1.5) = 0.5 of the way from y 0 to y 4, so 2,
  // while the step channel still holds the key at 1.5. These fractions are exact in floats, which
  // is why EXPECT_EQ will do.
  for (const Case& c : {Case{0.f, {0, 0, 0, 0}, {0, 0, 0, 0}},       // before the first key: held
                        Case{0.5f, {0, 0, 0, 0}, {0, 0, 0, 0}},
                        Case{1.f, {1, 0, 0, 0}, {0, 0, 0, 0}},       // half way
                        Case{1.5f, {2, 0, 0, 0}, {2, 0, 0, 0}},      // on a key
                        Case{1.75f, {2, 2, 0, 0}, {2, 0, 0, 0}},
                        Case{9.f, {2, 4, 0, 0}, {2, 4, 0, 0}}}) {    // past the last key: held
    EXPECT_EQ(SampleChannel(linear, c.time), c.linear) << "linear at " << c.time;
    EXPECT_EQ(SampleChannel(step, c.time), c.step) << "step at " << c.time;
  }
  // With one key there is no second to blend towards, so its value holds before and after it.
  const auto single = Channel(ChannelTarget::Scale, Interpolation::Linear, {0.3f}, {{2, 2, 2, 0}});
  EXPECT_EQ(SampleChannel(single, 0.f), Vector4(2, 2, 2, 0));
  EXPECT_EQ(SampleChannel(single, 1.f), Vector4(2, 2, 2, 0));
}

TEST(ClipSampling, RotationsSlerpTheShortWayAtAnEvenPace) {
  const Quaternion halfTurn = glm::angleAxis(glm::radians(180.f), Up());
  // The same orientation with the opposite sign: the turn between must be the short one.
  const Vector4 nearSide{0, 0, 0, 1};
  // Blending the raw components half way would give w = 0.5 - 0.5 = 0, which is no rotation at
  // all; one end must have its sign flipped first.
  const Vector4 farSign{0, 0, 0, -1};
  struct Case {
    Vector4 to;
    float t;
    float expectDegrees;
  };
  // The 22.5 degree case tells slerp from a normalised lerp, which would reach only about 21.6
  // degrees there, well outside the 0.05 tolerance.
  for (const Case& c : {Case{QuarterTurnAboutY(), 0.5f, 45.f}, Case{QuarterTurnAboutY(), 0.25f, 22.5f},
                        Case{Vector4(halfTurn.x, halfTurn.y, halfTurn.z, halfTurn.w), 0.5f, 90.f},
                        Case{farSign, 0.5f, 0.f}}) {
    const auto channel = Channel(ChannelTarget::Rotation, Interpolation::Linear, {0.f, 1.f}, {nearSide, c.to});
    const Vector4 v = SampleChannel(channel, c.t);
    const Quaternion q(v.w, v.x, v.y, v.z);
    EXPECT_NEAR(glm::length(q), 1.f, 1e-5f);
    EXPECT_NEAR(Angle(Identity(), q), c.expectDegrees, 0.05f) << "t " << c.t;
  }
}

// A hips > chest chain, skinned with the chest's rest space as its bind.
ModelAsset Chain() {
  ModelAsset model;
  model.nodes.resize(2);
  model.nodes[0].name = "Hips";
  model.nodes[0].translation = {0, 1, 0};
  model.nodes[0].children = {1};
  model.nodes[1].name = "Chest";
  model.nodes[1].parent = 0;
  model.nodes[1].translation = {0, 0.5f, 0};
  model.roots = {0};
  ModelSkin skin;
  skin.joints = {0, 1};
  // The hips rest at y 1 and the chest at 1 + 0.5 = 1.5, so each inverse bind cancels its joint's
  // rest matrix and the rest pose leaves vertices where they are.
  skin.inverseBind = {glm::translate(Matrix4(1.f), Vector3(0, -1, 0)), glm::translate(Matrix4(1.f), Vector3(0, -1.5f, 0))};
  model.skins.push_back(skin);
  ModelAnimation bow;
  bow.name = "Bow";
  bow.duration = 1.f;
  // A quaternion holds half the angle, so the sine and cosine of 45 degrees make a 90 degree turn
  // about x.
  bow.channels.push_back(Channel(ChannelTarget::Rotation, Interpolation::Linear, {0.f, 1.f},
                                 {{0, 0, 0, 1}, {std::sin(glm::radians(45.f)), 0, 0, std::cos(glm::radians(45.f))}}));
  bow.channels[0].node = 1;
  model.animations.push_back(bow);
  return model;
}

TEST(ClipSampling, JointMatricesKeepTheRestPoseAndFollowTheBones) {
  const ModelAsset model = Chain();
  std::vector<NodePose> pose(2);
  std::vector<Matrix4> world(2), joints(2);
  ModelVertex onChest;
  onChest.position = {0, 2, 0};  // half a metre above the chest joint
  onChest.joints[0] = 1;
  onChest.weights[0] = 1.f;
  ModelVertex between = onChest;
  between.joints[1] = 0;
  between.weights[0] = between.weights[1] = 0.5f;

  struct Case {
    float time;
    Matrix4 meshWorld;
    Vector3 chestVertex, splitVertex;
  };
  const Matrix4 up10 = glm::translate(Matrix4(1.f), Vector3(0, 10, 0));
  // The vertex is 0.5 above the chest joint; a quarter turn about x takes (0, 0.5, 0) to (0, 0,
  // 0.5), and adding the joint's 1.5 gives (0, 1.5, 0.5). The split vertex averages that with the
  // hips' unmoved (0, 2, 0), giving (0, 1.75, 0.25).
  for (const Case& c : {Case{0.f, Matrix4(1.f), {0, 2, 0}, {0, 2, 0}},
                        // The chest pitched a quarter turn about x: the vertex swings forward (+z).
                        Case{1.f, Matrix4(1.f), {0, 1.5f, 0.5f}, {0, 1.75f, 0.25f}},
                        // Bones and mesh moved together: in the mesh's own space nothing changes.
                        Case{1.f, up10, {0, 1.5f, 0.5f}, {0, 1.75f, 0.25f}}}) {
    // The pose is reused between cases, so it goes back to rest before the clip is laid over it.
    RestPose(model, pose);
    SampleClip(model.animations[0], c.time, pose);
    NodeMatrices(model, pose, world);
    for (Matrix4& m : world) m = c.meshWorld * m;
    // The inverse mesh matrix takes out the meshWorld factor just put on every bone, leaving the
    // result in mesh space.
    JointMatrices(model.skins[0], world, glm::inverse(c.meshWorld), joints);
    const Vector3 chest = SkinVertex(onChest, joints);
    const Vector3 split = SkinVertex(between, joints);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(chest[axis], c.chestVertex[axis], 1e-5f) << "time " << c.time << " axis " << axis;
      EXPECT_NEAR(split[axis], c.splitVertex[axis], 1e-5f) << "time " << c.time << " axis " << axis;
    }
  }
}

TEST(ClipSampling, ClipsLeaveWhatTheyDoNotAnimate) {
  const ModelAsset model = Chain();
  std::vector<NodePose> pose(2);
  RestPose(model, pose);
  pose[0].translation = {5, 5, 5};  // the hips are somebody else's (a ragdoll's, say)
  SampleClip(model.animations[0], 0.5f, pose);
  EXPECT_EQ(pose[0].translation, Vector3(5, 5, 5));
  // The clip has only a rotation channel for the chest, so even on an animated node the
  // translation keeps its rest value.
  EXPECT_EQ(pose[1].translation, Vector3(0, 0.5f, 0));
  EXPECT_NEAR(Angle(Identity(), pose[1].rotation), 45.f, 0.05f);
}

}  // namespace
}  // namespace platform
