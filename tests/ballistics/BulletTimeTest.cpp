/*
 * Checks the kill-camera sequence from its start to the return of the normal view. A suitable shot
 * switches to the kill camera, which first rides a track moving with the bullet; close to the
 * target it changes to a track at the chest in slow motion, and the finish then restores camera
 * and time scale. Some tests launch a bullet by hand and call StartSequence themselves. Others
 * fire through the player's weapon, and must first point both the controller and the fixture at
 * that player's camera. Waiting loops carry a frame cap, so a missing event fails the test instead
 * of hanging it.
 */
#include <algorithm>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ballistics/BulletTime.h"
#include "ballistics/RiglinePathController.h"
#include "platform/resources/SceneBuilder.h"
#include "player/WeaponRig.h"
#include "ui/PauseController.h"

namespace firing_test {
namespace {

using platform::Vector3;

// The kill-camera rig of tests/data/ballistics/KillCam.json: bullet setups for shots of 5 to
// 30 units (a track behind the bullet) and 20 to 45 (a track beside it), one target setup
// (an orbit at the chest), the switch distance 2, the finish 4 and the slow time scale 0.2.
class BulletTime : public FiringTest {
 protected:
  void SetUp() override {
    FiringTest::SetUp();
    platform::SceneBuilder(scene(), "KillCam.json")
        .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/ballistics/KillCam.json"));
    bulletTime = scene().FindObjectOfType<game::BulletTime>();
    // A fatal failure in SetUp keeps googletest from running the test body, so the tests can use
    // bulletTime without checking it.
    ASSERT_NE(bulletTime, nullptr);
    mainCamera = scene().Find("MainCamera");
    killCamera = scene().Find("KillCamCamera", true);
  }

  // A kill-camera bullet at `at` flying along +z towards `body`, launched as the player
  // launches one; the sequence is not started yet.
  game::BulletController& KillCameraBullet(const Vector3& at, platform::GameObject* body, float speed = 5.f) {
    const auto prefab = platform::Resources::Load<platform::Prefab>("Prefabs/Bullet");
    platform::GameObject* object = platform::Instantiate(*prefab, at, platform::Identity());
    object->SetTag("PlayerBullet");
    object->SetLayer(Layer("PlayerBullet"));
    auto& bullet = *object->GetComponent<game::BulletController>();
    bullet.transform().SetLocalScale(bullet.transform().localScale() * 0.5f);
    bullet.speed = speed;
    bullet.playAnimation = true;
    // Links the shot to its target for the later camera stage; a null body leaves the link empty.
    if (body) bullet.enemyHit = platform::TransformRef(&body->transform());
    // This is the launch, so scale, speed, flag and target are set before it. The argument stays
    // null even when the target is known: the bullet flies along its rotation, and enemyHit
    // carries the target.
    bullet.OnInstantiate(nullptr);
    return bullet;
  }

  // A body with a chest marker at `at` + 1.3 up, outside every look-ahead layer so the
  // bullet passes through and only the camera's timing is watched.
  platform::GameObject& Target(const Vector3& at) {
    platform::GameObject& body = scene().CreateObject("Target");
    body.transform().SetPosition(at);
    // The marker sits at the height the bullets fly at, and it is the point where the target track
    // is expected.
    Child(body, "Chest", {0.f, 1.3f, 0.f}).AddComponent<game::BustReference>();
    body.AddComponent<game::KillableController>();
    return body;
  }

  // Both cameras are checked, so having both on or both off counts neither as shown nor as
  // restored.
  bool KillCameraShown() const { return killCamera->activeSelf() && !mainCamera->activeSelf(); }
  bool Restored() const {
    return !killCamera->activeSelf() && mainCamera->activeSelf() && platform::Time::timeScale() == 1.f;
  }
  // Gives the name of the track copy in use, or an empty string without one, which is how the band
  // cases spell "no sequence".
  std::string TrackName() const {
    return bulletTime->trackInstance ? bulletTime->trackInstance->gameObject().name() : "";
  }

  game::BulletTime* bulletTime = nullptr;
  // Tests that fire through the player replace this with the rig's camera, so that
  // KillCameraShown() and Restored() watch the camera that is really switched.
  platform::GameObject* mainCamera = nullptr;
  platform::GameObject* killCamera = nullptr;
};

struct BandCase {
  const char* name;
  float distance;
  const char* track;  // empty: no sequence
};

class BulletTimeBand : public BulletTime, public ::testing::WithParamInterface<BandCase> {};

// The bands 5 to 30 and 20 to 45 exclude their ends: 5 and 45 match nothing, and 30 matches the
// second alone. No case lies in the overlap between 20 and 30, so the expected track does not
// depend on a choice between two candidates.
TEST_P(BulletTimeBand, ShotDistanceChoosesAmongSetupsWhoseBandHoldsItStrictly) {
  const BandCase& c = GetParam();
  platform::GameObject& body = Target({0.f, 0.f, c.distance});
  game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 0.f}, &body);
  bulletTime->StartSequence(bullet.gameObject(), {0.f, 1.3f, c.distance});
  EXPECT_EQ(TrackName(), c.track);
  EXPECT_EQ(bulletTime->IsRunning(), *c.track != '\0');
  EXPECT_EQ(KillCameraShown(), *c.track != '\0');
}

INSTANTIATE_TEST_SUITE_P(BulletTime, BulletTimeBand,
                         ::testing::Values(BandCase{"BelowEveryBand", 3.f, ""},
                                           BandCase{"AtALowerBound", 5.f, ""},
                                           BandCase{"InsideTheFirst", 10.f, "BulletTrackBehind"},
                                           BandCase{"AtAnUpperBoundButInsideTheSecond", 30.f, "BulletTrackSide"},
                                           BandCase{"AtTheLastUpperBound", 45.f, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BulletTime, BulletStageRidesATrackCopyUnderTheBulletThatEndsAsTheBulletArrives) {
  platform::GameObject& body = Target({0.f, 0.f, 10.f});
  game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 0.f}, &body);
  bulletTime->StartSequence(bullet.gameObject(), {0.f, 1.3f, 10.f});

  platform::SmoothPath* track = bulletTime->trackInstance.get();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->transform().parent(), &bullet.transform()) << "the track travels with the bullet";
  // Authored at the origin, the copy's local pose is that authored pose.
  EXPECT_EQ(track->transform().localPosition(), Vector3(0.f));
  game::CameraCartController* cart = bulletTime->dollyInstance.get();
  ASSERT_NE(cart, nullptr);
  EXPECT_EQ(cart->cart->path.get(), track);
  // The cart covers its whole track in the time of the flight: 10 units at 5 a second take 2 s, so
  // its speed is half the path length per second.
  EXPECT_NEAR(cart->cart->speed, 5.f * track->PathLength() / 10.f, 1e-4f);
  EXPECT_EQ(cart->virtualCamera->LookAt.get(), &bullet.transform()) << "the cart looks at the bullet";
  EXPECT_EQ(platform::Time::timeScale(), 1.f) << "only the bullet is slow in this stage";

  // The cameras are compared after frames have run; the scene's live virtual camera and the one
  // the kill camera's brain follows must both be the cart's.
  engine.Run(2);
  EXPECT_EQ(platform::VirtualCamera::Live(scene()), cart->virtualCamera.get());
  EXPECT_EQ(killCamera->GetComponent<platform::CameraBrain>()->activeVirtualCamera(), cart->virtualCamera.get());
}

TEST_F(BulletTime, TargetStageBeginsStrictlyInsideTheSwitchDistanceAndOnlyOnce) {
  platform::GameObject& body = Target({0.f, 0.f, 10.f});
  // A bullet that stands still at exactly the switch distance from the target point.
  game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 8.f}, &body, 0.f);
  // Without this the lower bound of 5 would reject the shot and no sequence would start.
  bulletTime->bulletTackingSetup[0].minDistance = 1.f;  // a band that holds this 2-unit shot
  bulletTime->StartSequence(bullet.gameObject(), {0.f, 1.3f, 10.f});
  ASSERT_TRUE(bulletTime->IsRunning());
  engine.Run(3);
  EXPECT_FALSE(bulletTime->isLastCameraActive) << "at exactly the switch distance";
  EXPECT_EQ(platform::Time::timeScale(), 1.f);

  // The bullet's speed is 0, so this assignment alone moves it: 10 - 8.01 leaves 1.99, just under
  // the switch distance.
  bullet.transform().SetPosition({0.f, 1.3f, 8.01f});
  engine.Run(1);
  ASSERT_TRUE(bulletTime->isLastCameraActive);
  EXPECT_EQ(TrackName(), "EnemyTrackOrbit");
  platform::SmoothPath* target = bulletTime->trackInstance.get();
  const platform::GameObject* chest = scene().Find("Chest");
  EXPECT_NEAR(platform::Distance(target->transform().position(), chest->transform().position()), 0.f, 1e-5f)
      << "the target track sits at the chest";
  EXPECT_EQ(bulletTime->dollyInstance->virtualCamera->LookAt.get(), &chest->transform());
  // The bullet stage works out the cart's speed from the flight, while this stage leaves the
  // template's value as it is.
  EXPECT_FLOAT_EQ(bulletTime->dollyInstance->cart->speed, 0.8f) << "the template's own speed";
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);

  // The bullet stays inside the switch distance during these frames, so the condition keeps
  // holding; a stage that began again would replace the track copy. Ten frames are also far short
  // of the finish.
  engine.Run(10);
  EXPECT_EQ(bulletTime->trackInstance.get(), target) << "the target stage runs once";
  EXPECT_EQ(CountNamed("EnemyTrackOrbit"), 1);
  EXPECT_EQ(CountNamed("BulletTrackBehind"), 0) << "the bullet stage's copies are gone";
  EXPECT_EQ(CountNamed("BulletCart"), 0);
}

TEST_F(BulletTime, FinishWaitsHalfTheDurationInRealTimeThenRestoresEverything) {
  SoldierRig soldier = BuildSoldier(scene(), {0.f, 0.f, 10.f});
  AddFake<FakeAllySteps>("Ally").currentIndex = 1;
  soldier.soldier->playAnimOnDeath = true;
  // The index equals the ally's currentIndex above, which makes this soldier part of the current
  // step; KillShot::Fire sets up the same pair.
  soldier.root->AddComponent<FakeCompleter>().actionIndex = 1;
  PlayerRig rig = StartShooting();
  // The rig brings its own camera. The controller has to switch that one, and the fixture's
  // pointer has to follow, both before the shot is fired.
  bulletTime->mainCamera = rig.mainCamera;
  mainCamera = &rig.mainCamera->gameObject();

  rig.firing->OnClickFireButton();
  ASSERT_TRUE(bulletTime->IsRunning()) << "the player started the sequence";
  EXPECT_TRUE(KillCameraShown());
  // Up to the switch distance: 8 units at 5 a second, with a frame or two to spare.
  for (int frame = 0; frame < 200 && !bulletTime->isLastCameraActive; ++frame) engine.Run(1);
  // 8 units at 5 a second take 1.6 s, or 96 frames, so the cap of 200 leaves ample room.
  ASSERT_TRUE(bulletTime->isLastCameraActive);
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f);
  // Kept to show at the end that the finish ran on real time while the game's clock advanced at a
  // fifth of it.
  const float gameTimeAtSwitch = platform::Time::time();

  // At scale 0.2 the bullet flies about 1.9 * 0.2 * 5 = 1.9 of the last 2 units in this time,
  // which must be enough to meet the soldier's body.
  RunFor(1.9f);
  EXPECT_TRUE(KillCameraShown()) << "still within the 2 s of real time";
  EXPECT_TRUE(soldier.soldier->IsDead()) << "the kill is seen in slow motion";
  // The 1.9 s above were 114 frames at 60 a second, so the count goes on from there; the cap of
  // 150 frames is 2.5 s.
  int frames = 114;
  for (; frames < 150 && !Restored(); ++frames) engine.Run(1);
  EXPECT_TRUE(Restored());
  // The finish of 4 is halved to 2 s, and the tolerance leaves room for about one frame of 1/60 s.
  EXPECT_NEAR(frames / 60.f, 2.f, 0.02f) << "half the duration, in real time";
  EXPECT_NEAR(platform::Time::time() - gameTimeAtSwitch, 0.4f, 0.01f) << "2 s of real time at 0.2";
  EXPECT_FALSE(bulletTime->IsRunning());
  EXPECT_FALSE(bulletTime->trackInstance);
  EXPECT_FALSE(bulletTime->activeBullet);
  // One more frame runs before counting, so that the objects dropped at the finish have left the
  // scene.
  engine.Run(1);
  EXPECT_EQ(CountNamed("EnemyTrackOrbit") + CountNamed("EnemyCart") + CountNamed("Bullet"), 0);
  EXPECT_FALSE(rig.firing->IsBulletTimeAnimation());
  EXPECT_TRUE(rig.aim->IsEnable()) << "aiming is back";
}

// A kill-camera shot from the player at a soldier of the current step 10 units ahead.
struct KilledSoldier {
  SoldierRig soldier;
  PlayerRig rig;
};

// Starts the sequence by a click on the fire button, so the tests cover the path from the player's
// weapon to the kill camera.
class KillShot : public BulletTime {
 protected:
  KilledSoldier Fire() {
    KilledSoldier shot{BuildSoldier(scene(), {0.f, 0.f, 10.f}), {}};
    AddFake<FakeAllySteps>("Ally").currentIndex = 1;
    shot.soldier.soldier->playAnimOnDeath = true;
    shot.soldier.root->AddComponent<FakeCompleter>().actionIndex = 1;
    // The rig is filled in last, once the soldier and the current step are in place for the shot.
    shot.rig = StartShooting();
    bulletTime->mainCamera = shot.rig.mainCamera;
    mainCamera = &shot.rig.mainCamera->gameObject();
    shot.rig.firing->OnClickFireButton();
    return shot;
  }
};

TEST_F(KillShot, APauseDuringTheSlowMotionHoldsTheFinishAndResumesInSlowMotion) {
  auto& pause = scene().CreateObject("Pause").AddComponent<game::PauseController>();
  const KilledSoldier shot = Fire();
  ASSERT_TRUE(bulletTime->IsRunning());
  for (int frame = 0; frame < 200 && !bulletTime->isLastCameraActive; ++frame) engine.Run(1);
  ASSERT_TRUE(bulletTime->isLastCameraActive);
  RunFor(0.5f);

  pause.OnPause();
  // 5 s is far more than what is left of the 2 s finish, so a timer that kept counting real time
  // would bring the view back here.
  RunFor(5.f);
  EXPECT_TRUE(KillCameraShown()) << "the finish does not run down during the pause";
  EXPECT_EQ(platform::Time::timeScale(), 0.f) << "the game stays stopped under the pause panel";
  // The bullet's flight follows game time, so it stands still at scale 0 and the soldier is not
  // hit yet.
  EXPECT_FALSE(shot.soldier.soldier->IsDead());

  // The same call ends the pause. It must bring back the scale from before, 0.2, and not the
  // normal 1.
  pause.OnPause();
  EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.2f) << "back in slow motion";
  for (int frame = 0; frame < 300 && !Restored(); ++frame) engine.Run(1);
  EXPECT_TRUE(shot.soldier.soldier->IsDead()) << "the bullet was left to land";
  EXPECT_TRUE(Restored());
  EXPECT_FALSE(bulletTime->IsRunning());
}

// The view comes back only after the kill, however long the frames are.
class KillShotAtFrameRate : public KillShot, public ::testing::WithParamInterface<int> {};

TEST_P(KillShotAtFrameRate, TheFinishWaitsForTheBulletToLand) {
  const float frame = 1.f / static_cast<float>(GetParam());
  const KilledSoldier shot = Fire();
  ASSERT_TRUE(bulletTime->IsRunning());
  bool diedUnderTheKillCamera = false;
  // Limits the run to 20 s whatever the frame length, about 200 frames at 10 a second and 1200 at
  // 60.
  for (int n = 0; n < static_cast<int>(20.f / frame) && !Restored(); ++n) {
    engine.Run(1, frame);
    // Turns true at the first frame that finds the soldier dead with the kill camera on, and stays
    // false if the view was back before the kill.
    if (shot.soldier.soldier->IsDead() && !diedUnderTheKillCamera) diedUnderTheKillCamera = KillCameraShown();
  }
  EXPECT_TRUE(Restored());
  EXPECT_TRUE(shot.soldier.soldier->IsDead()) << "the finish beat the bullet";
  EXPECT_TRUE(diedUnderTheKillCamera) << "the kill is seen";
  EXPECT_FALSE(bulletTime->IsRunning());
}

// At 10 frames a second a bullet at 5 units a second moves half a unit per frame before the slow
// motion, so the stage change and the finish fall on coarse steps.
INSTANTIATE_TEST_SUITE_P(BulletTime, KillShotAtFrameRate, ::testing::Values(10, 60),
                         [](const auto& info) { return std::to_string(info.param) + "fps"; });

TEST_F(BulletTime, TargetDestroyedMidFlightStillRestoresTheWorldWithoutSlowMotion) {
  platform::GameObject& body = Target({0.f, 0.f, 10.f});
  // At 20 units a second the bullet comes within 2 units of the target after 0.4 s, or 24 frames,
  // well under the cap of 60.
  game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 0.f}, &body, 20.f);
  bulletTime->StartSequence(bullet.gameObject(), {0.f, 1.3f, 10.f});
  // The target goes after the sequence has started. The point given to StartSequence remains, so
  // the last stage must still begin and lead to the finish.
  scene().Destroy(body);
  for (int frame = 0; frame < 60 && !bulletTime->isLastCameraActive; ++frame) engine.Run(1);
  ASSERT_TRUE(bulletTime->isLastCameraActive);
  EXPECT_EQ(platform::Time::timeScale(), 1.f) << "no target, no slow motion";
  EXPECT_FALSE(bulletTime->trackInstance) << "no target track is placed";
  EXPECT_TRUE(KillCameraShown()) << "the kill camera keeps its last view until the finish";
  // Just over the 2 s that the finish takes.
  RunFor(2.1f);
  EXPECT_TRUE(Restored());
  EXPECT_FALSE(bulletTime->IsRunning());
}

TEST_F(BulletTime, BulletEndedBeforeTheTargetBringsTheViewBackAtOnce) {
  platform::GameObject& body = Target({0.f, 0.f, 10.f});
  game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 0.f}, &body);
  bulletTime->StartSequence(bullet.gameObject(), {0.f, 1.3f, 10.f});
  engine.Run(2);
  scene().Destroy(bullet.gameObject());  // an obstacle on the way, or the lifetime
  // Two frames and not 2 s: a bullet that ends before the last stage leaves no finish to wait for.
  engine.Run(2);
  EXPECT_TRUE(Restored());
  EXPECT_FALSE(bulletTime->IsRunning());
  EXPECT_EQ(CountNamed("BulletTrackBehind") + CountNamed("BulletCart"), 0);
}

TEST_F(BulletTime, RepeatedIdenticalShotsUseBothCandidateSetups) {
  std::set<std::string> used;
  // The pick may repeat, so shots go on until both tracks have been seen, up to 40 of them.
  for (int shot = 0; shot < 40 && used.size() < 2; ++shot) {
    // 25 lies in both bands, 5 to 30 and 20 to 45, so either track may be chosen.
    platform::GameObject& body = Target({0.f, 0.f, 25.f});
    game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 0.f}, &body);
    bulletTime->StartSequence(bullet.gameObject(), {0.f, 1.3f, 25.f});
    used.insert(TrackName());
    scene().Destroy(bullet.gameObject());
    scene().Destroy(body);
    // The controller must notice the lost bullet and stop within these frames, so that the next
    // shot starts from rest.
    engine.Run(2);
    ASSERT_FALSE(bulletTime->IsRunning());
  }
  EXPECT_EQ(used, (std::set<std::string>{"BulletTrackBehind", "BulletTrackSide"}));
}

TEST_F(BulletTime, SetupWithAMissingTemplateIsReportedOnceAndNeverChosen) {
  platform::GameObject& object = scene().CreateObject("BrokenRig");
  ::testing::internal::CaptureStderr();
  auto& broken = AddConfigured<game::BulletTime>(object, [](game::BulletTime& b) {
    game::BulletTrackingSetup setup;
    // The setup gets a cart but no track, and its upper bound of 100 is far above the 10-unit shot
    // below, so the distance does not exceed the band.
    setup.avaliableDolly = platform::Resources::Load<game::BulletTimeTemplate>("Prefabs/KillCam/BulletCart");
    setup.maxDistance = 100.f;
    b.bulletTackingSetup = {setup};
  });
  // The capture ends before the shot, so the report must come from setting up the component and
  // not from using it.
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(report.find("BulletTime on 'BrokenRig': bulletTackingSetup[0]"), std::string::npos) << report;
  // One line break in the captured text means one reported line in total.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1);

  game::BulletController& bullet = KillCameraBullet({0.f, 1.3f, 0.f}, nullptr);
  broken.StartSequence(bullet.gameObject(), {0.f, 1.3f, 10.f});
  EXPECT_FALSE(broken.IsRunning());
  EXPECT_FALSE(KillCameraShown());
}

TEST_F(BulletTime, SetupWithAnUnknownFieldFailsTheSceneNamingIt) {
  const auto document = nlohmann::json::parse(R"({"objects": [{"name": "Rig", "components": [
      {"type": "BulletTime", "bulletTackingSetup": [{"avaliableTrak": "Prefabs/KillCam/BulletTrackSide"}]}]}]})");
  // A try block is used because the text of the error is examined: it must name both the list and
  // the unknown key inside it. FAIL() is reached if Build throws nothing.
  try {
    platform::SceneBuilder(scene(), "Bad.json").Build(document);
    FAIL() << "the scene loaded";
  } catch (const platform::SceneLoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("bulletTackingSetup"), std::string::npos) << message;
    EXPECT_NE(message.find("avaliableTrak"), std::string::npos) << message;
  }
}

}  // namespace
}  // namespace firing_test
