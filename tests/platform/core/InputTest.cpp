/*
 * Checks how pointer samples become mouse button and axis readings. One test gives the engine a
 * scripted source and reads the static Input calls after each step, while the other feeds samples
 * straight to Apply without running frames. Both need a live engine, since its input is what the
 * static calls report.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using platform::Engine;
using platform::Input;
using platform::ScriptedInput;
using platform::Vector2;

namespace {
struct Frame {
  bool down, pressed, released;
  float axisX;
};
}  // namespace

TEST(Input, ScriptedDragGivesPressMovesAndRelease) {
  Engine engine;
  auto script = std::make_shared<ScriptedInput>();
  // 30 px over 3 moves is 10 px a frame; at sensitivity 0.1 the axis reads 1 on frames 2 to 4 and
  // 0 on the press and release.
  script->Drag(1, Vector2(100, 100), Vector2(130, 100), 3);  // press 1, moves 2..4, release 5
  engine.input().SetSource(script);
  engine.input().SetSensitivity(0.1f);
  std::vector<Frame> seen;
  for (int i = 0; i < 7; ++i) {
    engine.Step(1.f / 60.f);
    seen.push_back({Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
                    Input::GetAxis("Mouse X")});
  }
  const std::vector<bool> down = {false, true, true, true, true, false, false};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].down, down[i]);
    EXPECT_EQ(seen[i].pressed, i == 1);
    EXPECT_EQ(seen[i].released, i == 5);
    EXPECT_NEAR(seen[i].axisX, (i >= 2 && i <= 4) ? 1.f : 0.f, 1e-4f);  // 10 px a frame times 0.1
  }
}

TEST(Input, ANewTouchElsewhereIsNotADrag) {
  Engine engine;
  auto& input = engine.input();
  input.Apply({true, {10, 10}, 1});
  input.Apply({false, {10, 10}, 0});
  // The finger lands 490 px to the right of where it lifted. Measured from the old place that
  // would be a large jump, so a press must start from its own position.
  input.Apply({true, {500, 300}, 1});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.f);
}
