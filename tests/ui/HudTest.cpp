/*
 * Drives the HUD through a headless engine and reads back what it left in the widgets, in the
 * shared game phase and in the analytics file. The fixture base builds a fresh scene before each
 * test; a test then sets the stored level or money, calls the HUD and runs frames until the tweens
 * and waits have passed the moment to be checked. Level and money go in before the call that reads
 * them. Times are counted in whole frames, so the checks stand a little before or after an
 * expected change, not right on it.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HudTestSupport.h"
#include "mission/TargetObject.h"
#include "flow/DataState.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/WorldLabel.h"
#include "ui/LookAtCamera.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "ui/HeadshotController.h"
#include "ui/Text3DManager.h"

using game::DataState;
using game::GameState;
using game::LevelDatabase;
using game::MoneyDatabase;
using game::PlayerState;
using platform::Vector2;
using platform::Vector3;

namespace {

// Parses the log one JSON object per line. A file that cannot be opened gives an empty list, which
// is why callers assert the size before they index; a malformed line throws and fails the test.
std::vector<nlohmann::json> AnalyticsLines() {
  std::vector<nlohmann::json> lines;
  std::ifstream in(platform::DataDirectory::Get() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

}  // namespace

class HUD : public hudtest::HudTest {
 protected:
  float BannerScale() const { return hud->messageLabel->transform().localScale().x; }
  // The text sits on a child of the banner, and passing true lets the lookup find it on an
  // inactive object too.
  std::string BannerText() const { return hud->messageLabel->GetComponentInChildren<platform::Text>(true)->text; }
  // The HUD switches the panel around the counter, not the text itself, so the parent's own flag
  // is read.
  bool BulletsShown() const { return hud->bulletCountText->transform().parent()->gameObject().activeSelf(); }
  bool TutorialShown() const { return hud->tutorialText->gameObject().activeSelf(); }
};

TEST_F(HUD, StartGameShowsTheBannerAndMoneyTakesUpTheRifleAndReportsTheStart) {
  MoneyDatabase::SetMoney(250);
  // The target exists before the start, so the empty indicator list checked below shows that the
  // player has not started yet, not that there was nothing to point at.
  scene().CreateObject("Soldier").AddComponent<game::TargetObject>();
  hud->StartGame();

  EXPECT_EQ(BannerText(), "Destroy the enemy base !");
  EXPECT_EQ(hud->moneyText->text, "250");
  // The ally takes his rifle; the player waits for him in a classic level.
  EXPECT_EQ(DataState::GameState, GameState::IS_STARTING);
  EXPECT_TRUE(hud->GetTargetIndicators().empty());
  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "game_started");
  EXPECT_EQ(lines[0]["level"], "1");

  // The banner grows for 0.5 s, stays 2 s and shrinks for 0.5 s.
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(BannerScale(), 1.f);
  // Now at 2.45 s, shortly before the hold ends at 0.5 + 2 = 2.5 s.
  Seconds(1.9f);
  EXPECT_FLOAT_EQ(BannerScale(), 1.f);
  // At 2.55 s the shrinking has begun, so the scale must be below 1 without being 0 yet.
  Seconds(0.1f);
  EXPECT_LT(BannerScale(), 1.f);
  // At 3.05 s the whole 3 s cycle is over.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(BannerScale(), 0.f);
}

// Level 5 is a fixed-position level: the player starts at once, so the phase is already
// IN_GAME where a classic level waits in IS_STARTING for the ally's rifle.
TEST_F(HUD, AFixedPositionLevelStartsThePlayerAtPlay) {
  // The level has to be stored before StartGame, which picks the kind of start from it and writes
  // it to the log.
  LevelDatabase::SetCurrentLevel(5);
  hud->StartGame();
  EXPECT_EQ(DataState::GameState, GameState::IN_GAME);
  const auto lines = AnalyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["level"], "5");
}

// A fixed-position level starts the player at play, and the ally's start when he has his
// rifle finds him started already: one indicator per target.
TEST_F(HUD, AFixedPositionLevelGivesEachTargetOneIndicator) {
  scene().CreateObject("Soldier").AddComponent<game::TargetObject>();
  LevelDatabase::SetCurrentLevel(5);
  hud->StartGame();
  EXPECT_EQ(hud->GetTargetIndicators().size(), 1u);
  // Repeats the start by hand. If it were not ignored, the single target would get a second
  // indicator and the size would be 2.
  ally->OnStartGame();
  EXPECT_EQ(hud->GetTargetIndicators().size(), 1u);
}

// A duration of 0 means no automatic hiding: after 5 s, well past the 3 s cycle of a timed banner,
// the scale is still 1.
TEST_F(HUD, BannerWithoutDurationStaysUpAndNoBannerIsNoFault) {
  hud->DisplayWarningMessage("Hold", 0.f);
  Seconds(5.f);
  EXPECT_FLOAT_EQ(BannerScale(), 1.f);
  EXPECT_EQ(BannerText(), "Hold");

  // With no label, both calls must return without touching it. There is no value to compare here;
  // the frames that follow give any work left behind a chance to run, and the test passes by not
  // crashing.
  hud->messageLabel = nullptr;
  hud->DisplayWarningMessage("Nobody reads this", 2.f);
  hud->HideWarningMessage(0.f);
  Seconds(1.f);
}

TEST_F(HUD, CountersShowBulletsAndMoney) {
  // The first element fixes the type as a pair of int and const char*, so the others can be plain
  // braces. Zero is still written out as X0, not left blank.
  for (const auto& [bullets, shown] : {std::pair{5, "X5"}, {0, "X0"}, {12, "X12"}}) {
    hud->RefreshBulletCount(bullets);
    EXPECT_EQ(hud->bulletCountText->text, shown);
  }
  MoneyDatabase::SetMoney(1234);
  hud->RefreshMoney();
  EXPECT_EQ(hud->moneyText->text, "1234");
}

// Hiding switches the health bar off along with the rest, but showing does not bring it back, so
// it is checked after both calls.
TEST_F(HUD, UIButtonsComeAndGoButTheHealthBarStaysHidden) {
  hud->HideUIButtons();
  EXPECT_FALSE(BulletsShown());
  EXPECT_FALSE(TutorialShown());
  EXPECT_FALSE(healthBar->activeSelf());

  hud->ShowUIButtons();
  EXPECT_TRUE(BulletsShown());
  EXPECT_TRUE(TutorialShown());
  EXPECT_FALSE(healthBar->activeSelf());

  // The aiming hint belongs to the first level only.
  hud->HideUIButtons();
  LevelDatabase::SetCurrentLevel(2);
  hud->ShowUIButtons();
  EXPECT_TRUE(BulletsShown());
  EXPECT_FALSE(TutorialShown());
  EXPECT_TRUE(hud->IsUIButtonsPressed());
}

// One toggle comes through the button's listener and one from the direct call. A listener added
// twice would make the count 3, a missing one 1.
TEST_F(HUD, TheSettingsButtonTogglesTheDropDown) {
  settingsButton->onClick.Invoke();
  hud->OnSettings();
  EXPECT_EQ(settings->toggles, 2);
}

TEST_F(HUD, ShowSlidesThePanelsInAndHideSlidesThemOut) {
  // Show slides the panels in only when the content was off, so it is switched off first.
  hud->content->SetActive(false);
  hud->Show(true);
  EXPECT_TRUE(hud->content->activeSelf());
  Seconds(0.7f);
  // Anchors are fractions of the parent: y = 1 is the top edge and y = 2 is one full height above
  // it, so the slides are checked as anchor moves from outside to the edge.
  EXPECT_EQ(hud->pauseButton->anchorMin(), Vector2(0.f, 1.f));
  EXPECT_EQ(hud->levelContainer->anchorMax(), Vector2(0.5f, 1.f));
  EXPECT_EQ(hud->moneyContainer->anchorMin(), Vector2(1.f, 1.f));
  EXPECT_EQ(settings->GetComponent<platform::RectTransform>()->anchorMax(), Vector2(0.f, 1.f));

  int hidden = 0;
  hud->Hide([&hidden] { ++hidden; });
  // The pause button has already left, yet the content must stay on, since Hide is not finished
  // until its callback runs.
  Seconds(0.55f);
  EXPECT_EQ(hud->pauseButton->anchorMin(), Vector2(0.f, 2.f));
  EXPECT_TRUE(hud->content->activeSelf());
  // At 1.05 s the callback has run exactly once and the content is off.
  Seconds(0.5f);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(hud->content->activeSelf());
  EXPECT_EQ(hud->pauseButton->anchorMax(), Vector2(0.f, 2.f));
  // Anchors from -1 to 0 in x put the indicator one full width to the left, just outside the
  // screen.
  EXPECT_EQ(hud->waveIndicator->anchorMin(), Vector2(-1.f, 0.85f));
  EXPECT_EQ(hud->waveIndicator->anchorMax(), Vector2(0.f, 0.85f));
  EXPECT_EQ(hud->levelContainer->anchorMin(), Vector2(-0.5f, 1.f));
  EXPECT_EQ(hud->moneyContainer->anchorMax(), Vector2(1.f, 2.f));
}

// The game manager shows the HUD every frame of play: the panels slide in once, when the
// HUD appears, and again only after it was switched off (a tutorial prompt's phase).
TEST_F(HUD, ShownEveryFrameThePanelsSlideInOnceEachTimeTheHudAppears) {
  const auto& tweens = engine.GetSystem<platform::TweenManager>();
  // Other tweens may be running already, so the counts below are taken relative to this one.
  const int before = tweens.activeCount();
  // Calls Show before every frame, rounding the time to whole frames: 0.3 s gives 18 calls, 0.4 s
  // gives 24.
  const auto showFor = [&](float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / hudtest::kFrame + 0.5f); ++frame) {
      hud->Show(true);
      Frame();
    }
  };
  hud->content->SetActive(false);
  showFor(0.3f);
  // After 18 calls there is still one tween more than before; a slide restarted by each call would
  // add more or never finish.
  EXPECT_EQ(tweens.activeCount(), before + 1);
  showFor(0.4f);
  EXPECT_EQ(tweens.activeCount(), before);
  EXPECT_EQ(hud->pauseButton->anchorMin(), Vector2(0.f, 1.f));
  EXPECT_EQ(hud->moneyContainer->anchorMax(), Vector2(1.f, 1.f));

  hud->content->SetActive(false);
  // Switching the content off directly skips the slide out, so the button is put outside by hand.
  // Otherwise it would already stand at its goal and the check would prove nothing.
  hud->pauseButton->SetAnchors({0.f, 2.f}, {0.f, 2.f});
  showFor(0.3f);
  EXPECT_EQ(tweens.activeCount(), before + 1);
  showFor(0.4f);
  EXPECT_EQ(hud->pauseButton->anchorMin(), Vector2(0.f, 1.f));
  EXPECT_EQ(hud->pauseButton->anchorMax(), Vector2(0.f, 1.f));
}

TEST_F(HUD, HeadshotMarkerPopsUpRisesAndIsGone) {
  platform::GameObject& marker = scene().CreateObject("Headshot");
  platform::GameObject& content = scene().CreateObject("Content");
  content.transform().SetParent(&marker.transform(), false);
  content.transform().SetLocalScale(Vector3(0.f));
  auto& headshot = marker.AddComponent<game::HeadshotController>();
  headshot.content = content.transform();
  // The handle turns false once the marker is destroyed, which a plain reference could not tell.
  const platform::Ref<platform::GameObject> markerHandle(marker);

  headshot.Display();
  Seconds(0.55f);
  EXPECT_FLOAT_EQ(content.transform().localScale().x, 1.f);
  // At 0.8 s the content has risen by 2 and the marker still exists; by 1.3 s it has to be gone.
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(content.transform().localPosition().y, 2.f);
  EXPECT_TRUE(markerHandle);
  Seconds(0.5f);
  EXPECT_FALSE(markerHandle);
}

TEST_F(HUD, FloatingTextFacesTheCameraRisesShrinksAndGoes) {
  auto& texts = scene().CreateObject("Texts").AddComponent<game::Text3DManager>();
  texts.DisplayText("+100", {1.f, 2.f, 3.f});

  ASSERT_EQ(texts.transform().childCount(), 1);
  platform::Transform& shown = texts.transform().GetChild(0);
  const platform::Ref<platform::GameObject> handle(shown.gameObject());
  // The text appears 4 units right of and 4 units above the requested point: (1, 2, 3) becomes (5,
  // 6, 3).
  EXPECT_EQ(shown.position(), Vector3(5.f, 6.f, 3.f));
  EXPECT_EQ(shown.localScale(), Vector3(2.f));
  EXPECT_NE(shown.gameObject().GetComponent<game::LookAtCamera>(), nullptr);
  const auto* label = shown.GetChild(0).gameObject().GetComponent<platform::WorldLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+100");
  EXPECT_EQ(label->color, game::Text3DManager::TextColor());

  // The rise of 1.5 is over at 1.05 s, so y goes from 6 to 7.5. After the next 0.3 s the object is
  // destroyed and only the handle may be used, no longer the shown reference.
  Seconds(1.05f);
  EXPECT_NEAR(shown.localPosition().y, 6.f + 1.5f, 1e-4f);
  Seconds(0.3f);
  EXPECT_FALSE(handle);
}
