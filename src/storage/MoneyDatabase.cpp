#include "storage/MoneyDatabase.h"

#include "flow/Constants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

int32_t MoneyDatabase::GetMoney() { return platform::PlayerPrefs::GetInt(Constants::moneyAmountKey, 0); }

void MoneyDatabase::SetMoney(int32_t count) { platform::PlayerPrefs::SetInt(Constants::moneyAmountKey, count); }

}  // namespace game
