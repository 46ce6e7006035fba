#pragma once
// Base of every behaviour attached to a game object. The scene calls the moments below;
// a component overrides the ones it uses.
//
//   Awake          once, when the component is created (made, added or loaded)
//   OnEnable       whenever it becomes active and enabled (after Awake)
//   Start          once, before the first frame in which it is active and enabled
//   Update         every frame while active and enabled
//   FixedUpdate    every physics step while active and enabled
//   OnTriggerEnter when a collider begins to overlap a trigger (see physics/)
//   OnAfterRender  after a camera on the same object has rendered
//   OnDisable      whenever it stops being active and enabled
//   OnDestroy      once, when it or its object is destroyed
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Ref.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Camera;
class Scene;
class Engine;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  // The registered type name (the one scene files use), or the C++ name otherwise.
  std::string typeName() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool destroyPending() const override;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  bool CompareTag(std::string_view tag) const;

  // Runs `action` after `seconds` of scaled game time (a later frame, even for 0).
  void DelayTask(float seconds, std::function<void()> action);
  // The same in real time: the time scale does not slow it.
  void DelayTaskRealtime(float seconds, std::function<void()> action);
  // Calls `step` once per frame, from the next frame on, until it returns false.
  void StartFrameTask(std::function<bool()> step);
  // Cancels every delayed and frame-stepped task of this component.
  void CancelTasks();

  // Named handlers that animation events and messages call (`GameObject::SendMessage`).
  void RegisterMessage(std::string name, std::function<void()> handler);
  bool HandleMessage(const std::string& name);

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // A component that does not override these is taken off the scene's walks the first
  // time it is called: most components only react to events or are read by systems.
  virtual void Update() { noUpdate_ = true; }
  virtual void FixedUpdate() { noFixedUpdate_ = true; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnAfterRender(Camera& /*camera*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  friend class ComponentCalls;
  friend class SceneBuilder;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool noUpdate_ = false;       // Update is the base one, which does nothing
  bool noFixedUpdate_ = false;  // the same for FixedUpdate
  unsigned walkStamp_ = 0;      // the last walk over the scene that called it
  std::unordered_map<std::string, std::function<void()>> messages_;
};

// The moments, for the engine systems that raise them (physics, cameras).
class ComponentCalls {
 public:
  static void TriggerEnter(Component& c, Collider& other) {
    if (c.isActiveAndEnabled()) c.OnTriggerEnter(other);
  }
  static void AfterRender(Component& c, Camera& camera) {
    if (c.isActiveAndEnabled()) c.OnAfterRender(camera);
  }
};

}  // namespace platform

#include "platform/core/GameObject.h"

namespace platform {
template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
}  // namespace platform
