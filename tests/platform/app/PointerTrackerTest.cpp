#include <gtest/gtest.h>

#include "platform/app/PointerTracker.h"

namespace platform::testing {
namespace {

class Pointer : public ::testing::Test {
 protected:
  // A window of 640 × 360 points drawn at 1280 × 720 pixels (high DPI).
  void SetUp() override { tracker.SetWindowSize(640, 360, 1280, 720); }
  PointerTracker tracker;
};

TEST_F(Pointer, MousePositionBecomesDrawablePixelsFromTheBottomLeft) {
  tracker.MouseMoved(100, 60);
  EXPECT_EQ(tracker.sample().position, Vector2(200.f, 720.f - 120.f));
  tracker.MouseButton(true, 0, 0);
  EXPECT_EQ(tracker.sample().position, Vector2(0.f, 720.f));
  EXPECT_TRUE(tracker.sample().down);
  EXPECT_EQ(tracker.sample().touchCount, 1);
}

TEST_F(Pointer, ClickShorterThanAFrameIsSeenDownThenUp) {
  tracker.MouseButton(true, 10, 10);
  tracker.MouseButton(false, 10, 10);
  EXPECT_TRUE(tracker.NextFrame().down);
  EXPECT_FALSE(tracker.NextFrame().down);
  // A held press is not repeated as a new one after it is released.
  tracker.MouseButton(true, 10, 10);
  EXPECT_TRUE(tracker.NextFrame().down);
  EXPECT_TRUE(tracker.NextFrame().down);
  tracker.MouseButton(false, 10, 10);
  EXPECT_FALSE(tracker.NextFrame().down);
}

TEST_F(Pointer, FirstFingerDrivesThePointerAndOthersOnlyCount) {
  tracker.FingerDown(7, 0.5f, 0.5f);
  EXPECT_EQ(tracker.sample().position, Vector2(640.f, 360.f));
  tracker.FingerDown(8, 0.1f, 0.1f);
  tracker.FingerMoved(8, 0.2f, 0.2f);
  EXPECT_EQ(tracker.sample().position, Vector2(640.f, 360.f));
  EXPECT_EQ(tracker.sample().touchCount, 2);
  tracker.MouseMoved(0, 0);  // the mouse does not steal a finger's pointer
  EXPECT_EQ(tracker.sample().position, Vector2(640.f, 360.f));
  tracker.FingerMoved(7, 0.25f, 1.f);
  EXPECT_EQ(tracker.sample().position, Vector2(320.f, 0.f));
  tracker.FingerUp(7, 0.25f, 1.f);
  EXPECT_FALSE(tracker.sample().down);  // released though a finger remains
  EXPECT_EQ(tracker.sample().touchCount, 1);
  tracker.FingerUp(8, 0.2f, 0.2f);
  tracker.FingerDown(9, 0.f, 0.f);  // a new touch takes over
  EXPECT_TRUE(tracker.sample().down);
  EXPECT_EQ(tracker.sample().position, Vector2(0.f, 720.f));
}

TEST_F(Pointer, LosingFocusReleasesEverything) {
  tracker.FingerDown(1, 0.5f, 0.5f);
  tracker.ReleaseAll();
  EXPECT_FALSE(tracker.sample().down);
  EXPECT_EQ(tracker.sample().touchCount, 0);
  tracker.MouseButton(true, 5, 5);
  EXPECT_TRUE(tracker.sample().down);
}

}  // namespace
}  // namespace platform::testing
