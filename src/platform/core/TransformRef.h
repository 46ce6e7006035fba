#pragma once
// A safe handle to a transform: transforms live inside their objects, so the handle holds
// the object and reads as empty once it is destroyed.
#include "platform/core/GameObject.h"

namespace platform {

class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}
  TransformRef(Transform* transform) : object_(transform ? &transform->gameObject() : nullptr) {}
  TransformRef(Transform& transform) : object_(&transform.gameObject()) {}
  explicit TransformRef(GameObject* object) : object_(object) {}

  Transform* get() const {
    GameObject* object = object_.get();
    return object ? &object->transform() : nullptr;
  }
  explicit operator bool() const { return static_cast<bool>(object_); }
  Transform* operator->() const { return get(); }
  Transform& operator*() const { return *get(); }
  bool operator==(const TransformRef& other) const { return get() == other.get(); }
  bool operator==(const Transform* other) const { return get() == other; }
  GameObject* gameObject() const { return object_.get(); }

 private:
  Ref<GameObject> object_;
};

}  // namespace platform
