/*
 * Turns a menu's root object on or off, and registers the menu type by name together with its one
 * field.
 */
#include "flow/MenuController.h"

#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kMenuControllerType =
    platform::ComponentType<MenuController>("MenuController").Field("content", &MenuController::content);

}  // namespace

void MenuController::Awake() { _canvas = GetComponent<platform::Canvas>(); }

void MenuController::Hide(std::function<void()> onHide) {
  if (content) content->SetActive(false);
  // Runs even without a content object, and before Hide returns.
  if (onHide) onHide();
}

void MenuController::Show(bool /*isAnimate*/) {
  if (content) content->SetActive(true);
}

}  // namespace game
