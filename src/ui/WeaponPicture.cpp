/*
 * Loads a rifle's picture by number, so 3 gives "Images/Weapons/3"; the stored level is first
 * turned into such a number.
 */
#include "ui/WeaponPicture.h"

#include "game/TextFormat.h"
#include "platform/resources/Resources.h"
#include "storage/LevelDatabase.h"
#include "ui/WinRewards.h"

namespace game {

std::shared_ptr<platform::Texture> WeaponPicture(int32_t number) {
  return platform::Resources::Load<platform::Texture>(Format("Images/Weapons/{0}", number));
}

std::shared_ptr<platform::Texture> WeaponPictureOfStoredLevel() {
  return WeaponPicture(WeaponNumberForLevel(LevelDatabase::GetCurrentLevel()));
}

}  // namespace game
