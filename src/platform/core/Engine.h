#pragma once
// The engine: the running scene, time, tasks, tweens, input and the systems behind them
// (physics, animation, cameras, UI, audio ...), advanced one frame at a time.
//
// Frame order, fixed:
//   1. time advances (scaled by the time scale, clamped to kMaximumDeltaTime)
//   2. input is sampled; systems' PreUpdate (the UI event system reads the pointer here)
//   3. first-frame hooks (Start) of components that are due
//   4. physics steps, 0.02 s of scaled time each: FixedUpdate hooks, then the systems'
//      FixedStep (the physics world steps and raises trigger callbacks)
//   5. first-frame hooks of components made during the steps, then the per-frame hooks (Update)
//   6. delayed and frame-stepped tasks
//   7. systems' AfterTasks (tweens)
//   8. systems' LateUpdate (animation, virtual cameras), Render (cameras, after-render hooks)
//   9. deferred destruction; then a scene change asked during the frame takes effect
#include <algorithm>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace platform {

class TaskScheduler;
class Input;

// A service behind the scene: created on first use by `Engine::GetSystem<T>()`, told
// about every frame phase it cares about. Lower `order()` runs first in each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int order() const { return 0; }
  virtual void PreUpdate() {}
  virtual void FixedStep() {}
  virtual void AfterTasks() {}
  virtual void LateUpdate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  // The scene is about to be torn down (its objects still exist).
  virtual void SceneUnloading(Scene& /*scene*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game (the last one made that still exists).
  static Engine& Current();
  static bool HasCurrent();

  Scene& scene() { return *scene_; }
  TaskScheduler& tasks() { return *tasks_; }
  Input& input() { return *input_; }

  template <class T> T& GetSystem();
  template <class T> T* FindSystem() const;

  // Runs one frame that lasted `unscaledSeconds` of real time.
  void Step(float unscaledSeconds);
  // Runs `frames` frames of 1/60 s each (tests and headless runs).
  void Run(int frames, float frameSeconds = 1.f / 60.f);

  // Replaces the running scene at the end of the current frame (at once between frames).
  void ReplaceScene(std::unique_ptr<Scene> next);
  // Makes `next` the running scene now: tears down the old one, wakes the new one.
  void ActivateScene(std::unique_ptr<Scene> next);

  bool quitRequested() const { return quitRequested_; }
  void Quit() { quitRequested_ = true; }

 private:
  void AdvanceTime(float unscaledSeconds);
  void RunFixedSteps();
  void RunUpdates();
  template <class F> void ForEachSystem(F&& call);

  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> nextScene_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::unique_ptr<Input> input_;
  std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;
  std::vector<EngineSystem*> systemSnapshot_;
  bool walkingSystems_ = false;
  float fixedAccumulator_ = 0.f;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

template <class T> T* Engine::FindSystem() const {
  const auto it = systems_.find(std::type_index(typeid(T)));
  return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T> T& Engine::GetSystem() {
  if (T* existing = FindSystem<T>()) return *existing;
  auto created = std::make_unique<T>();
  T& ref = *created;
  systems_.emplace(std::type_index(typeid(T)), std::move(created));
  systemOrder_.push_back(&ref);
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
  return ref;
}

}  // namespace platform
