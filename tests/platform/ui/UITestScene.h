/*
 * Gives widget tests an engine, helpers that build a scene, a pointer to move and a comparison of
 * rectangles. MakeCanvas comes first, and MakeRect and MakeButton then hang objects below it. The
 * pointer takes effect through engine steps: Frame sets its state and runs one frame, and Press,
 * Release and Tap are built on it. SetUp connects the pointer to the engine's input, so a derived
 * fixture with its own SetUp has to call this one.
 */
#pragma once
// A running engine with a full-screen canvas and a pointer the test moves frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::testing {

class UI : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetResolution(1920, 1080);
    engine_.input().SetSource(pointer_);
  }
  void TearDown() override {
    // Resolution and time scale are static and would carry over into the next test.
    Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight);
    Time::SetTimeScale(1.f);
  }

  GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    GameObject& object = engine_.scene().CreateObject(name);
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return object;
  }

  // A rectangle under `parent`, anchored at one point or stretched between two.
  RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 anchoredPosition, Vector2 sizeDelta, Vector2 pivot = Vector2(0.5f)) {
    GameObject& object = engine_.scene().CreateObject(name);
    // Parented before the rectangle is added, so the setters below already work against the right
    // parent.
    object.transform().SetParent(&parent.transform(), false);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(anchoredPosition);
    rect.SetSizeDelta(sizeDelta);
    return rect;
  }

  // A button with an image, covering `screenRect` of a canvas at scale 1.
  Button& MakeButton(GameObject& parent, const std::string& name, Rect2D screenRect) {
    // With anchors and pivot at 0 the anchored position and size are the rectangle's own numbers.
    RectTransform& rect = MakeRect(parent, name, Vector2(0.f), Vector2(0.f), screenRect.position(),
                                   screenRect.size(), Vector2(0.f));
    rect.gameObject().AddComponent<Image>();
    return rect.gameObject().AddComponent<Button>();
  }

  void Frame(bool down, Vector2 position) {
    pointer_->Set({down, position, down ? 1 : 0});
    engine_.Step(1.f / 60.f);
  }
  void Press(Vector2 position) { Frame(true, position); }
  void Release(Vector2 position) { Frame(false, position); }
  // Down and up fall in separate frames, so a tap takes two steps.
  void Tap(Vector2 position) {
    Press(position);
    Release(position);
  }

  Engine engine_;
  std::shared_ptr<LiveInput> pointer_ = std::make_shared<LiveInput>();
};

inline void ExpectRect(const Rect2D& actual, const Rect2D& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace platform::testing
