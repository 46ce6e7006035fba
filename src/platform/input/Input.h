#pragma once
// The pointer as the game reads it: the primary button pressed, held and released this
// frame, its position in pixels from the bottom-left corner, and the movement axes
// "Mouse X" and "Mouse Y" (movement since the last frame in pixels times the sensitivity
// of the project settings). A source (the SDL window, a script, the autoplayer) feeds it.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// What a source reports for one frame.
struct PointerSample {
  bool down = false;         // the primary pointer is pressed now
  Vector2 position{0.f};     // pixels, origin bottom-left
  int touchCount = 0;        // fingers on the screen (pointer sources report 0 or 1)
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once per frame; `frame` counts frames since the source was installed.
  virtual PointerSample Sample(long frame) = 0;
};

class Input {
 public:
  static Input& Current();

  static bool GetMouseButtonDown(int button) { return button == 0 && Current().pressedThisFrame_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && Current().releasedThisFrame_; }
  static bool GetMouseButton(int button) { return button == 0 && Current().held_; }
  static Vector2 mousePosition() { return Current().position_; }
  static float GetAxis(std::string_view name);
  static int touchCount() { return Current().touchCount_; }
  static bool multiTouchEnabled() { return Current().multiTouchEnabled_; }
  static void SetMultiTouchEnabled(bool enabled) { Current().multiTouchEnabled_ = enabled; }

  void SetSource(std::shared_ptr<InputSource> source);
  InputSource* source() const { return source_.get(); }
  void SetSensitivity(float sensitivity) { sensitivity_ = sensitivity; }
  float sensitivity() const { return sensitivity_; }

  // Reads the source for this frame (the engine calls it first in every frame).
  void Poll();
  // Sets this frame's state directly (tests of single frames).
  void Apply(const PointerSample& sample);

 private:
  std::shared_ptr<InputSource> source_;
  long sourceFrame_ = 0;
  bool held_ = false;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  Vector2 position_{0.f};
  Vector2 delta_{0.f};
  int touchCount_ = 0;
  bool multiTouchEnabled_ = true;
  float sensitivity_ = 0.1f;
};

// A scripted pointer: presses, moves and releases at given frames (tests, the autoplayer).
class ScriptedInput : public InputSource {
 public:
  ScriptedInput& Press(long frame, Vector2 position);
  ScriptedInput& Move(long frame, Vector2 position);
  ScriptedInput& Release(long frame);
  // A press at `from`, a straight drag over `frames` frames, a release one frame later.
  ScriptedInput& Drag(long startFrame, Vector2 from, Vector2 to, int frames);
  PointerSample Sample(long frame) override;

 private:
  struct Event {
    long frame;
    enum Kind { kPress, kMove, kRelease } kind;
    Vector2 position;
  };
  std::vector<Event> events_;
  PointerSample state_;
};

// A source whose state the owner sets between frames (the autoplayer, the SDL window).
class LiveInput : public InputSource {
 public:
  void Set(const PointerSample& sample) { state_ = sample; }
  const PointerSample& state() const { return state_; }
  PointerSample Sample(long) override { return state_; }

 private:
  PointerSample state_;
};

}  // namespace platform
