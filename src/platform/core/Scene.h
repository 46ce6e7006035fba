#pragma once
// A scene owns its objects. Objects are kept in creation order; root order (the sibling
// order of objects without a parent) is that order too. Destruction asked during a frame
// happens at the end of it, so handles stay valid for the rest of the frame.
#include <deque>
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
  // The same walk without making a list: `visit(T&)` for each, in the same order.
  template <class T, class F> void ForEachObjectOfType(bool includeInactive, F&& visit) const;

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
  // The same walk over the components that override Update (or FixedUpdate) only. The
  // components come in the same order, each checked as it is reached.
  enum class Moment { Update, FixedUpdate };
  template <class F> void ForEachTaking(Moment moment, F&& visit);
  // Grows whenever a component comes or goes on any of the scene's objects.
  unsigned long long componentsRevision() const { return componentsRevision_; }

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
  // Some object's list of components changed: the type index is stale.
  void ComponentsChanged() { ++componentsRevision_; }

  // Per type asked, every live component of that type in object order, as of the
  // revision it was made at. Systems look their components up every frame; casting every
  // component of every object each time is what this saves.
  struct TypeIndex {
    const void* type = nullptr;
    unsigned long long revision = 0;
    std::vector<std::pair<GameObject*, void*>> found;
  };
  template <class T> const TypeIndex& IndexOf() const;

  // Per moment, the live components that may take it in walk order, as of a revision.
  struct MomentList {
    unsigned long long revision = 0;
    std::vector<Component*> components;
  };
  void Rebuild(MomentList& list, Moment moment) const;

  std::string name_;
  int buildIndex_;
  Engine* engine_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::weak_ptr<GameObject>> doomedObjects_;
  std::vector<std::weak_ptr<Component>> doomedComponents_;
  unsigned long long componentsRevision_ = 1;
  // A deque: a walk holds one entry while a visit may add others, and a deque does not
  // move its entries when it grows.
  mutable std::deque<TypeIndex> typeIndex_;
  MomentList momentLists_[2];
  unsigned walkStamp_ = 0;
  int walkDepth_ = 0;
  bool startsPending_ = false;  // some component may be due for its first-frame hook
  bool destroyingAll_ = false;
};

template <class T> const Scene::TypeIndex& Scene::IndexOf() const {
  const void* type = GameObject::TypeKey<T>();
  TypeIndex* index = nullptr;
  for (TypeIndex& candidate : typeIndex_)
    if (candidate.type == type) index = &candidate;
  if (!index) {
    typeIndex_.push_back({type, 0, {}});
    index = &typeIndex_.back();
  }
  if (index->revision == componentsRevision_) return *index;
  index->revision = componentsRevision_;
  index->found.clear();
  for (const auto& o : objects_)
    for (const auto& c : o->components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) index->found.emplace_back(o.get(), static_cast<void*>(t));
  return *index;
}

template <class T, class F> void Scene::ForEachObjectOfType(bool includeInactive, F&& visit) const {
  // By index: a visit may make the index stale (and grow it), which ends the walk early
  // only when the list it walks is rebuilt.
  const TypeIndex& index = IndexOf<T>();
  const unsigned long long revision = index.revision;
  for (size_t i = 0; i < index.found.size() && index.revision == revision; ++i) {
    const auto [object, component] = index.found[i];
    if (object->destroying() || (!includeInactive && !object->activeInHierarchy())) continue;
    visit(*static_cast<T*>(component));
  }
}

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& [object, component] : IndexOf<T>().found)
    if (!object->destroying() && (includeInactive || object->activeInHierarchy())) return static_cast<T*>(component);
  return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  ForEachObjectOfType<T>(includeInactive, [&found](T& t) { found.push_back(&t); });
  return found;
}

template <class F> void Scene::ForEachActiveComponent(F&& visit) const {
  // Indexing, not iterators: hooks may create objects and components while we walk.
  // Components added during the walk wait for the next one; nothing is freed before the
  // end of the frame, so the walk needs no copies of the lists.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    if (object->destroying() || !object->activeInHierarchy()) continue;
    const auto& components = object->components_;
    const size_t count = components.size();
    for (size_t k = 0; k < count && k < components.size(); ++k) {
      Component& c = *components[k];
      if (c.enabled() && !c.destroyed_ && !object->destroying() && object->activeInHierarchy()) visit(c);
    }
  }
}

template <class F> void Scene::ForEachTaking(Moment moment, F&& visit) {
  MomentList& list = momentLists_[static_cast<int>(moment)];
  const unsigned stamp = ++walkStamp_;
  auto visitOnce = [&visit, stamp](Component& c) {
    if (c.walkStamp_ == stamp) return;
    c.walkStamp_ = stamp;
    visit(c);
  };
  if (list.revision != componentsRevision_) {
    // A walk inside a walk leaves the list the outer one is reading as it is.
    if (walkDepth_ > 0) {
      ForEachActiveComponent(visitOnce);
      return;
    }
    Rebuild(list, moment);
  }
  const unsigned long long revision = componentsRevision_;
  const auto takesNothing = [moment](const Component& c) {
    return moment == Moment::Update ? c.noUpdate_ : c.noFixedUpdate_;
  };
  bool dropSome = false;
  ++walkDepth_;
  for (size_t i = 0; i < list.components.size(); ++i) {
    if (componentsRevision_ != revision) {
      // Components came or went (and may be freed): the rest of the walk goes by the
      // objects themselves, passing over what this walk already called.
      ForEachActiveComponent(visitOnce);
      break;
    }
    Component& c = *list.components[i];
    const GameObject& object = *c.owner_;
    if (takesNothing(c)) continue;
    if (!c.enabled() || c.destroyed_ || object.destroying() || !object.activeInHierarchy()) continue;
    visitOnce(c);
    dropSome = dropSome || takesNothing(c);
  }
  --walkDepth_;
  if (dropSome) list.revision = 0;  // the next walk leaves out those found to take nothing
}

}  // namespace platform
