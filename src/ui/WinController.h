#pragma once
// The win screen. The game manager's delayed hand-over calls Win(): the screen reveals
// the level's rewards badge by badge, then pays the total into the money balance, counts
// the progress towards the next rifle up (opening the unlock popup when one is earned)
// and advances the stored level. Continue returns to the loading scene.
#include <functional>
#include <memory>

#include "flow/MenuController.h"
#include "game/ScreenCollaborators.h"
#include "platform/core/Ref.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/WinRewards.h"

namespace game {

class WinController : public MenuController {
 public:
  static constexpr float kRevealDelay = 2.f;       // seconds before the first badge
  static constexpr float kBadgeStartScale = 3.f;
  static constexpr float kBadgePause = 0.05f;
  static constexpr float kBadgeScaleSeconds = 0.25f;
  static constexpr float kPercentageSeconds = 1.f;
  static constexpr float kEntranceTweenSeconds = 0.5f;
  static constexpr float kBackgroundOpacity = 0.78f;
  static constexpr int32_t kLastRifleLevel = 50;

  platform::Ref<platform::Image> background;
  platform::Ref<platform::Image> weaponImage;
  platform::Ref<platform::RectTransform> header;
  platform::Ref<platform::RectTransform> leftPart;
  platform::Ref<platform::RectTransform> rightPart;
  platform::Ref<platform::RectTransform> middlePart;
  platform::Ref<platform::RectTransform> continueButton;
  platform::Ref<platform::RectTransform> killsContainer;
  platform::Ref<platform::RectTransform> headshotsContainer;
  platform::Ref<platform::RectTransform> unspottedContainer;
  platform::Ref<platform::RectTransform> rewardsContainer;
  platform::Ref<platform::Slider> sliderUnlock;
  platform::Ref<platform::Text> killsText;
  platform::Ref<platform::Text> headShotsText;
  platform::Ref<platform::Text> percentageUnlock;

  void Show(bool isAnimate) override;
  void Win() override;

  void InitializeContainer(platform::RectTransform& rectTransform);
  // Shows "+value" on the badge, then after a short pause pops it in from its scale to 1.
  void AnimationContainer(platform::RectTransform& rectTransform, float value, std::function<void()> onEnd);
  void ShowContinueButton();
  void OnContinue();
  void AnimationPercentage(float percentage);
  float GetWeaponPercentage(int32_t level) const { return WeaponPercentage(level); }
  std::shared_ptr<platform::Texture> GetWeaponSprite() const;
  void DelayTask(float duration, std::function<void()> onEnd);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RevealBadge(size_t index, const WinRewards& rewards);
  void PayRewards(const WinRewards& rewards);
  LevelStats ReadPlayerStats() const;

  Collaborator<IPopup> _weaponUnlockPopup;
  Collaborator<IPlayerStatsSource> _playerController;
  bool _isShow = false;
};

}  // namespace game
