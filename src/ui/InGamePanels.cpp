// The HUD's moving parts: the panels sliding in and out by their anchors, and the banner.
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "ui/InGameController.h"
#include "ui/ScreenTweens.h"

namespace game {

using platform::Vector2;

// Called every frame while the level runs; the panels slide in once, when the HUD
// appears (first shown, shown again after a hide, or its content switched back on).
void InGameController::Show(bool isAnimate) {
  // Read before the base Show, which may switch the content on and so hide that it had been off.
  // On the other frames the method ends after the base call, or new tweens would start every
  // frame.
  const bool appearing = !_isShown || (content && !content->activeSelf());
  MenuController::Show(isAnimate);
  if (!appearing) return;
  _isShown = true;
  const auto sequence = platform::Tweens::Sequence();
  // The four panels move together, from 0.15 s to 0.65 s after the HUD appears.
  InsertAnchors(*sequence, kPanelDelay, pauseButton.get(), {0.f, 1.f}, {0.f, 1.f}, kPanelSeconds);
  InsertAnchors(*sequence, kPanelDelay, _settingsContainer.get(), {0.f, 1.f}, {0.f, 1.f}, kPanelSeconds);
  InsertAnchors(*sequence, kPanelDelay, levelContainer.get(), {0.5f, 1.f}, {0.5f, 1.f}, kPanelSeconds);
  InsertAnchors(*sequence, kPanelDelay, moneyContainer.get(), {1.f, 1.f}, {1.f, 1.f}, kPanelSeconds);
}

void InGameController::Hide(std::function<void()> onHide) {
  // Cleared at once, not when the slide ends, so the next Show counts as an appearance and slides
  // the panels in again.
  _isShown = false;
  const float seconds = kPanelSeconds;
  const auto sequence = platform::Tweens::Sequence();
  if (pauseButton) {
    // Append runs these one after the other: the lower anchor moves from 0 to 0.5 s, the upper
    // from 0.5 to 1 s. The other panels are inserted at 0.5 s and also finish at 1 s.
    sequence->Append(platform::DOAnchorMin(*pauseButton, {0.f, 2.f}, seconds));
    sequence->Append(platform::DOAnchorMax(*pauseButton, {0.f, 2.f}, seconds));
  }
  const float at = seconds;
  InsertAnchors(*sequence, at, _settingsContainer.get(), {0.f, 2.f}, {0.f, 2.f}, seconds);
  InsertAnchors(*sequence, at, levelContainer.get(), {-0.5f, 1.f}, {-0.5f, 1.f}, seconds);
  InsertAnchors(*sequence, at, waveIndicator.get(), {-1.f, 0.85f}, {0.f, 0.85f}, seconds);
  InsertAnchors(*sequence, at, moneyContainer.get(), {1.f, 2.f}, {1.f, 2.f}, seconds);
  // The base Hide waits until the panels are out, and onHide is passed on only then. If the HUD is
  // destroyed first, onHide is not called from here.
  sequence->OnComplete([self = platform::Ref<InGameController>(this), onHide = std::move(onHide)] {
    if (self) self->MenuController::Hide(onHide);
  });
}

void InGameController::DisplayWarningMessage(const std::string& text, float duration) {
  if (!messageLabel) return;
  if (auto* label = messageLabel->GetComponentInChildren<platform::Text>(true)) label->text = text;
  // The wait starts once the banner is fully grown. The start message, with a duration of 2, grows
  // for 0.5 s, stays for 2 s and shrinks for 0.5 s, 3 s in all.
  platform::DOScale(messageLabel->transform(), 1.f, kBannerScaleSeconds)
      ->OnComplete([self = platform::Ref<InGameController>(this), duration] {
        if (self && duration != 0.f) self->HideWarningMessage(duration);
      });
}

void InGameController::HideWarningMessage(float delay) {
  if (!messageLabel) return;
  platform::DOScale(messageLabel->transform(), 0.f, kBannerScaleSeconds)->SetDelay(delay);
}

}  // namespace game
