/*
 * Tests the records that make up saved progress: level, money, selected weapon, upgrade levels and
 * the shop marker. Each is one integer in PlayerPrefs under a fixed key, read and written through
 * a small database class. Prices and values of upgrades are not stored; UpgradeItem works them out
 * from the stored level when it is built. The tests set records, in places close the store so that
 * the next read opens it again, and compare what comes back, down to a store file that has been
 * overwritten with junk.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/TempDataDir.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "storage/TutorialDatabase.h"
#include "storage/UpgradeItem.h"
#include "storage/UpgradeItemDatabase.h"
#include "storage/WeaponDatabase.h"

using namespace game;
using platform::PlayerPrefs;

namespace {

class Records : public ::testing::Test {
 protected:
  testing_support::TempDataDir dir_;
};

// Shared by the test of an empty store and the one of a damaged store. The shop marker reads -1
// while it was never stored, which keeps that state apart from a stored 0 or 1.
void ExpectFreshInstall() {
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 1);
  EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
  EXPECT_EQ(WeaponDatabase::GetSelectedWeapon(), 0);
  EXPECT_EQ(TutorialDatabase::IsNewShop(), -1);
  for (const UpgradeType type : {UpgradeType::ZOOM, UpgradeType::AMMO, UpgradeType::HEALTH}) {
    const UpgradeItem item(type);
    EXPECT_EQ(item.level, 1);
    EXPECT_EQ(item.price, 15);
  }
  EXPECT_EQ(UpgradeItem(UpgradeType::ZOOM).value, 30.f);
  EXPECT_EQ(UpgradeItem(UpgradeType::AMMO).value, 1.f);
  EXPECT_EQ(UpgradeItem(UpgradeType::HEALTH).value, 100.f);
}

TEST_F(Records, AFreshInstallStartsFromTheDefaults) { ExpectFreshInstall(); }

// The key names are what a player's saved progress is found by: they never change.
TEST_F(Records, EachRecordIsAnIntegerUnderItsOwnKey) {
  // The seven stored values all differ, so a record that landed under another one's key would show
  // below.
  LevelDatabase::SetCurrentLevel(7);
  MoneyDatabase::SetMoney(230);
  WeaponDatabase::SetSelectedWeapon(3);
  UpgradeItemDatabase::SetCurrentLevel(UpgradeType::ZOOM, 4);
  UpgradeItemDatabase::SetCurrentLevel(UpgradeType::AMMO, 5);
  UpgradeItemDatabase::SetCurrentLevel(UpgradeType::HEALTH, 6);
  TutorialDatabase::StoreNewShop(true);
  // The reads below have to open the store again, so they see what reached the file.
  PlayerPrefs::Close();

  EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelKey"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("MoneyAmountKey"), 230);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedWeaponKey"), 3);
  EXPECT_EQ(PlayerPrefs::GetInt("UpgradeItemKey-ZOOM"), 4);
  EXPECT_EQ(PlayerPrefs::GetInt("UpgradeItemKey-AMMO"), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("UpgradeItemKey-HEALTH"), 6);
  EXPECT_EQ(PlayerPrefs::GetInt("NewShopKey"), 1);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 7);
  EXPECT_EQ(UpgradeItemDatabase::GetCurrentLevel(UpgradeType::AMMO), 5);
}

TEST_F(Records, UpgradePricesAndValuesFollowTheLevel) {
  struct Row {
    UpgradeType type;
    int level;
    int price;
    float value;
  };
  // The price is 20 * level - 5, so level 8 costs 155. ZOOM gives 32 - 2 * level but not under 15:
  // level 8 gives 16, and level 9 would give 14 and stops at 15. AMMO gives 1 + level / 5 in whole
  // numbers up to 8: level 34 gives 7 and level 35 gives 8. HEALTH gives 90 + 10 * level without a
  // cap in these rows. The rows sit on both sides of each step.
  const std::vector<Row> rows = {
      {UpgradeType::ZOOM, 1, 15, 30.f},    {UpgradeType::ZOOM, 2, 35, 28.f},    {UpgradeType::ZOOM, 8, 155, 16.f},
      {UpgradeType::ZOOM, 9, 175, 15.f},   {UpgradeType::ZOOM, 40, 795, 15.f},  {UpgradeType::AMMO, 1, 15, 1.f},
      {UpgradeType::AMMO, 4, 75, 1.f},     {UpgradeType::AMMO, 5, 95, 2.f},     {UpgradeType::AMMO, 9, 175, 2.f},
      {UpgradeType::AMMO, 10, 195, 3.f},   {UpgradeType::AMMO, 34, 675, 7.f},   {UpgradeType::AMMO, 35, 695, 8.f},
      {UpgradeType::AMMO, 100, 1995, 8.f}, {UpgradeType::HEALTH, 1, 15, 100.f}, {UpgradeType::HEALTH, 3, 55, 120.f},
      {UpgradeType::HEALTH, 50, 995, 590.f},
  };
  for (const Row& row : rows) {
    UpgradeItemDatabase::SetCurrentLevel(row.type, row.level);
    const UpgradeItem item(row.type);
    const std::string label = ToString(row.type) + " level " + std::to_string(row.level);
    EXPECT_EQ(item.type, row.type) << label;
    EXPECT_EQ(item.level, row.level) << label;
    EXPECT_EQ(item.price, row.price) << label;
    EXPECT_EQ(item.GetPrice(), row.price) << label;
    EXPECT_FLOAT_EQ(item.value, row.value) << label;
  }
}

TEST_F(Records, APriceAndValueAreFixedWhenTheItemIsBuilt) {
  // Built while the stored level is still 1; raising the record afterwards must not change an item
  // that already exists.
  UpgradeItem item(UpgradeType::HEALTH);
  UpgradeItemDatabase::SetCurrentLevel(UpgradeType::HEALTH, 5);
  EXPECT_EQ(item.price, 15);
  EXPECT_EQ(item.value, 100.f);
  item.level = 2;  // the purchase raises the field; GetPrice follows it, the fixed price does not
  EXPECT_EQ(item.GetPrice(), 35);
  EXPECT_EQ(item.price, 15);
  // A newly built item reads the stored level 5, hence 20 * 5 - 5 = 95. The level 2 set on the
  // other item's field was never stored.
  EXPECT_EQ(UpgradeItem(UpgradeType::HEALTH).price, 95);
}

TEST_F(Records, AnUndeclaredUpgradeTypeHasNoEffectButAKeyOfItsOwn) {
  // For a value without a name the key ends in the number itself, so it cannot collide with the
  // key of a real upgrade.
  const auto other = static_cast<UpgradeType>(7);
  EXPECT_EQ(UpgradeItemDatabase::KeyOf(other), "UpgradeItemKey-7");
  EXPECT_EQ(UpgradeItem(other).value, 0.f);
}

// SetNewShop accepts any menu type that has RefreshShopNewIcon. This one reads the marker back
// from the store during the call, so badgeShown tells whether the new value was already stored by
// then; refreshing first would leave the badge one step behind.
struct FakeMainMenu {
  int refreshes = 0;
  bool badgeShown = false;
  void RefreshShopNewIcon() {
    ++refreshes;
    badgeShown = TutorialDatabase::IsNewShop() == 1;
  }
};

TEST_F(Records, TheShopMarkerIsStoredBeforeTheMenuRefreshesItsBadge) {
  FakeMainMenu menu;
  TutorialDatabase::SetNewShop(true, &menu);
  EXPECT_EQ(PlayerPrefs::GetInt("NewShopKey"), 1);
  EXPECT_TRUE(menu.badgeShown);
  TutorialDatabase::SetNewShop(false, &menu);
  EXPECT_EQ(TutorialDatabase::IsNewShop(), 0);
  EXPECT_FALSE(menu.badgeShown);
  EXPECT_EQ(menu.refreshes, 2);
  // The cast gives the null pointer a type, which a bare nullptr lacks, so that the menu type can
  // be deduced.
  TutorialDatabase::SetNewShop(true, static_cast<FakeMainMenu*>(nullptr));  // no menu: only stored
  EXPECT_EQ(TutorialDatabase::IsNewShop(), 1);
}

TEST_F(Records, ACorruptStoreIsSetAsideAndTheGameStartsFromTheDefaults) {
  LevelDatabase::SetCurrentLevel(9);
  // The store has to be closed before its file is overwritten, so that the next read opens the
  // damaged file afresh.
  PlayerPrefs::Close();
  const auto file = dir_.path() / "prefs.db";
  { std::ofstream(file, std::ios::binary | std::ios::trunc) << "scribbled over" << std::string(8192, '\x7f'); }
  // SQLite can replay a left-over write-ahead log on opening, which could bring the old pages back
  // and hide the damage. Removing a file that is not there is no error.
  std::filesystem::remove(file.string() + "-wal");

  ::testing::internal::CaptureStderr();
  ExpectFreshInstall();
  const std::string errors = ::testing::internal::GetCapturedStderr();
  // Many records are read above, but the damage is reported once, when the store is opened.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  int kept = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    kept += entry.path().filename().string().starts_with("prefs.db.corrupt-");
  EXPECT_GE(kept, 1);
  // The replacement store must also take writes, not just answer with defaults.
  LevelDatabase::SetCurrentLevel(2);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 2);
}

}  // namespace
