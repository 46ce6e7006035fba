#pragma once
// A scene owns its objects. Objects are kept in creation order; root order (the sibling
// order of objects without a parent) is that order too. Destruction asked during a frame
// happens at the end of it, so handles stay valid for the rest of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

namespace platform {

class Engine;

class Scene {
 public:
  explicit Scene(std::string name = "Untitled", int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  // The engine running this scene; null while the scene is still being built.
  Engine* engine() const { return engine_; }

  // A new, active, empty object at the root.
  GameObject& CreateObject(std::string name = "GameObject");
  // Objects that are not destroyed, in creation order.
  std::vector<GameObject*> objects() const;
  std::vector<GameObject*> rootObjects() const;
  // The first object named so, active ones only unless asked.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Destroys the object and its children at the end of the frame, or after `delay`
  // seconds of scaled time.
  void Destroy(GameObject& object, float delay = 0.f);
  void Destroy(Component& component);
  // Runs the destruction asked so far. The engine calls it at the end of every frame.
  void FlushDestroyed();
  // Destroys everything at once (scene unload).
  void DestroyAll();

  // Runs the first-frame hook of every component that is due for it.
  void RunPendingStarts();
  template <class F> void ForEachActiveComponent(F&& visit) const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class Component;
  friend class SceneBuilder;
  // Takes objects built by the scene loader; their components are woken by the caller.
  void Adopt(std::shared_ptr<GameObject> object);
  void MarkDestroying(GameObject& object);
  void DestroyNow(GameObject& object);
  static void Teardown(Component& component);
  int RootIndexOf(const GameObject& object) const;

  std::string name_;
  int buildIndex_;
  Engine* engine_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::weak_ptr<GameObject>> doomedObjects_;
  std::vector<std::weak_ptr<Component>> doomedComponents_;
  bool startsPending_ = false;  // some component may be due for its first-frame hook
  bool destroyingAll_ = false;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (o->destroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    if (T* c = o->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const auto& o : objects_) {
    if (o->destroying() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (T* c : o->GetComponents<T>()) found.push_back(c);
  }
  return found;
}

template <class F> void Scene::ForEachActiveComponent(F&& visit) const {
  // Indexing, not iterators: hooks may create objects while we walk.
  for (size_t i = 0; i < objects_.size(); ++i) {
    const std::shared_ptr<GameObject> object = objects_[i];
    if (object->destroying() || !object->activeInHierarchy()) continue;
    const auto components = object->components();
    for (const auto& c : components)
      if (c->enabled() && !c->destroyed_ && !object->destroying() && object->activeInHierarchy()) visit(*c);
  }
}

}  // namespace platform
