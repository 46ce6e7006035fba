// The weapon shop and the weapon-unlock popup: rifles locked by level, selection stored
// and put in the player's hands, and the shop's new-weapon badge.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PopupTestSupport.h"
#include "flow/GameManager.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "player/AnimationChildController.h"
#include "player/PlayerController.h"
#include "storage/LevelDatabase.h"
#include "storage/TutorialDatabase.h"
#include "storage/WeaponDatabase.h"
#include "ui/MainMenuController.h"
#include "ui/SettingsMenu.h"
#include "ui/ShopPopup.h"
#include "ui/WeaponShopItemController.h"
#include "ui/WeaponUnlockPopup.h"
#include "ui/WinRewards.h"

using game::LevelDatabase;
using game::ShopPopup;
using game::TutorialDatabase;
using game::WeaponDatabase;
using game::WeaponShopItemController;
using game::WeaponUnlockPopup;
using platform::GameObject;

namespace {

const platform::Color kSelected{1.f, 165.f / 255.f, 0.f, 1.f};
const platform::Color kNotSelected{50.f / 255.f, 50.f / 255.f, 70.f / 255.f, 1.f};

// The tolerance is far below 1/255, about 0.0039, so a colour one step off in any channel fails.
void ExpectColor(const platform::Color& actual, const platform::Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

class WeaponShop : public popuptest::PopupTest {
 protected:
  // The main menu at stored `level` with the shop under its content, shown for two
  // frames as the game manager shows it, so the shop has had its first frame.
  ShopPopup& Make(int level) {
    // Stored before anything is built, because the shop decides which rifles are locked from it
    // while starting.
    LevelDatabase::SetCurrentLevel(level);
    // The menu's own shop is taken out so that each test builds the shop it looks at.
    menuRoot_ = &BuildWithout("Prefabs/UI/Screens/MainMenu", "Prefabs/UI/Popups/ShopPopup");
    menu_ = menuRoot_->GetComponent<game::MainMenuController>();
    ShopPopup& shop = AddShop();
    for (int frame = 0; frame < 2; ++frame) {
      menu_->Show(true);
      engine_.Step(screentest::kFrame);
    }
    return shop;
  }
  // Kept apart from Make so that a test can build a second shop under the same menu. It needs
  // menuRoot_, so Make has to come first.
  ShopPopup& AddShop() {
    // The search returns null when there is no such object; the shop then goes directly under the
    // menu's root.
    GameObject* content = Child(*menuRoot_, "Content");
    GameObject& root = BuildUnder("Prefabs/UI/Popups/ShopPopup", content ? *content : *menuRoot_);
    auto* shop = root.GetComponent<ShopPopup>();
    if (!shop) throw std::runtime_error("the shop template has no ShopPopup");
    return *shop;
  }
  bool Badge() const { return menu_->shopNewIcon->gameObject().activeSelf(); }
  static bool LabelShown(const WeaponShopItemController& card) { return card.levelRequired->gameObject().activeSelf(); }
  // One label serves both for the unlock level and for the selection, so being visible is not
  // enough and the text has to be checked too.
  static bool ShowsSelected(const WeaponShopItemController& card) {
    return LabelShown(card) && card.levelRequired->text == "Selected";
  }
  // Works only while the shop is open and its slide is over, because the finger aims at the card's
  // place on screen.
  void TapCard(WeaponShopItemController& card) {
    Tap(CentreOf(*card.GetComponent<platform::RectTransform>()));
  }

  GameObject* menuRoot_ = nullptr;
  game::MainMenuController* menu_ = nullptr;
};

struct LockCase {
  int level;
  int unlocked;  // rifles 0 .. unlocked-1 are open
};

class WeaponShopLocks : public WeaponShop, public ::testing::WithParamInterface<LockCase> {};

TEST_P(WeaponShopLocks, RiflesAboveTheStoredLevelAreBlackSilhouettesWithTheirUnlockLevel) {
  const LockCase c = GetParam();
  // A rifle is open once the stored level reaches its number here. Level 19 passes 1, 5 and 10, so
  // three are open; level 20 adds the fourth.
  const std::vector<int> required{1, 5, 10, 20, 50};
  // The shop has not been opened here: the cards must exist and be filled in after the menu's
  // first two frames.
  const auto cards = Make(c.level).items();
  ASSERT_EQ(cards.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("rifle " + std::to_string(i));
    const WeaponShopItemController& card = *cards[static_cast<size_t>(i)];
    ASSERT_TRUE(card.item().has_value());
    EXPECT_EQ(card.item()->index, i);
    EXPECT_EQ(card.weaponImage->sprite, platform::Resources::Load<platform::Texture>("Images/Weapons/" + std::to_string(i)));
    // With the case of level 5 and two unlocked, rifles 0 and 1 are open and 2 to 4 are locked.
    const bool locked = i >= c.unlocked;
    EXPECT_EQ(card.CanSelect(), !locked);
    EXPECT_EQ(card.lockIcon->activeSelf(), locked);
    ExpectColor(card.weaponImage->color, locked ? platform::Color{0.f, 0.f, 0.f, 1.f} : platform::Color{1.f, 1.f, 1.f, 1.f},
                "rifle picture");
    if (locked) {
      EXPECT_TRUE(LabelShown(card));
      EXPECT_EQ(card.levelRequired->text, "Unlock at level " + std::to_string(required[static_cast<size_t>(i)]));
    } else {
      EXPECT_EQ(LabelShown(card), i == 0) << "only the stored choice, rifle 0, reads Selected";
    }
  }
  EXPECT_TRUE(ShowsSelected(*cards[0]));
  ExpectColor(cards[0]->background->color, kSelected, "selected background");
  // The gradient tells the selected card apart as well: its alpha is 200/255, against 100/255 on a
  // card that is not selected.
  EXPECT_NEAR(cards[0]->backgroundGradient->color.a, 200.f / 255.f, 1e-4f);
}

// The levels sit on both sides of several thresholds, 4 and 5 or 19 and 20, and 120 goes past the
// last one, where the count must stay at 5.
INSTANTIATE_TEST_SUITE_P(Levels, WeaponShopLocks,
                         ::testing::Values(LockCase{1, 1}, LockCase{4, 1}, LockCase{5, 2}, LockCase{19, 3},
                                           LockCase{20, 4}, LockCase{50, 5}, LockCase{120, 5}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(WeaponShop, ATapOnAnUnlockedRifleSelectsItStoresItAndPutsItInThePlayersHands) {
  // The game manager and the player are in the scene before the shop, so the tap has hands to put
  // the rifle into.
  engine_.scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  GameObject& player = Build("Prefabs/Characters/Player");
  ShopPopup& shop = Make(12);  // a level with a rifle in hand (fixed-spot levels keep theirs)
  shop.Open();
  // Twelve frames let the slide finish, so the cards are where the taps will land.
  RunSeconds(0.2f);
  const auto cards = shop.items();
  ASSERT_EQ(cards.size(), 5u);

  TapCard(*cards[1]);
  EXPECT_EQ(WeaponDatabase::GetSelectedWeapon(), 1);
  EXPECT_TRUE(ShowsSelected(*cards[1]));
  ExpectColor(cards[1]->background->color, kSelected, "tapped card");
  // Selecting one card has to clear the other: its label goes and both background colours fall
  // back. Nothing is stepped in between, beyond the two frames of the tap.
  EXPECT_FALSE(LabelShown(*cards[0]));
  ExpectColor(cards[0]->background->color, kNotSelected, "card left");
  EXPECT_NEAR(cards[0]->backgroundGradient->color.a, 100.f / 255.f, 1e-4f);
  // Gives the replaced rifle a frame to disappear, since destroyed objects go only at the end of
  // one.
  engine_.Step(screentest::kFrame);
  // Inactive objects are included, so an old rifle that was only hidden would make the count 2.
  const auto rifles = player.GetComponentsInChildren<game::AnimationChildController>(true);
  ASSERT_EQ(rifles.size(), 1u) << "the old rifle is gone";
  EXPECT_EQ(rifles[0]->gameObject().name(), "Sniper1");

  // The next time the shop is built, it selects the stored rifle.
  engine_.scene().Destroy(shop.gameObject());
  ShopPopup& rebuilt = AddShop();
  engine_.Step(screentest::kFrame);
  const auto again = rebuilt.items();
  ASSERT_EQ(again.size(), 5u);
  EXPECT_TRUE(ShowsSelected(*again[1]));
  EXPECT_FALSE(ShowsSelected(*again[0]));
}

// Tries all three routes to a locked card: a touch, a direct Select and a direct DeSelect. The
// last matters because it could otherwise hide or replace the label with the unlock level.
TEST_F(WeaponShop, ALockedRifleIgnoresTapsSelectAndDeselect) {
  ShopPopup& shop = Make(1);
  shop.Open();
  RunSeconds(0.2f);
  const auto cards = shop.items();
  ASSERT_EQ(cards.size(), 5u);
  TapCard(*cards[3]);
  cards[3]->Select();
  cards[3]->DeSelect();
  EXPECT_EQ(WeaponDatabase::GetSelectedWeapon(), 0);
  EXPECT_TRUE(ShowsSelected(*cards[0])) << "the tap deselected nothing";
  EXPECT_EQ(cards[3]->levelRequired->text, "Unlock at level 20");
  EXPECT_TRUE(LabelShown(*cards[3]));
}

TEST_F(WeaponShop, AStoredChoiceOfALockedOrUnknownRifleLeavesEveryCardUnselected) {
  // At level 1 rifle 3 exists but is locked, while 7 and -1 lie outside the five rifles on either
  // side. None may select a card or be used as an index without a check.
  for (const int stored : {3, 7, -1}) {
    SCOPED_TRACE("stored rifle " + std::to_string(stored));
    WeaponDatabase::SetSelectedWeapon(stored);
    const auto cards = Make(1).items();
    ASSERT_EQ(cards.size(), 5u);
    for (const auto* card : cards) EXPECT_FALSE(ShowsSelected(*card));
    // Removes the whole menu, shop included, and steps a frame so that the next round starts
    // without the previous cards.
    engine_.scene().Destroy(*menuRoot_);
    engine_.Step(screentest::kFrame);
  }
}

TEST_F(WeaponShop, OpeningTheShopAfterAnUnlockPopupHidesTheNewWeaponBadgeAgain) {
  TutorialDatabase::StoreNewShop(false);  // the shop was seen before: no badge at the menu's entrance
  ShopPopup& shop = Make(5);
  // The unlock popup gets a canvas of its own, so it has to reach the menu's badge without being
  // part of the menu.
  GameObject& unlockRoot = BuildUnder("Prefabs/UI/Popups/WeaponUnlockPopup", MakeCanvas());
  auto* unlock = unlockRoot.GetComponent<WeaponUnlockPopup>();
  ASSERT_NE(unlock, nullptr);
  engine_.Step(screentest::kFrame);
  // The badge must be off at this point, or its appearance after Open would prove nothing.
  ASSERT_FALSE(Badge());

  unlock->Open();
  // Stored flag and badge are both read without stepping a frame, so Open must change them at once
  // and not at the end of the slide.
  EXPECT_EQ(TutorialDatabase::IsNewShop(), 1);
  EXPECT_TRUE(Badge());
  // The stored level is 5, the level at which rifle 1 unlocks.
  EXPECT_EQ(unlock->weaponImage->sprite, platform::Resources::Load<platform::Texture>("Images/Weapons/1"));
  RunSeconds(0.2f);
  screentest::ExpectAnchors(unlock->content.get(), {0.f, 0.f}, {1.f, 1.f}, "unlock popup open");

  shop.Open();
  // Opening the shop counts as having seen the news, so it must clear the stored flag as well as
  // the badge; otherwise the badge would return at the next entrance.
  EXPECT_EQ(TutorialDatabase::IsNewShop(), 0);
  EXPECT_FALSE(Badge());
  RunSeconds(0.2f);
  screentest::ExpectAnchors(shop.content.get(), {0.f, 0.f}, {1.f, 1.f}, "shop open");
}

TEST_F(WeaponShop, TheUnlockPopupShowsTheRifleThatTheLevelUnlocksOverATurningSunBurst) {
  // A threshold level still gives the rifle it unlocks, and the level after it moves on to the
  // next: 5 gives 1 and 6 gives 2, 20 gives 3 and 21 gives 4. The result stays between 1 and 4, so
  // level 1 gives 1 and level 400 gives 4.
  const std::vector<std::pair<int, int>> levelToRifle{{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3},
                                                     {20, 3}, {21, 4}, {50, 4}, {400, 4}};
  for (const auto& [level, rifle] : levelToRifle)
    EXPECT_EQ(game::WeaponNumberForLevel(level), rifle) << "level " << level;

  LevelDatabase::SetCurrentLevel(20);
  GameObject& root = BuildUnder("Prefabs/UI/Popups/WeaponUnlockPopup", MakeCanvas());
  auto* unlock = root.GetComponent<WeaponUnlockPopup>();
  ASSERT_NE(unlock, nullptr);
  engine_.Step(screentest::kFrame);
  unlock->Open();
  EXPECT_EQ(unlock->weaponImage->sprite, platform::Resources::Load<platform::Texture>("Images/Weapons/3"));
  EXPECT_EQ(TutorialDatabase::IsNewShop(), 1) << "stored even with no main menu to show it";

  platform::Transform& burst = unlock->sunBurstImage->transform();
  // Clockwise turning makes z fall, possibly below zero. Adding two full turns before the
  // remainder brings it into 0 to 360: -90 becomes 630 and then 270.
  const auto turn = [&burst] { return std::fmod(burst.localEulerAngles().z + 720.f, 360.f); };
  RunSeconds(1.f);  // within a frame: the spin starts with the popup's first frame
  // One frame turns the burst by 90 / 60 = 1.5 degrees, so the tolerance of 1.6 allows for being
  // one frame off but not two.
  EXPECT_NEAR(turn(), 270.f, 1.6f) << "a quarter turn clockwise per second";
  // After 4.5 s in all the burst has turned 405 degrees, one full turn and 45 more. That shows the
  // spin does not stop or jump at the end of a turn.
  RunSeconds(3.5f);
  EXPECT_NEAR(turn(), 360.f - 45.f, 1.6f) << "and on into the next turn";
}

}  // namespace

namespace {

// The menu finds the shop and the settings it holds under its content: its shop button
// opens the shop, and the settings button opens the drop-down.
TEST_F(WeaponShop, TheMainMenuOpensTheShopAndTheSettingsItHolds) {
  // Stored before the scene is built, since the badge depends on the level at the menu's first
  // entrance.
  LevelDatabase::SetCurrentLevel(3);
  const auto roots = platform::SceneBuilder(engine_.scene(), "MenuWithPopups.json")
                         .Build(platform::SceneBuilder::ReadFile(SNIPER_TEST_DATA "/ui/MenuWithPopups.json"));
  ASSERT_EQ(roots.size(), 1u);
  auto* menu = roots[0]->GetComponent<game::MainMenuController>();
  // Inactive objects are searched too, so the popups are found even if the scene holds them
  // switched off.
  auto* shop = roots[0]->GetComponentInChildren<ShopPopup>(true);
  auto* settings = roots[0]->GetComponentInChildren<game::SettingsMenu>(true);
  ASSERT_TRUE(menu && shop && settings);
  for (int frame = 0; frame < 2; ++frame) {
    menu->Show(false);
    engine_.Step(screentest::kFrame);
  }
  EXPECT_TRUE(menu->shopNewIcon->gameObject().activeSelf()) << "news at the first entrance from level 3";

  // The finger aims at the settings object itself, which acts as the button for its drop-down.
  Tap(CentreOf(*settings->GetComponent<platform::RectTransform>()));
  EXPECT_TRUE(settings->SoundsButton->activeSelf());
  EXPECT_TRUE(settings->vibrateButton->activeSelf());

  Tap(CentreOf(*menu->shopButton));
  // Only the panel's activation is checked, because the slide has barely begun after a two-frame
  // tap.
  EXPECT_TRUE(shop->content->gameObject().activeSelf());
  EXPECT_FALSE(menu->shopNewIcon->gameObject().activeSelf());
  EXPECT_EQ(shop->items().size(), 5u);
}

}  // namespace

namespace {

TEST_F(WeaponShop, AShopWithoutItsCardParentSaysSoAndShowsNoRifles) {
  GameObject& root = BuildUnder("Prefabs/UI/Popups/ShopPopup", MakeCanvas());
  auto* shop = root.GetComponent<ShopPopup>();
  ASSERT_NE(shop, nullptr);
  // Cleared before the first frame, so the shop meets the missing parent while it starts and
  // builds its cards.
  shop->itemParent = nullptr;
  ::testing::internal::CaptureStderr();
  // The error output is captured around this single frame, so the message has to come from the
  // shop's start and not from opening it later.
  engine_.Step(screentest::kFrame);
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("ShopPopup on 'ShopPopup': no itemParent set"), std::string::npos) << errors;
  // With nowhere to put cards the list must stay empty, and the popup's own opening must not
  // depend on it.
  EXPECT_TRUE(shop->items().empty());
  shop->Open();
  RunSeconds(0.2f);
  EXPECT_TRUE(shop->content->gameObject().activeSelf()) << "the empty shop still opens and closes";
}

}  // namespace
