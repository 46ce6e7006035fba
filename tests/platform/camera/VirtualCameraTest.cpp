/*
 * Checks the chain from virtual cameras to the real one: a brain picks one virtual camera a frame
 * and gives its pose and field of view to the camera on its own object. The track tests measure a
 * smooth curve by distance, with known points for open, looped and degenerate tracks. The last
 * test joins the parts: a cart moves along a track, its child virtual camera moves with it, and
 * the brain shows that view. Changes to virtual cameras and carts are checked after the engine has
 * run, since the work happens during a frame.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/DollyCart.h"
#include "platform/camera/SmoothPath.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/resources/SceneBuilder.h"

namespace platform {
namespace {

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class VirtualCameras : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cameraObject = engine.scene().CreateObject("KillCam");
    camera = &cameraObject.AddComponent<Camera>();
    // Placed on the camera's own object, because the brain moves that transform and sets that
    // camera's lens.
    brain = &cameraObject.AddComponent<CameraBrain>();
  }
  VirtualCamera& MakeVirtual(const char* name, int priority, Vector3 position) {
    GameObject& o = engine.scene().CreateObject(name);
    o.transform().SetPosition(position);
    auto& v = o.AddComponent<VirtualCamera>();
    // Set after the component was added, so among equals the order of the calls to this helper is
    // the order of enabling.
    v.priority = priority;
    return v;
  }

  Engine engine;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameras, BrainShowsTheHighestPriorityThenTheMostRecentlyEnabled) {
  VirtualCamera& low = MakeVirtual("Low", 5, {1, 0, 0});
  VirtualCamera& high = MakeVirtual("High", 20, {2, 0, 0});
  high.fieldOfView = 35.f;
  engine.Run(1);
  EXPECT_EQ(brain->activeVirtualCamera(), &high);
  ExpectNear(camera->transform().position(), {2, 0, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView, 35.f);

  high.SetEnabled(false);
  engine.Run(1);
  EXPECT_EQ(brain->activeVirtualCamera(), &low);

  // Same priority as Low but enabled later, so it takes over.
  VirtualCamera& rival = MakeVirtual("Rival", 5, {3, 0, 0});
  engine.Run(1);
  EXPECT_EQ(brain->activeVirtualCamera(), &rival);
  low.SetEnabled(false);
  low.SetEnabled(true);  // enabled again: the newest of the equals
  engine.Run(1);
  EXPECT_EQ(brain->activeVirtualCamera(), &low);

  low.gameObject().SetActive(false);
  rival.gameObject().SetActive(false);
  engine.Run(1);
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  // Low stood at (1, 0, 0) and was the last one shown; with no candidate the brain leaves the
  // camera untouched.
  ExpectNear(camera->transform().position(), {1, 0, 0});  // keeps its last view
}

TEST_F(VirtualCameras, FollowKeepsTheOffsetInTheTargetsFrameAndLookAtAims) {
  GameObject& bullet = engine.scene().CreateObject("Bullet");
  GameObject& target = engine.scene().CreateObject("Target");
  target.transform().SetPosition({0, 0, 50});
  VirtualCamera& v = MakeVirtual("Chase", 10, {0, 0, 0});
  v.Follow = bullet.transform();
  v.followOffset = {0, 1, -3};
  engine.Run(1);
  ExpectNear(camera->transform().position(), {0, 1, -3});

  bullet.transform().SetRotation(Euler(0, 90, 0));  // now flying along +x
  bullet.transform().SetPosition({10, 0, 0});
  v.LookAt = target.transform();
  engine.Run(1);
  // The quarter turn carries the offset (0, 1, -3) to (-3, 1, 0), and adding the bullet's (10, 0,
  // 0) gives (7, 1, 0).
  ExpectNear(camera->transform().position(), {7, 1, 0});
  // The aim is taken from the new position, so following has to be applied before looking.
  ExpectNear(camera->transform().forward(), Normalized(Vector3{0, 0, 50} - Vector3{7, 1, 0}));
  // The pose is also written to the virtual camera's own object, which is why the view holds once
  // the targets are gone.
  ExpectNear(v.transform().position(), {7, 1, 0});

  // Targets destroyed: the camera stays on its own object's pose.
  engine.scene().Destroy(bullet);
  engine.scene().Destroy(target);
  engine.Run(2);
  ExpectNear(camera->transform().position(), {7, 1, 0});
}

TEST(DollyTracks, LengthIsMeasuredAlongTheCurveThroughEveryWaypoint) {
  Engine engine;
  GameObject& o = engine.scene().CreateObject("Track");
  auto& track = o.AddComponent<SmoothPath>();
  track.SetWaypoints({{0, 0, 0}, {0, 0, 10}});
  EXPECT_NEAR(track.PathLength(), 10.f, 1e-3f);
  ExpectNear(track.EvaluatePosition(4.f), {0, 0, 4});
  ExpectNear(track.EvaluateTangent(4.f), {0, 0, 1});
  ExpectNear(track.EvaluatePosition(-3.f), {0, 0, 0});   // clamped on an open track
  ExpectNear(track.EvaluatePosition(99.f), {0, 0, 10});

  o.transform().SetPosition({5, 0, 0});
  o.transform().SetLocalScale({2, 2, 2});
  // Doubling the scale doubles the length, and distances are then given in world units too: 20
  // along the track is local z = 10, so world z = 20 beside the offset of 5 in x.
  EXPECT_NEAR(track.PathLength(), 20.f, 1e-3f);  // world units
  ExpectNear(track.EvaluatePosition(20.f), {5, 0, 20});

  track.SetWaypoints({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}});
  o.transform().SetLocalScale({1, 1, 1});
  ExpectNear(track.EvaluatePosition(track.PathLength()), {15, 0, 0});
  // The curve is longer than the chords and passes through the middle waypoint.
  EXPECT_GT(track.PathLength(), 2.f * std::sqrt(50.f));
  // Local (5, 0, 5) is world (10, 0, 5). Steps of 0.01 put some sample within about 0.005 of it,
  // well below the limit of 0.02.
  float nearest = 1e9f;
  for (float d = 0.f; d <= track.PathLength(); d += 0.01f)
    nearest = std::min(nearest, Distance(track.EvaluatePosition(d), {10, 0, 5}));
  EXPECT_LT(nearest, 0.02f);
}

TEST(DollyTracks, LoopedTrackWrapsAndDegenerateTracksStayPut) {
  Engine engine;
  GameObject& o = engine.scene().CreateObject("Loop");
  auto& track = o.AddComponent<SmoothPath>();
  track.SetWaypoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
  track.SetLooped(true);
  const float length = track.PathLength();
  EXPECT_GT(length, 30.f);
  // Distances wrap in both directions here, whereas an open track clamps them.
  ExpectNear(track.EvaluatePosition(length + 1.f), track.EvaluatePosition(1.f));
  ExpectNear(track.EvaluatePosition(-1.f), track.EvaluatePosition(length - 1.f));

  // The track is still looped but has length 0, so wrapping must not divide by the length.
  track.SetWaypoints({{1, 2, 3}});
  EXPECT_FLOAT_EQ(track.PathLength(), 0.f);
  ExpectNear(track.EvaluatePosition(5.f), {1, 2, 3});
  track.SetWaypoints({});
  // Without waypoints the object's own position is the answer.
  ExpectNear(track.EvaluatePosition(5.f), o.transform().position());
}

TEST(DollyCarts, CartReachesTheEndOfItsTrackAfterLengthOverSpeedCarryingItsCamera) {
  Engine engine;
  const auto scene = nlohmann::json::parse(R"({"objects": [
      {"id": "track", "name": "Track", "position": [0, 0, 5], "components": [
        {"type": "SmoothPath", "waypoints": [[0, 0, 0], [3, 0, 4], [0, 0, 12]]}]},
      {"name": "Cart", "components": [{"type": "DollyCart", "track": {"ref": "track"}, "speed": 4}],
       "children": [{"name": "CartCamera", "components": [{"type": "VirtualCamera", "priority": 30}]}]},
      {"name": "KillCam", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]}]})");
  SceneBuilder(engine.scene(), "dolly scene").Build(scene);
  auto* cart = engine.scene().FindObjectOfType<DollyCart>();
  auto* track = engine.scene().FindObjectOfType<SmoothPath>();
  auto* camera = engine.scene().FindObjectOfType<Camera>();
  ASSERT_TRUE(cart && track && camera);
  const float length = track->PathLength();
  // Truncated to whole frames: a length of 14 at speed 4 would give 210, with checks after 208 and
  // 211.
  const int frames = static_cast<int>(length / 4.f * 60.f);  // frames of 1/60 s
  const Vector3 end = track->EvaluatePosition(length);

  engine.Run(frames - 2);
  // At least two frames are missing, which is 4 * 2 / 60 = 0.13 units along the track, clear of
  // the 0.05 limit.
  EXPECT_GT(Distance(cart->transform().position(), end), 0.05f);
  EXPECT_NEAR(cart->position, 4.f * (frames - 2) / 60.f, 1e-3f);
  // Now one frame past the truncated count, which covers the lost fraction; the position must stop
  // at exactly the length.
  engine.Run(3);
  EXPECT_FLOAT_EQ(cart->position, length);
  ExpectNear(cart->transform().position(), end);
  // The virtual camera has no target and simply inherits the cart's pose. Equality in the same
  // frame needs the cart to move before the brain reads it.
  ExpectNear(camera->transform().position(), end);  // the cart carried the live camera
  ExpectNear(cart->transform().forward(), track->EvaluateTangent(length));
  engine.Run(30);
  ExpectNear(cart->transform().position(), end);  // it stops there

  // Time scale 0 holds the cart; a destroyed track leaves it where it was.
  cart->position = 1.f;
  Time::SetTimeScale(0.f);
  engine.Run(10);
  Time::SetTimeScale(1.f);
  EXPECT_FLOAT_EQ(cart->position, 1.f);
  // Evaluated while the track still exists; the pointer must not be used once the destruction
  // below has taken effect.
  const Vector3 held = track->EvaluatePosition(1.f);
  ExpectNear(cart->transform().position(), held);
  engine.scene().Destroy(track->gameObject());
  engine.Run(1);  // destruction takes effect at the end of this frame
  // Read only after the track has gone, because the cart may still move during the frame that
  // removes it.
  const Vector3 left = cart->transform().position();
  engine.Run(10);
  ExpectNear(cart->transform().position(), left);
}

}  // namespace
}  // namespace platform
