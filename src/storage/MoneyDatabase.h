#pragma once
// The money balance. Callers compute the new balance; this only keeps it.
#include <cstdint>

namespace game {

class MoneyDatabase {
 public:
  MoneyDatabase() = delete;
  static int32_t GetMoney();  // 0 when nothing is stored
  static void SetMoney(int32_t count);
};

}  // namespace game
