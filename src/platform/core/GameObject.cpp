/*
 * Turns changes of an object's active flag into OnEnable and OnDisable calls on its components.
 * The effective state is cached: a change marks the subtree stale, and the next question works it
 * out again from the object's own flag and its parent. When the answer has flipped, the hooks run
 * down the subtree. A component's enabledCalled_ flag keeps the two hooks paired.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

GameObject::~GameObject() {
  // Children are owned by the scene; unlink so no transform points at freed memory.
  for (Transform* child : transform_.children_) {
    child->parent_ = nullptr;
    child->ParentChanged();
  }
  transform_.DetachFromParent();
}

bool GameObject::activeInHierarchy() const {
  if (activeStale_) {
    const Transform* parent = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy());
    activeStale_ = false;
  }
  return activeInHierarchy_;
}

void GameObject::ActiveChanged() {
  // A child with a fresh answer either asked its parent, which made the parent fresh too, or is
  // off by its own flag, so stopping at a stale object misses nothing.
  if (activeStale_) return;
  activeStale_ = true;
  for (Transform* child : transform_.children_) child->gameObject().ActiveChanged();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  ActiveChanged();
  OnHierarchyActiveMaybeChanged(wasActive);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
  const bool nowActive = activeInHierarchy();
  // Under an inactive parent the flag flips but both answers are false, so no hook runs.
  if (nowActive != wasActive) PropagateActive(nowActive);
}

void GameObject::PropagateActive(bool nowActive) {
  if (!nowActive && scene_.engine()) {
    // Like coroutines, an object's waiting tasks end when it goes inactive.
    for (const auto& c : components_) scene_.engine()->tasks().CancelAll(*c);
  }
  // Hooks may add components, so the walk uses a copy.
  const auto components = components_;
  for (const auto& c : components) {
    // Components not yet awoken get their OnEnable from Awaken.
    if (c->destroyed_ || !c->awoken_) continue;
    if (nowActive && c->enabled_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      scene_.startsPending_ = true;
      c->OnEnable();
    } else if (!nowActive && c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
  }
  const auto children = transform_.children();
  for (Transform* child : children)
    if (child->gameObject().activeSelf_) child->gameObject().PropagateActive(nowActive);
}

int GameObject::RootIndex() const { return scene_.RootIndexOf(*this); }

bool GameObject::SendMessage(const std::string& name) {
  bool handled = false;
  const auto components = components_;
  for (const auto& c : components)
    if (!c->destroyed_ && c->HandleMessage(name)) handled = true;
  return handled;
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->owner_ = this;
  components_.push_back(std::move(component));
  // A cached null for this type would hide the new component.
  ForgetLookups();
  scene_.ComponentsChanged();
}

void GameObject::Awaken(Component& component) {
  if (component.awoken_) return;
  component.awoken_ = true;
  component.Awake();
  // Awake may have destroyed or disabled the component or switched the object off. On an inactive
  // object OnEnable waits for PropagateActive.
  if (component.destroyed_ || !component.enabled_ || !activeInHierarchy()) return;
  component.enabledCalled_ = true;
  scene_.startsPending_ = true;
  component.OnEnable();
}

void GameObject::RemoveComponent(Component& component) { scene_.Destroy(component); }

}  // namespace platform
