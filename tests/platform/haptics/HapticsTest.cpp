/*
 * Checks the static Haptics front end by giving it a backend that writes pulses into a vector the
 * fixture owns. The tests play through Haptics and compare two traces: the pulses that reached the
 * motor and the events Haptics recorded, delivered or not. Backend, switch and record outlive a
 * single test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include "platform/haptics/Haptics.h"

using platform::HapticEvent;
using platform::Haptics;
using platform::HapticType;

namespace {

struct Pulse {
  float strength;
  int milliseconds;
};

// Haptics takes the motor over through a unique_ptr, so pulses go to a vector held by reference,
// which the test can still read and which must outlive the motor.
class FakeMotor final : public platform::HapticsBackend {
 public:
  FakeMotor(std::vector<Pulse>& pulses, bool present) : pulses_(pulses), present_(present) {}
  void Rumble(float strength, int milliseconds) override { pulses_.push_back({strength, milliseconds}); }
  bool canRumble() const override { return present_; }

 private:
  std::vector<Pulse>& pulses_;
  bool present_;
};

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Haptics::ClearRecorded();
    Haptics::SetEnabled(true);
  }
  void TearDown() override {
    // The motor refers to pulses_, so it is taken out before the fixture and its vector are
    // destroyed.
    Haptics::SetBackend(nullptr);
    Haptics::SetEnabled(true);
    Haptics::ClearRecorded();
  }
  std::vector<Pulse> pulses_;
};

TEST_F(HapticsTest, EachKindIsADistinctPulseOnTheMotor) {
  Haptics::SetBackend(std::make_unique<FakeMotor>(pulses_, true));
  Haptics::Play(HapticType::Success);
  Haptics::Play(HapticType::Failure);
  Haptics::Play(HapticType::MediumImpact);
  Haptics::Vibrate();
  ASSERT_EQ(pulses_.size(), 4u);
  EXPECT_LT(pulses_[0].milliseconds, pulses_[1].milliseconds);  // failure is felt longer
  EXPECT_LT(pulses_[2].milliseconds, pulses_[0].milliseconds);  // an impact is a tap
  EXPECT_GE(pulses_[3].milliseconds, 300);                       // a real vibration
  // Vibrate() is given no type, and its record is expected to hold Success in that field.
  const std::vector<HapticEvent> expected = {
      {HapticEvent::Kind::Feedback, HapticType::Success, false, true},
      {HapticEvent::Kind::Feedback, HapticType::Failure, false, true},
      {HapticEvent::Kind::Feedback, HapticType::MediumImpact, false, true},
      {HapticEvent::Kind::Vibrate, HapticType::Success, false, true}};
  EXPECT_EQ(Haptics::recorded(), expected);
}

TEST_F(HapticsTest, TheSwitchSilencesFeedbackButNotPlainVibration) {
  Haptics::SetBackend(std::make_unique<FakeMotor>(pulses_, true));
  Haptics::SetEnabled(false);
  EXPECT_FALSE(Haptics::enabled());
  Haptics::Play(HapticType::Failure, /*fallbackToVibration=*/true);
  Haptics::Vibrate();
  // Asking for the fallback does not get round the switch: the one pulse is Vibrate's, though both
  // calls are recorded.
  EXPECT_EQ(pulses_.size(), 1u);
  ASSERT_EQ(Haptics::recorded().size(), 2u);
  EXPECT_FALSE(Haptics::recorded()[0].delivered);
  EXPECT_TRUE(Haptics::recorded()[0].fallbackToVibration);
  EXPECT_TRUE(Haptics::recorded()[1].delivered);
}

TEST_F(HapticsTest, WithoutAMotorNothingIsFeltButEveryCallIsRecorded) {
  Haptics::Play(HapticType::Success);  // no backend at all
  Haptics::SetBackend(std::make_unique<FakeMotor>(pulses_, false));
  Haptics::Play(HapticType::MediumImpact);
  Haptics::Vibrate();
  EXPECT_TRUE(pulses_.empty());
  ASSERT_EQ(Haptics::recorded().size(), 3u);
  for (const HapticEvent& event : Haptics::recorded()) EXPECT_FALSE(event.delivered);
}

}  // namespace
