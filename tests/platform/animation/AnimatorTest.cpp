/*
 * Drives an Animator one frame at a time and checks the state it is in, the events it sends and
 * where a pose puts its object. A test sets parameters or triggers, steps the engine so the
 * animator acts on them, then reads the animator and the event log. Numbers choose the state,
 * while triggers start one-shot clips that play out before the numbers are consulted again; only
 * Die is shown cutting in. The pose tests use a small controller written inline, so their lengths
 * and positions can be read beside the expectations.
 */
#include "AnimationFixture.h"

#include <glm/gtx/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace platform::testing {
namespace {

constexpr float kFrame = 1.f / 60.f;

TEST_F(AnimationTest, StartsInDefaultStateWithDefaults) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->GetInteger("Animation"), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.f);
  EXPECT_FALSE(animator->IsTriggerSet("Die"));
}

TEST_F(AnimationTest, ParametersChooseTheState) {
  struct Case {
    int animation;
    float velocity;
    const char* state;
  };
  // All cases run on one animator, so each also checks that the state before it is left. A
  // velocity of 0.1 is too low for Walk, an Animation of 7 matches no state and falls back to
  // Idle, and an Animation of 1 gives ScopeIn even at a velocity that would otherwise be enough to
  // walk.
  for (const Case& c : {Case{2, 0.f, "Run"}, Case{0, 0.5f, "Walk"}, Case{0, 0.1f, "Idle"}, Case{7, 0.f, "Idle"},
                        Case{1, 3.f, "ScopeIn"}}) {
    animator->SetInteger("Animation", c.animation);
    animator->SetFloat("Velocity", c.velocity);
    engine.Step(kFrame);
    EXPECT_EQ(animator->currentStateName(), c.state) << "Animation " << c.animation << ", Velocity " << c.velocity;
  }
}

TEST_F(AnimationTest, ClipEventsFireOnceAtTheirTimesAndReachTheHandler) {
  animator->SetTrigger("TakeRifleInBack");
  RunFor(3.f);
  // Asserted, not just expected, because the entries are indexed below and a missing event would
  // read past the end of the vector.
  ASSERT_EQ(log->Count("OnTakeRifle"), 1);
  ASSERT_EQ(log->Count("OnEndTakeRifle"), 1);
  // The clip starts on the first frame after the trigger (time 1/60) and runs in game time.
  EXPECT_NEAR(log->entries[0].time, 0.4f, 2 * kFrame);
  EXPECT_EQ(log->entries[0].name, "OnTakeRifle");
  EXPECT_NEAR(log->entries[1].time, 1.2f, 2 * kFrame);
  EXPECT_FALSE(animator->IsTriggerSet("TakeRifleInBack")) << "starting the clip consumes the trigger";
}

TEST_F(AnimationTest, EventsAreNotSentToDisabledHandlers) {
  log->SetEnabled(false);
  animator->SetTrigger("TakeRifleInBack");
  RunFor(2.f);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(AnimationTest, LoopingStateRaisesItsEventEveryPass) {
  animator->SetInteger("Animation", 2);  // Run: 0.5 s, OnStep at 0.1
  RunFor(2.05f);
  // The run lasts 123 frames, or 2.05 s. The event falls at about 0.1, 0.6, 1.1 and 1.6 s; a fifth
  // would need about 2.1 s.
  EXPECT_EQ(log->Count("OnStep"), 4);
}

TEST_F(AnimationTest, NonLoopingStateRaisesItsEventOnceAndHolds) {
  animator->SetInteger("Animation", 1);  // ScopeIn: 0.3 s, OnScoped at 0.25
  RunFor(2.f);
  EXPECT_EQ(log->Count("OnScoped"), 1);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);
  // Lowering and raising the scope again plays it again.
  animator->SetInteger("Animation", 0);
  // The frame in between lets the animator leave ScopeIn; without it there would be no new entry
  // to replay the event.
  engine.Step(kFrame);
  animator->SetInteger("Animation", 1);
  RunFor(1.f);
  EXPECT_EQ(log->Count("OnScoped"), 2);
}

TEST_F(AnimationTest, SpeedZeroOrTimeScaleZeroFreezesTimeEventsAndTriggers) {
  struct Case {
    float speed;
    float timeScale;
  };
  for (const Case& c : {Case{0.f, 1.f}, Case{1.f, 0.f}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
    // The second case starts from a clean animator and an empty log, since the first ends with
    // both events recorded.
    animator->Rebind();
    log->entries.clear();
    animator->SetTrigger("TakeRifleInBack");
    engine.Step(kFrame);  // the clip is running
    ASSERT_EQ(animator->currentStateName(), "TakeRifle");
    // One frame in, the clip is well short of its first event at 0.4 s, so both events are still
    // to come when time stops.
    const float clipTime = animator->clipTime();
    animator->speed = c.speed;
    Time::SetTimeScale(c.timeScale);
    // Input is still accepted while frozen. The trigger has to stay pending and the new number
    // must not change the state until time moves again.
    animator->SetTrigger("Reload");
    animator->SetInteger("Animation", 2);
    RunFor(3.f);
    EXPECT_TRUE(log->entries.empty());
    EXPECT_FLOAT_EQ(animator->clipTime(), clipTime);
    EXPECT_EQ(animator->currentStateName(), "TakeRifle");
    EXPECT_TRUE(animator->IsTriggerSet("Reload"));
    // Unfrozen, it carries on from where it stood.
    animator->speed = 1.f;
    Time::SetTimeScale(1.f);
    RunFor(3.f);
    // Three seconds are enough for the rest of TakeRifle and then the waiting Reload, each raising
    // its event once and not again for the frozen stretch.
    EXPECT_EQ(log->Count("OnTakeRifle"), 1);
    EXPECT_EQ(log->Count("OnReloaded"), 1);
  }
}

TEST_F(AnimationTest, SpeedScalesClipTime) {
  animator->speed = 2.f;
  animator->SetTrigger("TakeRifleInBack");
  // These are 15 frames, about 0.5 s of clip at double speed, which passes the event at 0.4 s. At
  // normal speed the clip would only have reached about 0.25 s.
  RunFor(0.25f);
  EXPECT_EQ(log->Count("OnTakeRifle"), 1) << "0.4 s of clip in 0.2 s of game time";
}

TEST_F(AnimationTest, OneShotReturnsToTheStateTheParametersChoose) {
  animator->SetInteger("Animation", 2);
  engine.Step(kFrame);
  ASSERT_EQ(animator->currentStateName(), "Run");
  animator->SetTrigger("Reload");
  engine.Step(kFrame);
  EXPECT_EQ(animator->currentStateName(), "Reload");
  EXPECT_TRUE(animator->isPlayingClip());
  animator->SetInteger("Animation", 0);  // changed while reloading: the clip is not cut
  RunFor(0.5f);
  EXPECT_EQ(animator->currentStateName(), "Reload");
  RunFor(0.6f);
  // Idle and not Run: the state after a clip comes from the parameters as they are when it ends,
  // not from the state it interrupted.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_FALSE(animator->isPlayingClip());
  EXPECT_EQ(log->Count("OnReloaded"), 1);
}

TEST_F(AnimationTest, TriggerDuringAClipWaitsForItsEnd) {
  animator->SetTrigger("TakeRifleInBack");
  engine.Step(kFrame);
  animator->SetTrigger("Reload");
  RunFor(1.f);
  EXPECT_EQ(animator->currentStateName(), "TakeRifle");
  EXPECT_TRUE(animator->IsTriggerSet("Reload"));
  // TakeRifle is still playing after one second and over within the next 0.3 s, at which point the
  // stored trigger starts Reload without being set again.
  RunFor(0.3f);
  EXPECT_EQ(animator->currentStateName(), "Reload");
  EXPECT_EQ(log->Count("OnEndTakeRifle"), 1);
  RunFor(1.1f);
  EXPECT_EQ(log->Count("OnReloaded"), 1);
}

TEST_F(AnimationTest, DeathCutsARunningClipAndStays) {
  animator->SetTrigger("Reload");
  RunFor(0.5f);
  animator->SetTrigger("Die");
  engine.Step(kFrame);
  EXPECT_EQ(animator->currentStateName(), "Die");
  // Neither a trigger nor a number may bring the model back; three seconds leave ample time for
  // either to act by mistake.
  animator->SetTrigger("Reload");
  animator->SetInteger("Animation", 2);
  RunFor(3.f);
  EXPECT_EQ(animator->currentStateName(), "Die");
  EXPECT_EQ(log->Count("OnReloaded"), 0) << "the cut reload never reaches its event";
  EXPECT_EQ(log->Count("OnFallen"), 1);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.f);
}

TEST_F(AnimationTest, RebindResetsParametersTriggersAndState) {
  animator->SetInteger("Animation", 2);
  animator->SetFloat("Velocity", 3.f);
  animator->SetTrigger("Die");
  RunFor(0.5f);
  // Set during Die, this trigger stays pending, so the rebind has something to clear.
  animator->SetTrigger("Reload");
  ASSERT_EQ(animator->currentStateName(), "Die");
  animator->Rebind();
  // Read straight after Rebind, with no frame between: the reset takes effect inside the call.
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_EQ(animator->GetInteger("Animation"), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Velocity"), 0.f);
  EXPECT_FALSE(animator->IsTriggerSet("Reload"));
  EXPECT_FLOAT_EQ(animator->clipTime(), 0.f);
  RunFor(1.f);
  EXPECT_EQ(animator->currentStateName(), "Idle") << "no trigger survives a rebind";
}

TEST_F(AnimationTest, HandlerThatRebindsStopsTheRestOfTheClip) {
  // The handler resets the animator in the middle of the animator's own event sending. When it
  // returns, the old clip must not be carried on, or OnEndTakeRifle at 1.2 s would arrive within
  // the two seconds run here.
  log->RegisterMessage("OnTakeRifle", [this] { animator->Rebind(); });
  animator->SetTrigger("TakeRifleInBack");
  RunFor(2.f);
  EXPECT_EQ(log->Count("OnEndTakeRifle"), 0);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimationTest, InactiveObjectKeepsOrLosesItsState) {
  for (const bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keepAnimatorStateOnDisable" : "state not kept");
    // Clears what the previous pass left behind, as the kept state would otherwise carry into the
    // pass that expects to lose it.
    animator->Rebind();
    animator->keepAnimatorStateOnDisable = keep;
    animator->SetInteger("Animation", 2);
    animator->SetTrigger("Reload");
    RunFor(0.5f);
    ASSERT_EQ(animator->currentStateName(), "Reload");
    const float clipTime = animator->clipTime();
    model->SetActive(false);
    RunFor(1.f);  // an inactive model does not animate
    model->SetActive(true);
    if (keep) {
      EXPECT_EQ(animator->currentStateName(), "Reload");
      EXPECT_FLOAT_EQ(animator->clipTime(), clipTime);
      // What is kept or lost is the whole animator: the clip, its time and the parameters
      // together. With the number back at 0, the parameters choose Idle and not Run.
      EXPECT_EQ(animator->GetInteger("Animation"), 2);
    } else {
      EXPECT_EQ(animator->currentStateName(), "Idle");
      EXPECT_EQ(animator->GetInteger("Animation"), 0);
    }
  }
}

TEST_F(AnimationTest, UnknownParameterIsIgnoredWithOneLine) {
  ::testing::internal::CaptureStderr();
  animator->SetInteger("Speed", 3);
  animator->SetInteger("Speed", 4);
  animator->SetTrigger("Velocity");  // a float, not a trigger
  const std::string err = ::testing::internal::GetCapturedStderr();
  // Read after the capture has ended, so nothing this call might print can enter the line count
  // below.
  EXPECT_EQ(animator->GetInteger("Speed"), 0);
  EXPECT_NE(err.find("'Model'"), std::string::npos) << err;
  EXPECT_NE(err.find("'Speed'"), std::string::npos) << err;
  // Three bad calls give two lines: one for "Speed", whose second use is not reported again, and
  // one for "Velocity", which exists but has another type.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
}

// A state's pose moves its object there over the state, and leaving the state puts the
// object back: a rifle raised to the eye and lowered again.
class AnimationPose : public ::testing::Test {
 protected:
  void SetUp() override {
    animator.SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({
      "parameters": [{"name": "Animation", "type": "int"}, {"name": "Reload", "type": "trigger"}],
      "defaultState": "Idle",
      "states": [{"name": "Raise", "length": 0.4, "loop": false, "conditions": [{"parameter": "Animation", "equals": 1}],
                  "pose": {"position": [0, 2, 0], "rotation": [0, 90, 0]}},
                 {"name": "Hold", "conditions": [{"parameter": "Animation", "equals": 2}],
                  "pose": {"position": [0, 0, 3], "rotation": [0, 0, 0]}},
                 {"name": "Idle"}],
      "clips": [{"name": "Reload", "trigger": "Reload", "length": 0.5}]})"),
                                                        "Rifle"));
    // The object is moved after the controller is set, and the tests expect it back at this place.
    // The animator therefore cannot take its resting place in SetController.
    model.transform().SetLocalPosition(kRest);
  }
  void ExpectAt(const Vector3& position, const Vector3& euler, const char* when) const {
    const Transform& t = model.transform();
    EXPECT_NEAR(glm::distance(t.localPosition(), position), 0.f, 1e-4f) << when;
    // The angle left over between the two rotations, in radians, so one tolerance covers every
    // axis.
    EXPECT_NEAR(glm::angle(t.localRotation() * glm::inverse(Euler(euler))), 0.f, 1e-3f) << when;
  }

  // Away from the origin, so that returning to rest cannot be confused with being reset to zero.
  const Vector3 kRest{1.f, 0.f, 0.f};
  // Members are initialised in the order declared, and each of these three is made from the one
  // before it, so the order must stay.
  Engine engine;
  GameObject& model = engine.scene().CreateObject("Rifle");
  Animator& animator = model.AddComponent<Animator>();
};

TEST_F(AnimationPose, EasesIntoThePoseOverTheStateAndBackOnLeaving) {
  engine.Run(5);
  ExpectAt(kRest, Vector3(0.f), "a state without a pose leaves the object alone");
  animator.SetInteger("Animation", 1);
  engine.Run(12);  // 0.2 s: half the state, half the way on an ease in and out
  // The ease is symmetric, so half the time is half the way: position (0.5, 1, 0) and 45 of the 90
  // degrees.
  ExpectAt(glm::mix(kRest, Vector3(0.f, 2.f, 0.f), 0.5f), Vector3(0.f, 45.f, 0.f), "half-way");
  engine.Run(30);
  ExpectAt(Vector3(0.f, 2.f, 0.f), Vector3(0.f, 90.f, 0.f), "at the end of the state");
  animator.SetTrigger("Reload");
  // Six frames are 0.1 s, still inside the 0.5 s clip. Reload has no pose of its own and must not
  // disturb the one already reached.
  engine.Run(6);
  ExpectAt(Vector3(0.f, 2.f, 0.f), Vector3(0.f, 90.f, 0.f), "a clip plays where the state left it");
  animator.SetInteger("Animation", 0);
  // Forty frames are about 0.67 s: some 0.4 s to finish the clip, then the rest for easing back
  // down.
  engine.Run(40);
  ExpectAt(kRest, Vector3(0.f), "lowered");
}

TEST_F(AnimationPose, LoopingStateHoldsItsPoseAtOnceAndRebindPutsTheObjectBack) {
  animator.SetInteger("Animation", 2);
  // One frame is enough, since a looping state has no end to ease towards.
  engine.Run(1);
  ExpectAt(Vector3(0.f, 0.f, 3.f), Vector3(0.f), "a looping state");
  animator.Rebind();
  // No frame runs between Rebind and this check, so the object is put back by the call itself.
  ExpectAt(kRest, Vector3(0.f), "rebound");
  engine.Run(1);
  ExpectAt(kRest, Vector3(0.f), "the default state has no pose");
}

TEST(Animation, AnimatorWithoutControllerDoesNothing) {
  Engine engine;
  auto& model = engine.scene().CreateObject("Model");
  auto& animator = model.AddComponent<Animator>();
  animator.SetTrigger("Die");
  animator.SetInteger("Animation", 2);
  engine.Run(10);
  // With no controller there are no states to name and no parameters to store, so the number set
  // above reads back as 0.
  EXPECT_EQ(animator.currentStateName(), "");
  EXPECT_EQ(animator.GetInteger("Animation"), 0);
}

}  // namespace
}  // namespace platform::testing
