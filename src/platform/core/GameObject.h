#pragma once
// A scene object: name, tag, layer, active flag, transform and components. Objects are
// owned by their scene; code holds them through `Ref<GameObject>`.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace platform {

class Component;
class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // True once Destroy was asked for it or an ancestor; it still exists until frame end.
  bool destroying() const { return destroying_; }
  bool destroyPending() const override { return destroying_; }

  // Adds a component: Awake runs at once, then OnEnable when the object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(component);
    Awaken(ref);
    return ref;
  }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Depth first from this object; inactive objects are skipped unless asked for.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  // This object, then its parents up to the root.
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  // Calls the handler of that name on every component that registered one.
  bool SendMessage(const std::string& name);

  // Scene builders add components without running their moments, then call Awaken.
  void Attach(std::shared_ptr<Component> component);
  void Awaken(Component& component);
  void RemoveComponent(Component& component);  // deferred, like Destroy

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  void OnHierarchyActiveMaybeChanged(bool wasActive);
  // This object's or an ancestor's active flag or parent changed.
  void ActiveChanged();
  void PropagateActive(bool nowActive);
  int RootIndex() const;

  template <class T, class F> bool ForEachInChildren(bool includeInactive, F&& visit) const;
  // One address per type, to key the lookup cache (a cast per component is the cost it saves).
  template <class T> static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
  // The list changed (a component came, went or is going): the cached answers are stale.
  void ForgetLookups() const { lookups_.clear(); }

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroying_ = false;
  // activeInHierarchy() as of the last ask; stale here and below after any change.
  mutable bool activeStale_ = true;
  mutable bool activeInHierarchy_ = true;
  Transform transform_{*this};
  std::vector<std::shared_ptr<Component>> components_;
  // GetComponent's answers since the list last changed: per type asked, the first live
  // component of it, or null. Cleared, never shrunk, so steady frames allocate nothing.
  struct TypeLookup {
    const void* type;
    void* found;
  };
  mutable std::vector<TypeLookup> lookups_;
};

}  // namespace platform

#include "platform/core/Component.h"

namespace platform {

template <class T> T* GameObject::GetComponent() const {
  const void* type = TypeKey<T>();
  for (const TypeLookup& lookup : lookups_)
    if (lookup.type == type) return static_cast<T*>(lookup.found);
  T* found = nullptr;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) {
      found = t;
      break;
    }
  lookups_.push_back({type, static_cast<void*>(found)});
  return found;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) found.push_back(t);
  return found;
}

template <class T, class F> bool GameObject::ForEachInChildren(bool includeInactive, F&& visit) const {
  if (!includeInactive && !activeInHierarchy()) return true;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_)
      if (!visit(t)) return false;
  for (const Transform* child : transform_.children())
    if (!child->gameObject().ForEachInChildren<T>(includeInactive, visit)) return false;
  return true;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  ForEachInChildren<T>(includeInactive, [&](T* t) { found = t; return false; });
  return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  ForEachInChildren<T>(includeInactive, [&](T* t) { found.push_back(t); return true; });
  return found;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = &transform_; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (!includeInactive && !o.activeInHierarchy()) continue;
    if (T* c = o.GetComponent<T>()) return c;
  }
  return nullptr;
}

}  // namespace platform
