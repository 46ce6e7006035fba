#pragma once
// Turns the window's mouse and touch events into the pointer the game reads: the left
// mouse button, or the first finger on a touch screen, is the primary pointer. Window
// coordinates (points, origin top-left) become output pixels from the bottom-left, so a
// high-DPI window reports the same pixels the renderer draws.
//
// A finger that lands while none is down becomes the primary one; while it stays down,
// other fingers only add to the touch count. When the primary finger lifts the pointer
// is released, even if other fingers remain. A tap shorter than a frame still counts:
// the frame after it sees the pointer down, the next one sees it released.
#include <cstdint>
#include <optional>
#include <set>

#include "platform/input/Input.h"

namespace platform {

class PointerTracker {
 public:
  // The window's size in points and its drawable size in pixels.
  void SetWindowSize(int pointsWide, int pointsHigh, int pixelsWide, int pixelsHigh);

  void MouseMoved(int x, int y);
  void MouseButton(bool pressed, int x, int y);  // the left button only
  // Touch positions are fractions of the window (0..1 from the top-left).
  void FingerDown(int64_t finger, float x, float y);
  void FingerMoved(int64_t finger, float x, float y);
  void FingerUp(int64_t finger, float x, float y);
  // The window lost focus or the mouse left it while pressed: let go.
  void ReleaseAll();

  // The pointer as the coming frame should see it (call once per frame).
  PointerSample NextFrame();
  // The pointer as the events left it.
  const PointerSample& sample() const { return sample_; }

 private:
  Vector2 FromPoints(int x, int y) const;
  Vector2 FromFraction(float x, float y) const;
  void CountTouches();

  PointerSample sample_;
  int pointsWide_ = 1, pointsHigh_ = 1, pixelsWide_ = 1, pixelsHigh_ = 1;
  bool mouseDown_ = false;
  bool pressPending_ = false;  // a press the game has not seen yet
  std::set<int64_t> fingers_;
  std::optional<int64_t> primaryFinger_;
};

}  // namespace platform
