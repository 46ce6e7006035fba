/*
 * Turns pointer samples into per-frame input state and provides a scripted source for them. Poll
 * takes one sample from the source and hands it to Apply, which compares it with the previous
 * frame to find presses, releases and movement; the static queries read the result from the
 * engine's current Input. ScriptedInput collects events through its chained calls and replays them
 * in Sample.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

Input& Input::Current() { return Engine::Current().input(); }

float Input::GetAxis(std::string_view name) {
  const Input& input = Current();
  if (name == "Mouse X") return input.delta_.x * input.sensitivity_;
  if (name == "Mouse Y") return input.delta_.y * input.sensitivity_;
  return 0.f;
}

void Input::SetSource(std::shared_ptr<InputSource> source) {
  source_ = std::move(source);
  // Frames count from the installation of a source, so a new script starts at its frame 0.
  sourceFrame_ = 0;
}

void Input::Poll() {
  if (!source_) {
    // Feeding the last state back in clears the press and release flags and the movement, while a
    // held button stays held.
    Apply(PointerSample{held_, position_, touchCount_});
    return;
  }
  Apply(source_->Sample(sourceFrame_++));
}

void Input::Apply(const PointerSample& sample) {
  // held_ and position_ still describe the previous frame here, so the flags and delta_ must be
  // worked out before both are overwritten below.
  pressedThisFrame_ = sample.down && !held_;
  releasedThisFrame_ = !sample.down && held_;
  // Movement only counts while the pointer is held or as it lifts: a finger that lands
  // somewhere new is not a drag from where the last one left.
  delta_ = (held_ && (sample.down || releasedThisFrame_)) ? sample.position - position_ : Vector2(0.f);
  held_ = sample.down;
  position_ = sample.position;
  touchCount_ = sample.touchCount;
}

ScriptedInput& ScriptedInput::Press(long frame, Vector2 position) {
  events_.push_back({frame, Event::kPress, position});
  return *this;
}

ScriptedInput& ScriptedInput::Move(long frame, Vector2 position) {
  events_.push_back({frame, Event::kMove, position});
  return *this;
}

ScriptedInput& ScriptedInput::Release(long frame) {
  events_.push_back({frame, Event::kRelease, Vector2(0.f)});
  return *this;
}

ScriptedInput& ScriptedInput::Drag(long startFrame, Vector2 from, Vector2 to, int frames) {
  Press(startFrame, from);
  const int steps = std::max(frames, 1);
  // A drag from x 0 to 8 over 4 frames, started at frame 10, moves to 2, 4, 6 and 8 on frames 11
  // to 14 and releases on 15. A frame count below 1 is taken as 1.
  for (int i = 1; i <= steps; ++i) Move(startFrame + i, from + (to - from) * (static_cast<float>(i) / steps));
  return Release(startFrame + steps + 1);
}

// state_ carries over between calls, so frames should be asked for in rising order; one without
// events repeats the last state. Events of the same frame apply in the order they were added.
PointerSample ScriptedInput::Sample(long frame) {
  for (const Event& e : events_) {
    if (e.frame != frame) continue;
    switch (e.kind) {
      case Event::kPress:
        state_.down = true;
        state_.position = e.position;
        state_.touchCount = 1;
        break;
      case Event::kMove:
        state_.position = e.position;
        break;
      case Event::kRelease:
        state_.down = false;
        state_.touchCount = 0;
        break;
    }
  }
  return state_;
}

}  // namespace platform
