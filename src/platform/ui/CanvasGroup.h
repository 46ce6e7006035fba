#pragma once
// Settings shared by a whole branch of the user interface: its opacity multiplies into
// every graphic below it, and it can make the branch non-interactive or let the pointer
// pass through it. Groups nest; one that ignores its parent groups stops the chain.
#include "platform/core/Component.h"

namespace platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the enabled groups at and above `object`.
  static float GroupAlpha(const GameObject& object);
  // False when an enabled group at or above `object` is not interactable.
  static bool GroupsAllowInteraction(const GameObject& object);
  // False when an enabled group at or above `object` lets the pointer through.
  static bool GroupsBlockRaycasts(const GameObject& object);
};

}  // namespace platform
