/*
 * Holds the scene's objects and carries out destruction in two stages. A request only marks its
 * target and queues a weak pointer; FlushDestroyed later runs the teardown hooks and drops the
 * ownership. Changes to component lists raise componentsRevision_, which tells the cached walk
 * lists that their raw pointers are out of date. Start hooks wait for startsPending_, which is set
 * when a component is enabled.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tasks/TaskScheduler.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateObject(std::string name) {
  auto object = std::make_shared<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  objects_.push_back(std::move(object));
  return ref;
}

void Scene::Adopt(std::shared_ptr<GameObject> object) {
  objects_.push_back(std::move(object));
  // The object may arrive with components already attached, so cached lists must be rebuilt.
  ComponentsChanged();
}

std::vector<GameObject*> Scene::objects() const {
  std::vector<GameObject*> live;
  for (const auto& o : objects_)
    if (!o->destroying()) live.push_back(o.get());
  return live;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_)
    if (!o->destroying() && !o->transform().parent()) roots.push_back(o.get());
  return roots;
}

int Scene::RootIndexOf(const GameObject& object) const {
  int index = 0;
  for (const auto& o : objects_) {
    // The result is the number of roots listed ahead of the object, even when it is a child
    // itself; an object not in this scene gives -1.
    if (o.get() == &object) return index;
    if (!o->transform().parent()) ++index;
  }
  return -1;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (!o->destroying() && o->name() == name && (includeInactive || o->activeInHierarchy())) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_)
    if (!o->destroying() && o->activeInHierarchy() && o->CompareTag(tag)) found.push_back(o.get());
  return found;
}

void Scene::MarkDestroying(GameObject& object) {
  // Keeps an object from being queued twice, for example when both it and its parent are
  // destroyed.
  if (object.destroying_) return;
  object.destroying_ = true;
  doomedObjects_.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
  for (Transform* child : object.transform().children()) MarkDestroying(child->gameObject());
}

void Scene::Destroy(GameObject& object, float delay) {
  // Without an engine there is no clock to wait on, so a delay is ignored and the object is marked
  // at once.
  if (delay > 0.f && engine_) {
    std::weak_ptr<Object> target = object.weak_from_this();
    engine_->tasks().Delay(object, delay, TaskScheduler::Clock::Scaled, [this, target] {
      if (auto alive = std::static_pointer_cast<GameObject>(target.lock())) MarkDestroying(*alive);
    });
    return;
  }
  MarkDestroying(object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyed_) return;
  // Marked now so lookups skip it; its moments run at the end of the frame.
  component.destroyed_ = true;
  // GetComponent would otherwise keep answering with the cached pointer.
  if (component.owner_) component.owner_->ForgetLookups();
  ComponentsChanged();
  doomedComponents_.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

void Scene::Teardown(Component& c) {
  // OnDisable runs only to match an earlier OnEnable, and OnDestroy only after Awake.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  if (c.awoken_) c.OnDestroy();
}

void Scene::DestroyNow(GameObject& object) {
  const auto keep = object.shared_from_this();
  const auto components = object.components_;
  for (const auto& c : components) {
    c->destroyed_ = true;
    Teardown(*c);
    if (engine_) engine_->tasks().CancelAll(*c);
  }
  object.components_.clear();
  object.ForgetLookups();
  ComponentsChanged();
}

void Scene::FlushDestroyed() {
  // Teardown hooks may destroy more; loop until nothing is left to do.
  while (!doomedObjects_.empty() || !doomedComponents_.empty()) {
    // Hooks that destroy further components append to the emptied member list, which the next pass
    // takes, so this walk is not disturbed.
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (const auto& weak : components) {
      const auto c = weak.lock();
      if (!c) continue;
      Teardown(*c);
      if (engine_) engine_->tasks().CancelAll(*c);
      auto& list = c->owner_->components_;
      // Once off its owner's list, the component is not torn down again if the object is doomed as
      // well.
      std::erase(list, c);
      c->owner_->ForgetLookups();
      ComponentsChanged();
    }
    auto doomed = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (const auto& weak : doomed)
      if (const auto o = weak.lock()) DestroyNow(*o);
    // Unlinking waits until the hooks of the whole batch have run, so they can still reach parents
    // and children.
    for (const auto& weak : doomed)
      if (const auto o = weak.lock()) o->transform().DetachFromParent();
    std::erase_if(objects_, [](const std::shared_ptr<GameObject>& o) { return o->destroying(); });
  }
}

void Scene::DestroyAll() {
  // A teardown hook may call back into here.
  if (destroyingAll_) return;
  destroyingAll_ = true;
  for (const auto& o : objects_) MarkDestroying(*o);
  FlushDestroyed();
  objects_.clear();
  destroyingAll_ = false;
}

void Scene::Rebuild(MomentList& list, Moment moment) const {
  list.revision = componentsRevision_;
  list.components.clear();
  for (const auto& o : objects_)
    for (const auto& c : o->components_) {
      if (c->destroyed_) continue;
      if (moment == Moment::Update ? c->noUpdate_ : c->noFixedUpdate_) continue;
      // Inactive and disabled components stay in the list, since switching them does not raise the
      // revision; the walk checks their state as it reaches them.
      list.components.push_back(c.get());
    }
}

void Scene::RunPendingStarts() {
  while (startsPending_) {
    // Cleared before the walk, so that a Start hook which enables another component can set it
    // again and bring a further pass.
    startsPending_ = false;
    ForEachActiveComponent([](Component& c) {
      if (c.started_) return;
      c.started_ = true;
      c.Start();
    });
  }
}

}  // namespace platform
