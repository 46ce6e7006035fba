/*
 * Implements what components share: access to the owner's scene and transform, enabling, tasks and
 * named messages. SetEnabled pairs the OnEnable and OnDisable calls through enabledCalled_. Tasks
 * are passed to a scheduler together with the component, so CancelTasks can drop them by owner.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform {

// Defined by the component registry; returns empty for unregistered types.
std::string RegisteredTypeName(const std::type_info& type);

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

std::string Component::typeName() const {
  // typeid on the dereferenced object yields the most derived type, not Component.
  std::string name = RegisteredTypeName(typeid(*this));
  if (!name.empty()) return name;
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
  return status == 0 ? demangled.get() : typeid(*this).name();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before Awake, after destruction or on an inactive object only the flag changes and no hook
  // runs.
  if (!awoken_ || destroyed_ || !owner_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    // Set before the hook runs, so an OnEnable that calls SetEnabled(false) gets its matching
    // OnDisable.
    enabledCalled_ = true;
    owner_->scene().startsPending_ = true;
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

bool Component::destroyPending() const { return destroyed_ || owner_->destroying(); }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

// Prefers the engine that owns the component's scene and falls back to the current one when the
// scene has none.
static TaskScheduler& SchedulerOf(const Component& c) {
  Engine* engine = c.scene().engine();
  return engine ? engine->tasks() : Engine::Current().tasks();
}

void Component::DelayTask(float seconds, std::function<void()> action) {
  SchedulerOf(*this).Delay(*this, seconds, TaskScheduler::Clock::Scaled, std::move(action));
}

void Component::DelayTaskRealtime(float seconds, std::function<void()> action) {
  SchedulerOf(*this).Delay(*this, seconds, TaskScheduler::Clock::Realtime, std::move(action));
}

void Component::StartFrameTask(std::function<bool()> step) { SchedulerOf(*this).EveryFrame(*this, std::move(step)); }

void Component::CancelTasks() { SchedulerOf(*this).CancelAll(*this); }

void Component::RegisterMessage(std::string name, std::function<void()> handler) {
  // Registering a name again replaces its earlier handler.
  messages_[std::move(name)] = std::move(handler);
}

bool Component::HandleMessage(const std::string& name) {
  const auto it = messages_.find(name);
  // False tells the caller that no handler ran, whether the name is unknown or the component is
  // inactive.
  if (it == messages_.end() || !isActiveAndEnabled()) return false;
  const auto handler = it->second;  // the handler may re-register
  handler();
  return true;
}

}  // namespace platform
