#pragma once
// The rifles' pictures ("Images/Weapons/0" … "Images/Weapons/4"), shared by the shop's
// cards, the win screen and the rifle-earned announcement.
#include <cstdint>
#include <memory>

#include "platform/resources/Texture.h"

namespace game {

// Rifle `number`'s picture (null, with the loader's one line, when it is missing).
std::shared_ptr<platform::Texture> WeaponPicture(int32_t number);
// The picture of the rifle the stored level earns (`WeaponNumberForLevel`).
std::shared_ptr<platform::Texture> WeaponPictureOfStoredLevel();

}  // namespace game
