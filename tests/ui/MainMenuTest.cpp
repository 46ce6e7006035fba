// The main menu: chapter and mission marks, background by loop level, what comes in at
// levels 1 to 3, upgrade purchases, the fixed-spot level without upgrades, and Play.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEffects.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "storage/TutorialDatabase.h"
#include "storage/UpgradeItemDatabase.h"
#include "ui/LevelUIData.h"
#include "ui/MainMenuController.h"
#include "ui/UpgradeItemController.h"

using game::LevelDatabase;
using game::LevelUIData;
using game::MainMenuController;
using game::MoneyDatabase;
using game::UpgradeItemController;
using game::UpgradeType;
using platform::GameObject;

namespace {

// Builds the real menu prefab against a fake HUD and fake characteristics, which record the start
// of a level and the upgrade values handed to them.
class MainMenu : public screentest::ScreenTest {
 protected:
  // The menu at stored `level` with `money`, with a HUD and the player's characteristics
  // in the scene, shown (as the game manager does in the main-menu phase) for two frames,
  // so the widgets under its content have had their first frame too.
  MainMenuController& Make(int level, int money = 0) {
    // Stored data and both fakes are in place before the prefab is built, so the menu's first
    // frame already finds them.
    LevelDatabase::SetCurrentLevel(level);
    MoneyDatabase::SetMoney(money);
    hud_ = &engine_.scene().CreateObject("Hud").AddComponent<screentest::FakeHud>();
    characteristics_ = &engine_.scene().CreateObject("Player").AddComponent<screentest::FakeCharacteristics>();
    root_ = &Build("Prefabs/UI/Screens/MainMenu");
    MainMenuController& menu = *root_->GetComponent<MainMenuController>();
    for (int frame = 0; frame < 2; ++frame) {
      menu.Show(true);
      engine_.Step(screentest::kFrame);
    }
    return menu;
  }
  // Passing true includes inactive marks. Tests use the index as the mission's place in the
  // chapter, so they rely on the order of the marks in the prefab.
  std::vector<LevelUIData*> Marks() { return root_->GetComponentsInChildren<LevelUIData>(true); }
  // Searches inactive items too, since a fixed-spot level switches them off. It returns null if
  // the type is absent, and the callers dereference the result unchecked.
  UpgradeItemController* Upgrade(UpgradeType type) {
    for (auto* item : root_->GetComponentsInChildren<UpgradeItemController>(true))
      if (item->type == type) return item;
    return nullptr;
  }

  GameObject* root_ = nullptr;
  screentest::FakeHud* hud_ = nullptr;
  screentest::FakeCharacteristics* characteristics_ = nullptr;
};

// Expected values for one stored level with five missions to a chapter. For level 7 the chapter is
// (7 - 1) / 5 + 1 = 2, its first mission 5 * (2 - 1) + 1 = 6 and the current index (7 - 1) % 5 =
// 1.
struct ChapterCase {
  int level;
  const char* chapter;
  int firstMission;
  int current;  // index of the current mark
};

class MainMenuChapter : public MainMenu, public ::testing::WithParamInterface<ChapterCase> {};

// Sorts the five marks into done, current and still to come. At level 7 mark 0 (MISSION 6) is
// done, mark 1 (MISSION 7) is current and marks 2 to 4 are to come.
TEST_P(MainMenuChapter, MarksTheChaptersMissionsDoneUpToTheCurrentOne) {
  const ChapterCase c = GetParam();
  MainMenuController& menu = Make(c.level);
  EXPECT_EQ(menu.chapterText->text, c.chapter);
  const auto marks = Marks();
  // Asserted, not just expected, because the loop indexes five marks.
  ASSERT_EQ(marks.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const LevelUIData& mark = *marks[i];
    SCOPED_TRACE("mark " + std::to_string(i));
    EXPECT_EQ(mark.levelText->text, "MISSION " + std::to_string(c.firstMission + i));
    const bool done = i < c.current;
    const bool current = i == c.current;
    // Only meaningful for done and current marks; for later ones the value is never used.
    const platform::Color expected = done ? mark.validateColor() : mark.inProgressColor();
    if (done || current) {
      EXPECT_EQ(mark.container->color, expected);
      EXPECT_EQ(mark.pointLevel->color, expected);
      const auto* outline = mark.pointLevel->GetComponent<platform::UIOutline>();
      ASSERT_NE(outline, nullptr);
      EXPECT_EQ(outline->effectColor, platform::Color(1.f, 1.f, 1.f, 1.f));
      EXPECT_EQ(outline->effectDistance, platform::Vector2(2.f, 2.f));
    } else {
      // A mark still to come carries no outline at all, so its absence is the test.
      EXPECT_EQ(mark.pointLevel->GetComponent<platform::UIOutline>(), nullptr);
    }
    // The sub-points take the finished colour only when their own mission is done; those of the
    // current mark must not have it yet.
    for (const auto& point : mark.subPoints)
      EXPECT_EQ(point->color == mark.validateColor(), done);
    EXPECT_EQ(mark.pointerAnimation.gameObject()->activeSelf(), current);
  }
}

// Covers the first and last mission of a chapter as well as one inside it. The suffix comes from
// the level and test names must be unique, so a second case with the same level needs another
// name.
INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuChapter,
                         ::testing::Values(ChapterCase{1, "CHAPTER 1", 1, 0}, ChapterCase{5, "CHAPTER 1", 1, 4},
                                           ChapterCase{7, "CHAPTER 2", 6, 1}, ChapterCase{21, "CHAPTER 5", 21, 0},
                                           ChapterCase{40, "CHAPTER 8", 36, 4}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Checks both ends of each band of five loop levels, where an off-by-one would show: 5 is still
// earth, 6 is already city. The function is static, so no scene is needed.
TEST(MainMenuBackground, FollowsTheLoopLevel) {
  const std::pair<int, const char*> cases[] = {{1, "earth"}, {5, "earth"},  {6, "city"}, {10, "city"},
                                               {11, "snow"}, {15, "snow"}, {16, "sand"}, {20, "sand"}};
  for (const auto& [loop, theme] : cases) EXPECT_EQ(MainMenuController::BackgroundTheme(loop), theme) << loop;
}

TEST_F(MainMenu, LevelTwentyOneShowsTheFirstSettingsPicture) {
  MainMenuController& menu = Make(21);
  // Without this check a picture that fails to load could be null on both sides of the comparison
  // and pass.
  ASSERT_NE(menu.background->sprite, nullptr);
  EXPECT_EQ(menu.background->sprite, platform::Resources::Load<platform::Texture>("Images/SpriteBackground/earth"));
  // The other themes are not shown at this level, so only their presence in the resources is
  // checked.
  for (const char* theme : {"city", "snow", "sand"})
    EXPECT_NE(platform::Resources::Load<platform::Texture>(std::string("Images/SpriteBackground/") + theme), nullptr);
}

// What the entrance brings in at each of the first levels, and the shop badge it raises.
struct EntranceCase {
  int level;
  // shop also decides the badge: the stored flag and the icon are both expected to follow it.
  bool shop, upgrades;
};

class MainMenuEntrance : public MainMenu, public ::testing::WithParamInterface<EntranceCase> {};

// Compares anchors at the end of the entrance with those at its start: what belongs to the level
// must have reached its place, and the rest must not have moved.
TEST_P(MainMenuEntrance, TheShopComesInFromLevelThreeAndTheUpgradesFromLevelTwo) {
  const EntranceCase c = GetParam();
  MainMenuController& menu = Make(c.level, 100);
  // Read after the two frames in Make. It serves only the cases where the shop stays away, and
  // there it cannot have moved.
  const platform::Vector2 shopStart = menu.shopButton->anchorMin();
  // One start value stands for all three upgrades, so they have to share the same anchor outside
  // the screen.
  const platform::Vector2 upgradeStart =
      Upgrade(UpgradeType::ZOOM)->GetComponent<platform::RectTransform>()->anchorMin();
  // Show is repeated on purpose: if each call restarted the entrance, nothing would reach its
  // final anchors.
  for (int frame = 0; frame < 70; ++frame) {
    menu.Show(true);  // as the game manager does every frame
    engine_.Step(screentest::kFrame);
  }
  EXPECT_TRUE(menu.content->activeSelf());
  screentest::ExpectAnchors(menu.header.get(), {0.f, 1.f}, {1.f, 1.f}, "header");
  screentest::ExpectAnchors(menu.playButton.get(), {0.5f, 0.f}, {0.5f, 0.f}, "play");
  if (c.shop)
    screentest::ExpectAnchors(menu.shopButton.get(), {0.f, 0.5f}, {0.f, 0.5f}, "shop");
  else
    EXPECT_EQ(menu.shopButton->anchorMin(), shopStart);
  for (UpgradeType type : {UpgradeType::ZOOM, UpgradeType::AMMO, UpgradeType::HEALTH}) {
    const auto* rect = Upgrade(type)->GetComponent<platform::RectTransform>();
    if (c.upgrades)
      screentest::ExpectAnchors(rect, {1.f, 0.f}, {1.f, 0.f}, "upgrade");
    else
      EXPECT_EQ(rect->anchorMin(), upgradeStart);
  }
  // The flag is 1 once the shop has come in and stays at -1 before that.
  EXPECT_EQ(game::TutorialDatabase::IsNewShop(), c.shop ? 1 : -1);
  EXPECT_EQ(menu.shopNewIcon->gameObject().activeSelf(), c.shop);
}

// One case for each step: nothing at level 1, upgrades at 2, upgrades and shop at 3.
INSTANTIATE_TEST_SUITE_P(MainMenu, MainMenuEntrance,
                         ::testing::Values(EntranceCase{1, false, false}, EntranceCase{2, false, true},
                                           EntranceCase{3, true, true}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// Tests the boundary where money equals price: 15 - 15 leaves 0, and the purchase must still go
// through.
TEST_F(MainMenu, AnUpgradeWithExactlyItsPriceIsBoughtAndEveryButtonIsRebuilt) {
  MainMenuController& menu = Make(2, 15);
  UpgradeItemController& zoom = *Upgrade(UpgradeType::ZOOM);
  EXPECT_EQ(zoom.levelText->text, "LV.1");
  EXPECT_EQ(zoom.priceText->text, "15");
  EXPECT_TRUE(zoom.upgradeButton->interactable());
  EXPECT_FALSE(zoom.interactableMask->activeSelf());
  EXPECT_EQ(menu.moneyText->text, "15");
  // Building the buttons has already sent their first values, so the list is emptied to count only
  // what the purchase sends.
  characteristics_->received.clear();

  zoom.upgradeButton->onClick.Invoke();
  EXPECT_EQ(MoneyDatabase::GetMoney(), 0);
  EXPECT_EQ(game::UpgradeItemDatabase::GetCurrentLevel(UpgradeType::ZOOM), 2);
  EXPECT_EQ(zoom.levelText->text, "LV.2");
  EXPECT_EQ(zoom.priceText->text, "35");
  EXPECT_EQ(menu.moneyText->text, "0");
  // With 0 money left no button can stay usable, including the two that were not pressed. This
  // catches a rebuild of the pressed button alone.
  for (UpgradeType type : {UpgradeType::ZOOM, UpgradeType::AMMO, UpgradeType::HEALTH}) {
    EXPECT_FALSE(Upgrade(type)->upgradeButton->interactable());
    EXPECT_TRUE(Upgrade(type)->interactableMask->activeSelf());
  }
  // Every button handed its new value to the player's characteristics.
  ASSERT_EQ(characteristics_->received.size(), 3u);
  // ZOOM is expected first, so the check depends on the order in which the buttons are rebuilt.
  // Its value at level 2 is 28.
  EXPECT_EQ(characteristics_->received[0].type, UpgradeType::ZOOM);
  EXPECT_FLOAT_EQ(characteristics_->received[0].value, 28.f);
}

// 14 is one below the 15 that is enough in the purchase test above.
TEST_F(MainMenu, AnUpgradeWithTooLittleMoneyIsRefused) {
  Make(2, 14);
  UpgradeItemController& health = *Upgrade(UpgradeType::HEALTH);
  EXPECT_FALSE(health.upgradeButton->interactable());
  EXPECT_TRUE(health.interactableMask->activeSelf());
  EXPECT_FALSE(health.CanUpgrade());
  // Called directly, past the disabled button, so the refusal has to come from OnUpgrade itself;
  // money and level must both stay as they were.
  health.OnUpgrade();
  EXPECT_EQ(MoneyDatabase::GetMoney(), 14);
  EXPECT_EQ(game::UpgradeItemDatabase::GetCurrentLevel(UpgradeType::HEALTH), 1);
  EXPECT_EQ(health.levelText->text, "LV.1");
}

TEST_F(MainMenu, AFixedSpotLevelNeitherBuildsNorShowsTheUpgrades) {
  // 100 is plenty of money, and level 5 lies past the level where upgrades come in, so only the
  // fixed spot can explain their absence.
  Make(5, 100);
  for (UpgradeType type : {UpgradeType::ZOOM, UpgradeType::AMMO, UpgradeType::HEALTH}) {
    EXPECT_FALSE(Upgrade(type)->gameObject().activeSelf());
    EXPECT_FALSE(Upgrade(type)->GetUpgradeItem().has_value());
  }
  EXPECT_TRUE(characteristics_->received.empty());
}

TEST_F(MainMenu, PlayFadesTheMenuOutThenStartsTheLevelOnce) {
  MainMenuController& menu = Make(1);
  menu.playButton->GetComponent<platform::Button>()->onClick.Invoke();
  menu.OnPlay();  // a second tap during the fade
  // Part of the way through the fade the menu is still on and the level must not have started.
  RunSeconds(0.25f);
  EXPECT_TRUE(menu.content->activeSelf());
  EXPECT_EQ(hud_->started, 0);
  // At 0.6 s the fade is over: the cover is opaque before the menu is gone, and the count of 1
  // shows that the second tap started nothing.
  RunSeconds(0.35f);
  EXPECT_FALSE(menu.content->activeSelf());
  EXPECT_FLOAT_EQ(menu.backgruondTransition->color.a, 1.f);
  EXPECT_EQ(hud_->started, 1);
}

}  // namespace
