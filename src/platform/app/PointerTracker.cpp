/*
 * Folds mouse and finger events into one sample, which NextFrame hands out once per frame. Events
 * change the sample at once, while a press also sets pressPending_ so that a release before the
 * next frame cannot hide it. Whichever of mouse and finger presses first holds the pointer until
 * it lets go.
 */
#include "platform/app/PointerTracker.h"

#include <algorithm>

namespace platform {

void PointerTracker::SetWindowSize(int pointsWide, int pointsHigh, int pixelsWide, int pixelsHigh) {
  // At least 1 each, so FromPoints never divides by zero.
  pointsWide_ = std::max(pointsWide, 1);
  pointsHigh_ = std::max(pointsHigh, 1);
  pixelsWide_ = std::max(pixelsWide, 1);
  pixelsHigh_ = std::max(pixelsHigh, 1);
}

Vector2 PointerTracker::FromPoints(int x, int y) const {
  const float sx = static_cast<float>(pixelsWide_) / static_cast<float>(pointsWide_);
  const float sy = static_cast<float>(pixelsHigh_) / static_cast<float>(pointsHigh_);
  // With 1280x720 points on 2560x1440 pixels, (100, 50) becomes (200, 1340).
  return {static_cast<float>(x) * sx, static_cast<float>(pixelsHigh_) - static_cast<float>(y) * sy};
}

Vector2 PointerTracker::FromFraction(float x, float y) const {
  return {x * static_cast<float>(pixelsWide_), (1.f - y) * static_cast<float>(pixelsHigh_)};
}

void PointerTracker::CountTouches() {
  sample_.touchCount = fingers_.empty() ? (mouseDown_ ? 1 : 0) : static_cast<int>(fingers_.size());
}

void PointerTracker::MouseMoved(int x, int y) {
  if (primaryFinger_) return;  // a finger drives the pointer while it is down
  sample_.position = FromPoints(x, y);
}

void PointerTracker::MouseButton(bool pressed, int x, int y) {
  if (primaryFinger_) return;
  mouseDown_ = pressed;
  sample_.down = pressed;
  pressPending_ = pressPending_ || pressed;
  sample_.position = FromPoints(x, y);
  CountTouches();
}

void PointerTracker::FingerDown(int64_t finger, float x, float y) {
  fingers_.insert(finger);
  // A finger that lands while the mouse is held only counts as a touch, and does not take over
  // later.
  if (!primaryFinger_ && !mouseDown_) {
    primaryFinger_ = finger;
    sample_.down = true;
    pressPending_ = true;
    sample_.position = FromFraction(x, y);
  }
  CountTouches();
}

void PointerTracker::FingerMoved(int64_t finger, float x, float y) {
  if (primaryFinger_ == finger) sample_.position = FromFraction(x, y);
}

void PointerTracker::FingerUp(int64_t finger, float x, float y) {
  fingers_.erase(finger);
  if (primaryFinger_ == finger) {
    primaryFinger_.reset();
    sample_.down = false;
    sample_.position = FromFraction(x, y);
  }
  CountTouches();
}

PointerSample PointerTracker::NextFrame() {
  PointerSample frame = sample_;
  // Only the copy is changed: after a quick tap this frame reads down with one touch, the next
  // reads released with none.
  if (pressPending_) {
    frame.down = true;
    frame.touchCount = std::max(frame.touchCount, 1);
    pressPending_ = false;
  }
  return frame;
}

void PointerTracker::ReleaseAll() {
  fingers_.clear();
  primaryFinger_.reset();
  mouseDown_ = false;
  sample_.down = false;
  CountTouches();
}

}  // namespace platform
