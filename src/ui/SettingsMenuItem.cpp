/*
 * Awake looks up the image and transform on the item's own object, so neither field is set before
 * it runs.
 */
#include "ui/SettingsMenuItem.h"

#include "platform/core/GameObject.h"
#include "platform/resources/ComponentRegistry.h"

namespace game {
namespace {

const auto kSettingsMenuItemType = platform::ComponentType<SettingsMenuItem>("SettingsMenuItem");

}  // namespace

void SettingsMenuItem::Awake() {
  ImageItem = GetComponent<platform::Image>();
  TransformItem = platform::TransformRef(transform());
}

}  // namespace game
