#pragma once
// How a component finds a piece of another subsystem: through an interface of this
// folder, looked up on the scene's objects like a component. Within one folder a
// component may name the concrete class; across folders it names only the interface.
// A piece may be missing, in which case the call is skipped.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace game {

// A safe handle to a collaborator found through one of the interfaces above: it reads as
// empty once the component behind it is destroyed.
template <class I>
class Collaborator {
 public:
  Collaborator() = default;
  explicit Collaborator(I* found) : component_(dynamic_cast<platform::Component*>(found)) {}

  I* get() const { return dynamic_cast<I*>(component_.get()); }
  explicit operator bool() const { return get() != nullptr; }
  I* operator->() const { return get(); }
  // The component behind the interface, for its object and transform.
  platform::Component* component() const { return component_.get(); }

 private:
  platform::Ref<platform::Component> component_;
};

// The first component among `root` and its children (inactive ones included) that
// implements I. Each screen holds one popup of its own: the shop under the main menu,
// the unlock popup under the win screen.
template <class I>
I* FindCollaboratorInChildren(const platform::GameObject& root) {
  return root.GetComponentInChildren<I>(true);
}

template <class I>
I* FindCollaboratorInScene(const platform::Scene& scene) {
  return scene.FindObjectOfType<I>(true);
}

}  // namespace game
