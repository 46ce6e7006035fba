#pragma once
// Tests build objects in code the way the scene loader builds them from files: the
// component's scene settings are in place before it wakes.
#include <memory>
#include <utility>

#include "platform/core/GameObject.h"

namespace testing_support {

template <class T, class F>
T& AddConfigured(platform::GameObject& object, F&& configure) {
  auto component = std::make_shared<T>();
  configure(*component);
  object.Attach(component);
  object.Awaken(*component);
  return *component;
}

}  // namespace testing_support
