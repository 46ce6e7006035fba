#pragma once
// Delayed and frame-stepped tasks. Each task belongs to an object (a component, or a game
// object for delayed destruction): it never runs once that owner is destroyed, and the
// owner's tasks are cancelled together. A task runs at the earliest on the frame after
// the one it was made in, so a 0-second wait never resumes within the call that made it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class TaskScheduler {
 public:
  enum class Clock { Scaled, Realtime };

  void Delay(const Object& owner, float seconds, Clock clock, std::function<void()> action);
  // `step` runs once per frame from the next frame on, until it returns false.
  void EveryFrame(const Object& owner, std::function<bool()> step);
  void CancelAll(const Object& owner);
  void Clear() { tasks_.clear(); }

  // Advances the clocks and runs what is due, in the order the tasks were made.
  void Update(float scaledDelta, float unscaledDelta);
  size_t pendingCount() const { return tasks_.size(); }

 private:
  struct Task {
    std::weak_ptr<const Object> owner;
    const Object* ownerKey;
    Clock clock;
    float remaining;
    std::function<void()> action;
    std::function<bool()> step;
    long madeOnFrame;
    bool cancelled = false;
  };
  std::vector<Task> tasks_;
};

}  // namespace platform
