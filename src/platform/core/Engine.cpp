#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/Input.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine()
    : scene_(std::make_unique<Scene>()),
      tasks_(std::make_unique<TaskScheduler>()),
      input_(std::make_unique<Input>()),
      previous_(gCurrent) {
  gCurrent = this;
  scene_->engine_ = this;
  Time::time_ = 0.f;
  Time::unscaledTime_ = 0.f;
  Time::frameCount_ = 0;
  Time::timeScale_ = 1.f;
  Time::deltaTime_ = 0.f;
  Time::unscaledDeltaTime_ = 0.f;
}

Engine::~Engine() {
  if (gCurrent != this) return;  // engines are made and dropped in stack order
  // The scene goes first: its components' teardown may still call into the systems.
  for (EngineSystem* system : systemOrder_) system->SceneUnloading(*scene_);
  scene_->DestroyAll();
  nextScene_.reset();
  tasks_->Clear();
  systemOrder_.clear();
  systems_.clear();
  gCurrent = previous_;
}

Engine& Engine::Current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

bool Engine::HasCurrent() { return gCurrent != nullptr; }

template <class F> void Engine::ForEachSystem(F&& call) {
  // Systems may be created while a phase runs (and re-sort the order); walk a snapshot.
  // The snapshot's storage is kept from frame to frame; a phase inside a phase (a system
  // stepping the engine) takes a copy of its own.
  if (walkingSystems_) {
    const auto systems = systemOrder_;
    for (EngineSystem* system : systems) call(*system);
    return;
  }
  walkingSystems_ = true;
  systemSnapshot_.assign(systemOrder_.begin(), systemOrder_.end());
  for (size_t i = 0; i < systemSnapshot_.size(); ++i) call(*systemSnapshot_[i]);
  walkingSystems_ = false;
}

void Engine::AdvanceTime(float unscaledSeconds) {
  const float unscaled = std::clamp(unscaledSeconds, 0.f, Time::kMaximumDeltaTime);
  Time::unscaledDeltaTime_ = unscaled;
  Time::deltaTime_ = unscaled * Time::timeScale_;
  Time::unscaledTime_ += unscaled;
  Time::time_ += Time::deltaTime_;
  ++Time::frameCount_;
  fixedAccumulator_ += Time::deltaTime_;
}

void Engine::RunFixedSteps() {
  // Float accumulation of 1/60 frames must not lose a step to rounding.
  constexpr float kSlack = 1e-5f;
  while (fixedAccumulator_ + kSlack >= Time::fixedDeltaTime_) {
    fixedAccumulator_ -= Time::fixedDeltaTime_;
    Time::inFixedStep_ = true;
    scene_->ForEachTaking(Scene::Moment::FixedUpdate, [](Component& c) {
      if (c.started_) c.FixedUpdate();
    });
    ForEachSystem([](EngineSystem& s) { s.FixedStep(); });
    Time::inFixedStep_ = false;
  }
  if (fixedAccumulator_ < 0.f) fixedAccumulator_ = 0.f;
}

void Engine::RunUpdates() {
  scene_->RunPendingStarts();
  scene_->ForEachTaking(Scene::Moment::Update, [](Component& c) {
    if (c.started_) c.Update();
  });
}

void Engine::Step(float unscaledSeconds) {
  inFrame_ = true;
  AdvanceTime(unscaledSeconds);
  input_->Poll();
  ForEachSystem([](EngineSystem& s) { s.PreUpdate(); });
  scene_->RunPendingStarts();
  RunFixedSteps();
  RunUpdates();
  tasks_->Update(Time::deltaTime_, Time::unscaledDeltaTime_);
  ForEachSystem([](EngineSystem& s) { s.AfterTasks(); });
  ForEachSystem([](EngineSystem& s) { s.LateUpdate(); });
  ForEachSystem([](EngineSystem& s) { s.Render(); });
  scene_->FlushDestroyed();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
  inFrame_ = false;
  if (nextScene_) ActivateScene(std::move(nextScene_));
}

void Engine::Run(int frames, float frameSeconds) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(frameSeconds);
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
  if (inFrame_) {
    nextScene_ = std::move(next);
    return;
  }
  ActivateScene(std::move(next));
}

void Engine::ActivateScene(std::unique_ptr<Scene> next) {
  ForEachSystem([&](EngineSystem& s) { s.SceneUnloading(*scene_); });
  scene_->DestroyAll();
  tasks_->Clear();
  scene_ = std::move(next);
  scene_->engine_ = this;
  Time::time_ = 0.f;
  fixedAccumulator_ = 0.f;
  // Wake everything the loader built, in file order.
  for (const auto& object : std::vector(scene_->objects_))
    for (const auto& c : std::vector(object->components_)) object->Awaken(*c);
}

}  // namespace platform
