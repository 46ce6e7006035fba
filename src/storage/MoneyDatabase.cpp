/*
 * Passes the money balance straight to and from the player's preferences, under one key shared by
 * both methods.
 */
#include "storage/MoneyDatabase.h"

#include "platform/prefs/PlayerPrefs.h"
#include "storage/PreferenceKeys.h"

namespace game {

int32_t MoneyDatabase::GetMoney() { return platform::PlayerPrefs::GetInt(PreferenceKeys::moneyAmountKey, 0); }

void MoneyDatabase::SetMoney(int32_t count) { platform::PlayerPrefs::SetInt(PreferenceKeys::moneyAmountKey, count); }

}  // namespace game
