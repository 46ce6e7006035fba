/*
 * Keeps delayed actions and per-frame steps in one list and runs them from Update. New tasks are
 * appended at the end and cancelled ones are only marked. Callbacks may therefore add or cancel
 * tasks while the pass runs, and the marked ones are erased when it ends.
 */
#include "platform/tasks/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace platform {

void TaskScheduler::Delay(const Object& owner, float seconds, Clock clock, std::function<void()> action) {
  tasks_.push_back(Task{owner.weak_from_this(), &owner, clock, seconds, std::move(action), nullptr, Time::frameCount()});
}

void TaskScheduler::EveryFrame(const Object& owner, std::function<bool()> step) {
  tasks_.push_back(Task{owner.weak_from_this(), &owner, Clock::Scaled, 0.f, nullptr, std::move(step), Time::frameCount()});
}

void TaskScheduler::CancelAll(const Object& owner) {
  for (Task& t : tasks_)
    if (t.ownerKey == &owner) t.cancelled = true;
}

void TaskScheduler::Update(float scaledDelta, float unscaledDelta) {
  // Tasks made during this frame (by a hook, or by a task of this pass) start on the next.
  const long frame = Time::frameCount();
  // The size is read again on each turn, so tasks a callback adds are reached in this pass but
  // skipped by their frame number.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    if (tasks_[i].cancelled || tasks_[i].madeOnFrame >= frame) continue;
    if (const auto owner = tasks_[i].owner.lock(); !owner || owner->destroyPending()) {
      tasks_[i].cancelled = true;
      continue;
    }
    if (tasks_[i].step) {
      std::function<bool()> step = tasks_[i].step;  // the call may grow tasks_
      if (!step()) tasks_[i].cancelled = true;
      continue;
    }
    tasks_[i].remaining -= tasks_[i].clock == Clock::Scaled ? scaledDelta : unscaledDelta;
    if (tasks_[i].remaining > 0.f) continue;
    tasks_[i].cancelled = true;
    // Moved out before the call, since the action may add tasks and so reallocate the vector
    // holding it.
    std::function<void()> action = std::move(tasks_[i].action);
    action();
  }
  std::erase_if(tasks_, [](const Task& t) { return t.cancelled; });
}

}  // namespace platform
