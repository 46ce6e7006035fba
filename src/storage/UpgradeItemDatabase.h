#pragma once
// The level of each upgrade, under "UpgradeItemKey-<TYPE>".
#include <cstdint>
#include <string>

#include "storage/UpgradeType.h"

namespace game {

class UpgradeItemDatabase {
 public:
  UpgradeItemDatabase() = delete;
  static int32_t GetCurrentLevel(UpgradeType type);  // 1 when nothing is stored
  static void SetCurrentLevel(UpgradeType type, int32_t level);
  // "UpgradeItemKey-ZOOM" and so on.
  static std::string KeyOf(UpgradeType type);
};

}  // namespace game
