/*
 * Runs the win screen from entrance to payment. Show plays the entrance, while Win reads the
 * player's stats, works out the rewards and, after a delay, starts a chain in which each badge's
 * animation reveals the next. The end of the chain calls PayRewards, which brings in the continue
 * button, stores the money and the next level, and starts the progress count. The rewards are
 * passed along by value, so what is paid is what was worked out in Win.
 */
#include "ui/WinController.h"

#include <array>
#include <string>

#include "flow/DataState.h"
#include "game/TextFormat.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITweens.h"
#include "storage/LevelDatabase.h"
#include "storage/MoneyDatabase.h"
#include "storage/StoredRange.h"
#include "ui/LoadingReturn.h"
#include "ui/ScreenTweens.h"
#include "ui/WeaponPicture.h"

namespace game {
namespace {

const auto kWinControllerType = platform::ComponentType<WinController>("WinController")
                                    .Base<MenuController>()
                                    .Field("background", &WinController::background)
                                    .Field("weaponImage", &WinController::weaponImage)
                                    .Field("header", &WinController::header)
                                    .Field("leftPart", &WinController::leftPart)
                                    .Field("rightPart", &WinController::rightPart)
                                    .Field("middlePart", &WinController::middlePart)
                                    .Field("continueButton", &WinController::continueButton)
                                    .Field("killsContainer", &WinController::killsContainer)
                                    .Field("headshotsContainer", &WinController::headshotsContainer)
                                    .Field("unspottedContainer", &WinController::unspottedContainer)
                                    .Field("rewardsContainer", &WinController::rewardsContainer)
                                    .Field("sliderUnlock", &WinController::sliderUnlock)
                                    .Field("killsText", &WinController::killsText)
                                    .Field("headShotsText", &WinController::headShotsText)
                                    .Field("percentageUnlock", &WinController::percentageUnlock);

}  // namespace

void WinController::Awake() {
  MenuController::Awake();
  _weaponUnlockPopup = Collaborator<IPopup>(FindCollaboratorInChildren<IPopup>(gameObject()));
  _playerController = Collaborator<IPlayerStatsSource>(FindCollaboratorInScene<IPlayerStatsSource>(scene()));
}

void WinController::Start() {
  if (continueButton)
    if (auto* button = continueButton->GetComponent<platform::Button>())
      button->onClick.AddListener([this] { OnContinue(); });
  // The badges start hidden and at three times their size, which is what gives AnimationContainer
  // something to shrink to 1.
  for (const auto& badge : {killsContainer, headshotsContainer, unspottedContainer, rewardsContainer})
    if (badge) InitializeContainer(*badge);
  if (percentageUnlock) percentageUnlock->text = "0 %";
}

void WinController::InitializeContainer(platform::RectTransform& rectTransform) {
  rectTransform.gameObject().SetActive(false);
  rectTransform.transform().SetLocalScale(platform::Vector3(kBadgeStartScale));
}

void WinController::Show(bool isAnimate) {
  // The entrance plays once; later calls leave the screen as it is.
  if (_isShow) return;
  _isShow = true;
  MenuController::Show(isAnimate);
  const float seconds = kEntranceTweenSeconds;
  const auto sequence = platform::Tweens::Sequence();
  // Insert times count from the start of the sequence, so these steps overlap: the header and
  // background run from 0.5 s to 1 s, the three parts from 1 s to 1.5 s.
  InsertAnchors(*sequence, 0.5f, header.get(), {0.35f, 1.f}, {0.65f, 1.f}, seconds);
  if (background) sequence->Insert(0.5f, platform::DOFade(*background, kBackgroundOpacity, seconds));
  InsertAnchors(*sequence, 1.f, leftPart.get(), {0.f, 0.f}, {0.5f, 1.f}, seconds);
  InsertAnchors(*sequence, 1.f, rightPart.get(), {0.5f, 0.f}, {1.f, 1.f}, seconds);
  InsertAnchors(*sequence, 1.f, middlePart.get(), {0.5f, 0.5f}, {0.5f, 0.5f}, seconds);
}

void WinController::Win() {
  // The shared game state doubles as the guard: a second call finds WIN and returns, so the badge
  // chain and its payment are not started twice.
  if (DataState::GameState == GameState::WIN) return;
  DataState::GameState = GameState::WIN;
  // Taken now, while the stored level is still the one just won; PayRewards raises it later.
  if (weaponImage) weaponImage->sprite = GetWeaponSprite();
  const LevelStats stats = ReadPlayerStats();
  const WinRewards rewards = WinRewards::From(stats);
  if (killsText) killsText->text = Format("Kills : {0}", stats.killCount);
  if (headShotsText) headShotsText->text = Format("Headshots : {0}", stats.headshotCount);
  DelayTask(kRevealDelay, [this, rewards] { RevealBadge(0, rewards); });
}

LevelStats WinController::ReadPlayerStats() const {
  // Without a player in the scene the screen still runs, on a default LevelStats.
  const IPlayerStatsSource* player = _playerController.get();
  return player ? player->GetLevelStats() : LevelStats{};
}

// Badge after badge, each once the previous one has popped in; the money is paid when
// the last (the total) is in. A badge missing from the scene is skipped.
void WinController::RevealBadge(size_t index, const WinRewards& rewards) {
  const std::array<platform::RectTransform*, 4> badges = {killsContainer.get(), headshotsContainer.get(),
                                                          unspottedContainer.get(), rewardsContainer.get()};
  // The amounts must stay in the same order as the badges above, since one index reads both.
  const std::array<int32_t, 4> amounts = {rewards.killMoney, rewards.headshotMoney, rewards.unspottedMoney,
                                          rewards.total};
  // Index 4 is past the last badge and ends the chain. Missing badges also lead here, so the money
  // is paid even when none of them exists.
  if (index >= badges.size()) {
    PayRewards(rewards);
    return;
  }
  if (!badges[index]) {
    RevealBadge(index + 1, rewards);
    return;
  }
  // The callback runs after the animation, when this screen may be gone; the reference is tested
  // first, and the chain then stops without paying.
  const platform::Ref<WinController> self(this);
  AnimationContainer(*badges[index], static_cast<float>(amounts[index]), [self, index, rewards] {
    if (self) self->RevealBadge(index + 1, rewards);
  });
}

void WinController::PayRewards(const WinRewards& rewards) {
  ShowContinueButton();
  // The rewards, the level and the rifle news of one win are kept together or not at all:
  // a game killed halfway must not pay the same level twice.
  const platform::PlayerPrefs::Transaction win;
  MoneyDatabase::SetMoney(SaturatingAdd(MoneyDatabase::GetMoney(), rewards.total));
  // The level just won is read once and used for the percentage, the unlock test and the
  // increment, so all three agree.
  const int32_t level = LevelDatabase::GetCurrentLevel();
  const float percentage = GetWeaponPercentage(level);
  // Only an exact 100 opens the popup, and only up to level 50: a 100 at level 51 or later still
  // fills the slider but announces nothing.
  if (percentage == 100.f && level <= kLastRifleLevel)
    if (IPopup* popup = _weaponUnlockPopup.get()) popup->Open();
  AnimationPercentage(percentage);
  // Raised last, because the popup's picture is chosen from the stored level while it opens.
  // Raising it earlier would show the picture for the following level.
  LevelDatabase::SetCurrentLevel(SaturatingAdd(level, 1));
}

void WinController::AnimationContainer(platform::RectTransform& rectTransform, float value,
                                       std::function<void()> onEnd) {
  if (auto* label = rectTransform.GetComponentInChildren<platform::Text>(true))
    label->text = Format("+{0}", static_cast<int64_t>(value));
  const platform::Ref<platform::GameObject> badge(&rectTransform.gameObject());
  const auto sequence = platform::Tweens::Sequence();
  // A move to the position the badge already has: it changes nothing and serves as the 0.05 s
  // pause. With the 0.25 s scaling, each badge takes 0.3 s, so four take about 1.2 s.
  sequence->Append(platform::DOAnchorPos(rectTransform, rectTransform.anchoredPosition(), kBadgePause));
  // The badge is switched on only after the pause, just before it starts to scale, so it is not
  // seen standing still at its start size.
  sequence->AppendCallback([badge] {
    if (badge) badge->SetActive(true);
  });
  sequence->Append(platform::DOScale(rectTransform.transform(), 1.f, kBadgeScaleSeconds));
  sequence->OnComplete([onEnd = std::move(onEnd)] {
    if (onEnd) onEnd();
  });
}

void WinController::ShowContinueButton() {
  if (!continueButton) return;
  const auto sequence = platform::Tweens::Sequence();
  // After half a second the button's anchors move to the middle of the bottom edge, taking another
  // half second.
  InsertAnchors(*sequence, 0.5f, continueButton.get(), {0.5f, 0.f}, {0.5f, 0.f}, 0.5f);
}

void WinController::OnContinue() { ReturnToLoadingScene(); }

void WinController::AnimationPercentage(float percentage) {
  // The count lives in shared storage because both lambdas outlast this call: the tween reads its
  // start, 0, through the first and writes each step through the second.
  const auto shown = std::make_shared<int>(0);
  const platform::Ref<WinController> self(this);
  platform::Tweens::To<int>(
      *this, [shown] { return *shown; },
      [self, shown](const int& value) {
        *shown = value;
        WinController* screen = self.get();
        if (!screen) return;
        if (screen->percentageUnlock) screen->percentageUnlock->text = Format("{0} %", value);
        // The slider works from 0 to 1, so a count of 40 sets it to 0.4.
        if (screen->sliderUnlock) screen->sliderUnlock->SetValue(static_cast<float>(value) / 100.f);
      },
      static_cast<int>(percentage), kPercentageSeconds);
}

std::shared_ptr<platform::Texture> WinController::GetWeaponSprite() const { return WeaponPictureOfStoredLevel(); }

void WinController::DelayTask(float duration, std::function<void()> onEnd) {
  // The qualified name is needed: this method hides the base one, and a plain DelayTask here would
  // call itself without end. An empty callback is accepted and does nothing.
  Component::DelayTask(duration, [onEnd = std::move(onEnd)] {
    if (onEnd) onEnd();
  });
}

}  // namespace game
