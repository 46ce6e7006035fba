// The win screen: the reward amounts, the rifle progress, the badge-by-badge payout that
// raises the stored level once, and the entrance the game manager's hand-over starts.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "flow/DataState.h"
#include "flow/GameManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "ui/WinController.h"
#include "ui/WinRewards.h"
#include "ui/WeaponUnlockPopup.h"

using game::DataState;
using game::GameState;
using game::LevelDatabase;
using game::LevelStats;
using game::MoneyDatabase;
using game::WinController;
using game::WinRewards;
using platform::GameObject;

namespace {

// Each kill pays 2, each headshot adds 4 on top of that, and a flat 15 is paid when the third
// stat, spotted, is false. For 10 kills with 7 headshots, unseen, that is 20 + 28 + 15 = 63.
TEST(WinScreen, RewardAmountsFollowKillsHeadshotsAndStayingUnspotted) {
  struct Case {
    LevelStats stats;
    int kill, headshot, unspotted, total;
  };
  const Case cases[] = {
      {{3, 1, false}, 6, 4, 15, 25},
      {{3, 1, true}, 6, 4, 0, 10},
      {{0, 0, false}, 0, 0, 15, 15},
      {{0, 0, true}, 0, 0, 0, 0},
      {{10, 7, false}, 20, 28, 15, 63},
  };
  for (const Case& c : cases) {
    const WinRewards r = WinRewards::From(c.stats);
    EXPECT_EQ(r.killMoney, c.kill);
    EXPECT_EQ(r.headshotMoney, c.headshot);
    EXPECT_EQ(r.unspottedMoney, c.unspotted);
    EXPECT_EQ(r.total, c.total);
  }
}

// Progress restarts after each rifle level. Levels 1 to 5 and 6 to 10 climb by 20, 11 to 20 by 10,
// and 21 to 50 by a thirtieth of 100 per level; beyond 50 it stays at 100.
TEST(WinScreen, RifleProgressClimbsInStagesTowardsLevelsFiveTenTwentyAndFifty) {
  struct Case {
    int level;
    int shown;  // the whole percent the screen counts up to
  };
  // The cast drops the fraction instead of rounding: level 40 is 20 of 30 steps, 66.67, shown as
  // 66, and level 49 is 96.67, shown as 96.
  const Case cases[] = {{1, 20},  {2, 40},  {4, 80},  {5, 100}, {6, 20},  {9, 80},  {10, 100},
                        {11, 10}, {15, 50}, {19, 90}, {20, 100}, {21, 3}, {23, 10}, {40, 66},
                        {49, 96}, {50, 100}, {60, 100}, {123, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(game::WeaponPercentage(c.level)), c.shown) << "level " << c.level;
  // Checks the unrounded value, since the cast above would accept anything from 3 up to just under
  // 4 for level 21.
  EXPECT_NEAR(game::WeaponPercentage(21), 100.f / 30.f, 1e-4f);
}

// The pairs sit on both sides of each switch. A rifle level still shows the rifle being completed,
// and the next number starts one level later (5 gives 1, 6 gives 2). Past 50 the number stays at
// 4.
TEST(WinScreen, TheRiflePictureFollowsTheLevelWon) {
  const std::pair<int, int> cases[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}, {60, 4}};
  for (const auto& [level, number] : cases) EXPECT_EQ(game::WeaponNumberForLevel(level), number) << level;
}

// The name has to match the component type that Make writes into the popup's JSON.
const auto kTestPopupType = platform::ComponentType<screentest::FakePopup>("TestPopup");

// The win screen template with a player and, under its content, an unlock popup, as a
// level scene holds them.
class WinScreenFlow : public screentest::ScreenTest {
 protected:
  // Sets the stored level and the player's stats before the screen is built, then leaves the
  // caller to step a frame and start the win. The template's own unlock popup is left out and a
  // fake takes its place, so a test can count how often it was opened.
  WinController& Make(int level, LevelStats stats) {
    LevelDatabase::SetCurrentLevel(level);
    engine_.scene().CreateObject("Player").AddComponent<screentest::FakePlayer>().stats = stats;
    nlohmann::json document = DocumentWithout("Prefabs/UI/Screens/WinScreen", "Prefabs/UI/Popups/WeaponUnlockPopup");
    // This index path leads to the children of the screen's content, so it depends on the
    // template's nesting and must follow any change to it.
    document["objects"][0]["children"][0]["children"].push_back(
        {{"name", "UnlockPopup"}, {"components", {{{"type", "TestPopup"}}}}});
    screen_ = platform::SceneBuilder(engine_.scene(), "WinScreen").Build(document).front();
    popup_ = Child(*screen_, "UnlockPopup")->GetComponent<screentest::FakePopup>();
    return *screen_->GetComponent<WinController>();
  }
  // Win, and every badge and count played out.
  void PlayWin(WinController& win) {
    win.Win();
    RunSeconds(6.f);
  }
  std::string Badge(const char* name) { return TextOf(Child(*screen_, name)); }

  // Badge reads through this pointer, so a test that builds the screen without Make has to set it
  // first. In such a test popup_ stays null.
  GameObject* screen_ = nullptr;
  screentest::FakePopup* popup_ = nullptr;
};

TEST_F(WinScreenFlow, BadgesComeInOneAfterAnotherThenTheMoneyAndTheLevelAreRaisedOnce) {
  MoneyDatabase::SetMoney(7);
  WinController& win = Make(1, {3, 1, false});
  engine_.Step(screentest::kFrame);
  win.Win();
  // No frame has been stepped since Win, so the phase, the two stat lines and the zero percentage
  // must be set within the call itself.
  EXPECT_EQ(DataState::GameState, GameState::WIN);
  EXPECT_EQ(win.killsText->text, "Kills : 3");
  EXPECT_EQ(win.headShotsText->text, "Headshots : 1");
  EXPECT_EQ(win.percentageUnlock->text, "0 %");

  const char* badges[] = {"KillsContainer", "HeadshotsContainer", "UnspottedContainer", "RewardsContainer"};
  std::vector<std::string> order;
  // Both markers start at -1, a value that fails the checks below if the badges never appear.
  float firstAt = -1.f;
  int moneyWhenTotalShown = -1;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    engine_.Step(screentest::kFrame);
    for (const char* name : badges) {
      GameObject* badge = Child(*screen_, name);
      // Records a badge on the first frame it is seen active, and skips it on later frames.
      if (!badge->activeSelf() || std::find(order.begin(), order.end(), name) != order.end()) continue;
      if (order.empty()) firstAt = platform::Time::time();
      order.push_back(name);
      // The fourth badge is the total, so this samples the balance on the very frame it appears.
      if (order.size() == 4) moneyWhenTotalShown = MoneyDatabase::GetMoney();
    }
  }
  EXPECT_EQ(order, std::vector<std::string>(std::begin(badges), std::end(badges)));
  EXPECT_GE(firstAt, 2.f);
  EXPECT_EQ(moneyWhenTotalShown, 7);  // paid once the total has popped in, not before
  EXPECT_EQ(Badge("KillsContainer"), "+6");
  EXPECT_EQ(Badge("HeadshotsContainer"), "+4");
  EXPECT_EQ(Badge("UnspottedContainer"), "+15");
  EXPECT_EQ(Badge("RewardsContainer"), "+25");
  EXPECT_FLOAT_EQ(Child(*screen_, "RewardsContainer")->transform().localScale().x, 1.f);
  // The 7 held at the start plus the 25 won.
  EXPECT_EQ(MoneyDatabase::GetMoney(), 32);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 2);
  // Progress is that of the level just won, 1, and not of the raised level, 2, which would read 40
  // %.
  EXPECT_EQ(win.percentageUnlock->text, "20 %");
  EXPECT_NEAR(win.sliderUnlock->value(), 0.2f, 1e-5f);
  screentest::ExpectAnchors(win.continueButton.get(), {0.5f, 0.f}, {0.5f, 0.f}, "continue");

  win.Win();  // a second hand-over pays nothing
  // Runs the full payout time again, so that a delayed second payment would show up in the
  // balance.
  RunSeconds(6.f);
  EXPECT_EQ(MoneyDatabase::GetMoney(), 32);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 2);
}

// Two kills pay 4 and the bonus badge still gets its text, "+0". The final balance equals the
// payout, so the test counts on starting with no money.
TEST_F(WinScreenFlow, SpottedPaysNoUnspottedBonus) {
  WinController& win = Make(3, {2, 0, true});
  engine_.Step(screentest::kFrame);
  PlayWin(win);
  EXPECT_EQ(Badge("UnspottedContainer"), "+0");
  EXPECT_EQ(Badge("RewardsContainer"), "+4");
  EXPECT_EQ(MoneyDatabase::GetMoney(), 4);
}

// With no player to read stats from, the win counts as no kills, no headshots and not spotted: 0 +
// 0 + 15. The level is raised all the same.
TEST_F(WinScreenFlow, WithoutAPlayerTheWinPaysTheUnspottedBonusOnly) {
  LevelDatabase::SetCurrentLevel(1);
  GameObject& screen = Build("Prefabs/UI/Screens/WinScreen");
  engine_.Step(screentest::kFrame);
  screen_ = &screen;
  PlayWin(*screen.GetComponent<WinController>());
  EXPECT_EQ(Badge("RewardsContainer"), "+15");
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 2);
}

TEST_F(WinScreenFlow, TheGameManagersHandOverShowsTheScreenAndSlidesItsPanelsIn) {
  WinController& win = Make(1, {1, 1, false});
  ::testing::internal::CaptureStderr();  // the manager names the screens this scene lacks
  game::GameManager& manager = engine_.scene().CreateObject("GameManager").AddComponent<game::GameManager>();
  ::testing::internal::GetCapturedStderr();
  DataState::GameState = GameState::IN_GAME;
  engine_.Step(screentest::kFrame);
  manager.Win(1.f);
  EXPECT_EQ(DataState::GameState, GameState::IS_WINNING);
  // Just past the one-second delay given to the manager, during which the phase is IS_WINNING.
  RunSeconds(1.1f);
  EXPECT_EQ(DataState::GameState, GameState::WIN);
  EXPECT_TRUE(win.content->activeInHierarchy());
  RunSeconds(1.6f);  // the entrance is 1.5 s long
  screentest::ExpectAnchors(win.header.get(), {0.35f, 1.f}, {0.65f, 1.f}, "header");
  screentest::ExpectAnchors(win.leftPart.get(), {0.f, 0.f}, {0.5f, 1.f}, "left");
  screentest::ExpectAnchors(win.rightPart.get(), {0.5f, 0.f}, {1.f, 1.f}, "right");
  screentest::ExpectAnchors(win.middlePart.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, "middle");
  EXPECT_NEAR(win.background->color.a, 0.78f, 1e-4f);
  // With the 1.6 s above, this gives the badges and counts more than the six seconds PlayWin
  // allows. The payout is 2 + 4 + 15 = 21.
  RunSeconds(5.f);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), 2);
  EXPECT_EQ(MoneyDatabase::GetMoney(), 21);
}

// Builds the template whole instead of through Make, so the real popup is tested and not the fake.
// Level 5 completes the first rifle.
TEST_F(WinScreenFlow, TheScreensOwnUnlockPopupOpensWhenARifleIsEarned) {
  LevelDatabase::SetCurrentLevel(5);
  GameObject& screen = Build("Prefabs/UI/Screens/WinScreen");
  auto* popup = screen.GetComponentInChildren<game::WeaponUnlockPopup>(true);
  ASSERT_NE(popup, nullptr) << "the win screen template holds the unlock popup";
  engine_.Step(screentest::kFrame);
  screen_ = &screen;
  PlayWin(*screen.GetComponent<WinController>());
  ASSERT_TRUE(popup->content);
  EXPECT_TRUE(popup->content->gameObject().activeSelf());
}

}  // namespace

// A win at each level: how far the progress counts, whether the unlock popup opens, which
// rifle picture the screen asks for. Each case is a scene of its own.
struct ProgressCase {
  int level;
  const char* percentage;
  // Not the same as reaching 100 %: level 60 shows 100 % too, yet opens nothing.
  bool popup;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProgressCase. Failures then name the level.
void PrintTo(const ProgressCase& c, std::ostream* out) { *out << "level " << c.level; }

class WinProgress : public WinScreenFlow, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WinProgress, CountsUpAndOpensTheUnlockPopupOnARifleLevel) {
  const ProgressCase c = GetParam();
  WinController& win = Make(c.level, {1, 0, false});
  engine_.Step(screentest::kFrame);
  PlayWin(win);
  EXPECT_EQ(win.percentageUnlock->text, c.percentage);
  EXPECT_EQ(popup_->opened, c.popup ? 1 : 0);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), c.level + 1);
  // The picture goes by the level won, although the stored level has already moved on: winning
  // level 5 expects picture 1, where level 6 would give 2.
  const std::string picture = "Images/Weapons/" + std::to_string(game::WeaponNumberForLevel(c.level));
  EXPECT_EQ(win.weaponImage->sprite, platform::Resources::Load<platform::Texture>(picture));
}

// The level becomes the test's name, such as Level5, and names must be unique within the suite, so
// a level can be listed once.
INSTANTIATE_TEST_SUITE_P(WinScreen, WinProgress,
                         ::testing::Values(ProgressCase{5, "100 %", true}, ProgressCase{6, "20 %", false},
                                           ProgressCase{10, "100 %", true}, ProgressCase{20, "100 %", true},
                                           ProgressCase{23, "10 %", false}, ProgressCase{50, "100 %", true},
                                           ProgressCase{60, "100 %", false}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

namespace {

// A player who has won for ever: the balance and the level stop at the 32-bit limit
// instead of wrapping round to a negative number.
TEST_F(WinScreenFlow, MoneyAndTheLevelStopAtTheirLimits) {
  constexpr int32_t kMax = 2147483647;
  // The win is worth 6 + 4 + 15 = 25, which would overshoot the limit by 15 from here.
  MoneyDatabase::SetMoney(kMax - 10);
  WinController& win = Make(kMax, {3, 1, false});
  engine_.Step(screentest::kFrame);
  PlayWin(win);
  EXPECT_EQ(MoneyDatabase::GetMoney(), kMax);
  EXPECT_EQ(LevelDatabase::GetCurrentLevel(), kMax);
}

}  // namespace
