/*
 * Finds the first popup whose close button can be pressed, leaving the on-screen and covered
 * checks to PressPoint.
 */
#include "tools/AutoplayPopups.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "tools/AutoplayScene.h"
#include "ui/PopupController.h"

namespace game::autoplay {

std::optional<platform::Vector2> OpenPopupClosePoint(const platform::Scene& scene) {
  for (const PopupController* popup : scene.FindObjectsOfType<PopupController>()) {
    const platform::RectTransform* panel = popup->content.get();
    // A popup without a content panel is not skipped; its button's own state decides.
    if (!popup->closeButton || (panel && !panel->gameObject().activeInHierarchy())) continue;
    if (auto point = PressPoint(popup->closeButton->GetComponent<platform::RectTransform>())) return point;
  }
  return std::nullopt;
}

}  // namespace game::autoplay
