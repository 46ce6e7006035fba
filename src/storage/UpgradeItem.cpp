#include "storage/UpgradeItem.h"

#include <algorithm>

#include "game/Constants.h"
#include "storage/StoredRange.h"
#include "storage/UpgradeItemDatabase.h"

namespace game {
namespace {

constexpr float kMaxAmmoUpgrade = 8.f;  // the upgrade's own cap, apart from the magazine cap

}  // namespace

UpgradeItem::UpgradeItem(UpgradeType t)
    : type(t), price(0), level(UpgradeItemDatabase::GetCurrentLevel(t)), value(0.f) {
  price = GetPrice();
  value = GetValue();
}

// Worked out in 64 bits and stopped at the 32-bit limit: a level near 2^31 must not wrap
// round to a negative price.
int32_t UpgradeItem::GetPrice() const { return SaturatingAdd(0, 20 * static_cast<int64_t>(level) - 5); }

float UpgradeItem::GetValue() const {
  switch (type) {
    case UpgradeType::ZOOM:
      return std::max(Constants::initialZoomValue - static_cast<float>(2 * static_cast<int64_t>(level) - 2),
                      Constants::maxZoomValue);
    case UpgradeType::AMMO:
      return std::min(Constants::initialAmmoValue + static_cast<float>(level / 5), kMaxAmmoUpgrade);
    case UpgradeType::HEALTH:
      return Constants::initialHealthValue + static_cast<float>(10 * static_cast<int64_t>(level) - 10);
  }
  return 0.f;
}

}  // namespace game
