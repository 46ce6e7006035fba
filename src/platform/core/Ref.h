#pragma once
// Safe handles to scene objects and components. A handle reads as empty once the thing
// it names has been destroyed (at the end of the frame its destruction was asked in),
// so "if it still exists" is `if (ref)`. Handles never keep their target alive.
#include <memory>
#include <type_traits>

namespace platform {

// Base of everything a handle can name: game objects and components.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  // True once destruction was asked for: it still exists until the end of the frame, but
  // its waiting tasks no longer run.
  virtual bool destroyPending() const { return false; }
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* raw) {
    if (raw) ptr_ = std::static_pointer_cast<T>(static_cast<Object*>(raw)->shared_from_this());
  }
  Ref(T& raw) : Ref(&raw) {}
  Ref(const std::shared_ptr<T>& shared) : ptr_(shared) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  // The target, or null once it is destroyed. Valid until the end of the current frame.
  T* get() const { return ptr_.lock().get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { ptr_.reset(); }

  template <class U>
  bool operator==(const Ref<U>& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return !*this; }

  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

// A handle to `source` as a more derived type, empty when it is not one.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& source) {
  return Ref<T>(std::dynamic_pointer_cast<T>(source.weak().lock()));
}

}  // namespace platform
