// Records at and past the ends of their range: a hand-edited or damaged store, or a player
// who has been winning for a very long time.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

#include "flow/DataState.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/LevelDatabase.h"
#include "storage/UpgradeItem.h"
#include "storage/UpgradeItemDatabase.h"

using namespace game;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class RecordLimits : public ::testing::Test {
 protected:
  // Puts a raw row in the file, as an editor or another program could have left it.
  void StoreRaw(const char* key, const char* kindAndValue) {
    platform::PlayerPrefs::SetInt("setup", 0);
    const std::string sql = std::string("INSERT OR REPLACE INTO prefs VALUES('") + key + "', " + kindAndValue + ")";
    ASSERT_EQ(sqlite3_exec(platform::PlayerPrefs::Database().handle(), sql.c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  testing_support::TempDataDir dir_;
};

TEST_F(RecordLimits, AStoredLevelOutsideItsRangeReadsAsTheFirstLevelWithOneLine) {
  const char* stored[] = {"0, 0", "0, -5", "0, 2147483648", "0, 99999999999", "0, 'twelve'", "2, '7'", "1, 3.5"};
  for (const char* row : stored) {
    StoreRaw("CurrentLevelKey", row);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 1) << row;
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << row << ": " << errors;
    EXPECT_NE(errors.find("CurrentLevelKey"), std::string::npos) << errors;
  }
  StoreRaw("CurrentLevelKey", "0, 2147483647");
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), kMax);
  EXPECT_EQ(DataState::GetCurrentLoopLevel(), kMax % 20);
  StoreRaw("UpgradeItemKey-ZOOM", "0, -3");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(UpgradeItemDatabase::GetCurrentLevel(UpgradeType::ZOOM), 1);
  ::testing::internal::GetCapturedStderr();
}

TEST_F(RecordLimits, UpgradesAtTheTopLevelStayPricedAndBounded) {
  for (const UpgradeType type : {UpgradeType::ZOOM, UpgradeType::AMMO, UpgradeType::HEALTH})
    UpgradeItemDatabase::SetCurrentLevel(type, kMax);
  EXPECT_EQ(UpgradeItem(UpgradeType::ZOOM).price, kMax);  // never wraps round to a bargain
  EXPECT_EQ(UpgradeItem(UpgradeType::ZOOM).value, 15.f);
  EXPECT_EQ(UpgradeItem(UpgradeType::AMMO).value, 8.f);
  EXPECT_GT(UpgradeItem(UpgradeType::HEALTH).value, 100.f);
}

}  // namespace
