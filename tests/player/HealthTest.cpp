// The player's hit points: damage, the blood overlay, the 3-second pause and the
// regeneration ticks on game time, and the death on the last point.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "flow/DataState.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/HealthPlayerController.h"

using namespace player_test;
using game::DataState;
using game::GameState;
using game::HealthPlayerController;

namespace {

class Health : public PlayerTest {
 protected:
  // The HUD's health display, added before the player so that the player's lookup finds
  // it, and woken after the player so that it finds the player, as a loaded scene has it.
  void Build(bool withDisplay = true) {
    // The component is made by hand and attached, not added in one step, because its display
    // fields must be filled in before it wakes. Awaken is then called explicitly once BuildLevel
    // has made the player.
    platform::GameObject& hudObject = scene().CreateObject("HealthHUD");
    auto component = std::make_shared<HealthPlayerController>();
    if (withDisplay) {
      bar = &scene().CreateObject("HealthBar").AddComponent<platform::Slider>();
      label = &scene().CreateObject("HealthValue").AddComponent<platform::Text>();
      blood = &scene().CreateObject("BloodScreen").AddComponent<platform::Image>();
      blood->color.a = 0.f;
      component->healthBar = bar;
      component->value = label;
      component->bloodScreen = blood;
    }
    hudObject.Attach(component);
    BuildLevel();
    hudObject.Awaken(*component);
    health = component.get();
  }
  // A level under way with `maximum` points.
  void StartWith(int maximum, bool withDisplay = true) {
    // The maximum is set last because OnStartGame writes the upgrade's own value, 110, and would
    // replace it. SetMaxHealth fills the current points as well, so a test begins at full health.
    Build(withDisplay);
    engine.Run(1);
    rig.player->OnStartGame();
    ASSERT_EQ(GameState::IN_GAME, DataState::GameState);
    health->SetMaxHealth(maximum);
  }

  // These pointers do not own what they point to; the scene's objects do. Without a display the
  // bar, label and blood stay null, and after a test destroys one of those objects its pointer
  // must not be used again.
  HealthPlayerController* health = nullptr;
  platform::Slider* bar = nullptr;
  platform::Text* label = nullptr;
  platform::Image* blood = nullptr;
};

TEST_F(Health, ThePlayerSetsTheUpgradeMaximumAndHitsOnePointAtATime) {
  Build();
  engine.Run(1);
  EXPECT_EQ(0, health->maxHealth());
  rig.player->OnStartGame();
  EXPECT_EQ(110, health->maxHealth()) << "the health upgrade value 110.7, truncated";
  EXPECT_EQ(110, health->currentHealth());
  EXPECT_EQ("", label->text) << "the level start does not refresh the display";
  rig.player->TakeDamage();
  EXPECT_EQ(109, health->currentHealth());
  EXPECT_EQ("109", label->text);
}

TEST_F(Health, AHitShowsOnTheBarAndLabelAndFlashesTheOverlay) {
  StartWith(100);
  health->SetHealth(1);
  EXPECT_EQ(99, health->currentHealth());
  EXPECT_FLOAT_EQ(0.99f, bar->value());
  EXPECT_EQ("99", label->text);
  // The overlay is sampled twice on its way out: about 0.75 at 0.25 s after the hit, and fully
  // clear by 0.52 s.
  RunFor(0.25f);
  EXPECT_NEAR(0.75f, blood->color.a, 0.01f);
  RunFor(0.27f);
  EXPECT_FLOAT_EQ(0.f, blood->color.a);
}

// The bar comes up under fire and goes once the player is whole again.
TEST_F(Health, TheBarShowsFromTheFirstHitUntilThePlayerIsWhole) {
  StartWith(100);
  bar->gameObject().SetActive(false);  // hidden with the HUD's buttons
  rig.player->TakeDamage(8);
  EXPECT_EQ(92, health->currentHealth()) << "a wound of 8 points";
  EXPECT_TRUE(bar->gameObject().activeSelf());
  // Eight points need the 3-second pause and then about 8 x 16/60 = 2.1 s of ticks, so the player
  // is whole a little after 5 s. At 4.5 s some points are still missing; at 6.5 s none are.
  RunFor(4.5f);
  EXPECT_TRUE(bar->gameObject().activeSelf()) << "still regenerating";
  RunFor(2.f);
  EXPECT_EQ(100, health->currentHealth());
  EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(Health, EachHitRestartsTheThreeSecondPause) {
  StartWith(100);
  // The hits fall at 0 s and 2 s, so the pause ends at 5 s. At 4.95 s the health is still 98, and
  // at 5.3 s one tick has made it 99. Had the first hit's pause counted, points would have come
  // back from 3 s on.
  health->SetHealth(1);
  RunFor(2.f);
  health->SetHealth(1);
  RunFor(2.95f);
  EXPECT_EQ(98, health->currentHealth()) << "no regeneration before 5 s";
  EXPECT_FALSE(health->canIncrease());
  RunFor(0.35f);
  EXPECT_EQ(99, health->currentHealth());
  EXPECT_EQ("99", label->text);
}

TEST_F(Health, RegenerationGainsAPointPerTickAndStopsAtTheMaximum) {
  StartWith(100);
  for (int hit = 0; hit < 20; ++hit) health->SetHealth(1);
  RunFor(3.f);
  // Twenty hits leave 80, but the first tick may already fall on the pause's last frame, hence at
  // most 81. The next 2 s are 120 frames, or 7.5 ticks of 16 frames, which is why the check allows
  // one point either way.
  const int atPauseEnd = health->currentHealth();
  EXPECT_LE(atPauseEnd, 81);
  RunFor(2.f);
  // A tick is the first frame more than 0.25 s after the last: 16 frames at 60 a second.
  EXPECT_NEAR(atPauseEnd + 7, health->currentHealth(), 1);
  RunFor(4.f);
  EXPECT_EQ(100, health->currentHealth());
  EXPECT_FLOAT_EQ(1.f, bar->value());
  EXPECT_EQ("100", label->text);
}

TEST_F(Health, NothingRegeneratesBeforeTheFirstHit) {
  StartWith(100);
  // Health is already full here, so the number could not show a wrongly run tick. The label can:
  // it would no longer be empty.
  health->IncreaseHealth();
  RunFor(4.f);
  EXPECT_FALSE(health->canIncrease());
  EXPECT_EQ("", label->text) << "no tick refreshed the display";
}

TEST_F(Health, TheLastPointLostMakesThePlayerLoseWithAForcedDeath) {
  StartWith(2);
  health->SetHealth(1);
  EXPECT_EQ("1", label->text);
  health->SetHealth(1);
  EXPECT_EQ(0, health->currentHealth());
  // The display stays at the hit before, 1 of 2 points, because the fatal hit goes to the player's
  // death without refreshing it.
  EXPECT_EQ("1", label->text) << "the last hit is not shown";
  EXPECT_FLOAT_EQ(0.5f, bar->value());
  EXPECT_TRUE(rig.animator->IsTriggerSet("Die")) << "the body falls";
  EXPECT_EQ(GameState::IS_LOSING, DataState::GameState);
  // Four seconds outlast the pause and several ticks, so a regeneration still running would have
  // raised the dead player above 0.
  RunFor(4.f);
  EXPECT_EQ(0, health->currentHealth()) << "ticks stop once the phase leaves IN_GAME";
}

TEST_F(Health, AHitOutsideInGameCountsButLosesNothing) {
  StartWith(1);
  DataState::GameState = GameState::IS_WINNING;
  health->SetHealth(1);
  EXPECT_EQ(0, health->currentHealth());
  EXPECT_FALSE(rig.animator->IsTriggerSet("Die"));
  EXPECT_EQ(GameState::IS_WINNING, DataState::GameState);
  RunFor(0.25f);
  EXPECT_NEAR(0.75f, blood->color.a, 0.01f);
}

TEST_F(Health, ALevelStartedWithoutHealthShowsAnEmptyBar) {
  StartWith(0);
  DataState::GameState = GameState::IS_WINNING;  // the hit's loss does nothing
  health->SetHealth(1);
  // The phase goes back to IN_GAME because ticks run only there. At 3.3 s one has refreshed the
  // display, which is where a division by the zero maximum would show.
  DataState::GameState = GameState::IN_GAME;
  RunFor(3.3f);
  EXPECT_EQ(0, health->currentHealth());
  EXPECT_FLOAT_EQ(0.f, bar->value()) << "no fraction of a zero maximum";
  EXPECT_EQ("0", label->text);
}

TEST_F(Health, ThePausedGameStandsStill) {
  StartWith(100);
  health->SetHealth(1);
  // With a time scale of 0 frames still run but game time does not move, so the 5 s use up none of
  // the pause. All 3 s are still to come afterwards: no point at 2.9 s, one at 3.3 s.
  platform::Time::SetTimeScale(0.f);
  RunFor(5.f);
  EXPECT_FALSE(health->canIncrease());
  EXPECT_FLOAT_EQ(0.f, blood->color.a) << "the overlay's tween is frozen too";
  platform::Time::SetTimeScale(1.f);
  RunFor(2.9f);
  EXPECT_EQ(99, health->currentHealth());
  RunFor(0.4f);
  EXPECT_EQ(100, health->currentHealth());
}

TEST_F(Health, WithoutDisplayOrPlayerHitsAndDeathGoQuietly) {
  StartWith(1, /*withDisplay=*/false);
  EXPECT_EQ(nullptr, health->GetHealthBarObject());
  scene().Destroy(*rig.root);
  // The frame lets the player's destruction take effect, so the hit that follows takes the last
  // point with nobody left to tell.
  engine.Run(1);
  health->SetHealth(1);
  EXPECT_EQ(0, health->currentHealth());
  health->HideBloodScreen();
  RunFor(0.6f);
}

TEST_F(Health, TheHudReachesTheBarObjectAndTheOverlayMayGoMidFlash) {
  StartWith(10);
  EXPECT_EQ(&bar->gameObject(), health->GetHealthBarObject());
  health->SetHealth(1);
  RunFor(0.1f);
  // At 0.1 s the flash is still fading, so its tween loses its target midway. The 0.6 s after it
  // outlast the fade, and the next hit must also cope with an overlay that is gone.
  scene().Destroy(blood->gameObject());
  RunFor(0.6f);
  health->SetHealth(1);
  health->HideBloodScreen();
  RunFor(0.3f);
  EXPECT_EQ(8, health->currentHealth());
}

}  // namespace
