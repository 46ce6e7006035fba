#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

// Visits the enabled groups from `object` upwards until `visit` returns false or a
// group ignores its parents.
template <class F> void ForEachGroup(const GameObject& object, F&& visit) {
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    // Most objects have no group: the cached lookup says so without listing them.
    const GameObject& holder = t->gameObject();
    if (!holder.GetComponent<CanvasGroup>()) continue;
    bool stop = false;
    for (const CanvasGroup* group : holder.GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      if (!visit(*group)) return;
      stop = stop || group->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::GroupAlpha(const GameObject& object) {
  float alpha = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= Clamp01(g.alpha);
    return true;
  });
  return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
  bool allowed = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::GroupsBlockRaycasts(const GameObject& object) {
  bool blocks = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
  return blocks;
}

namespace {
const ComponentType<CanvasGroup> kCanvasGroupType =
    ComponentType<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}  // namespace

}  // namespace platform
