/*
 * Slides a panel between a resting place above the screen and one that fills it. Open and Close
 * choose the target anchors and a finishing step, and Slide runs that step once the tween
 * completes. Derived popups react through OnOpened and OnClosed, which therefore come after the
 * movement, not at the call.
 */
#include "ui/PopupController.h"

#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "ui/ScreenTweens.h"

namespace game {
namespace {

const auto kPopupControllerType = platform::ComponentType<PopupController>("PopupController")
                                      .Field("content", &PopupController::content)
                                      .Field("closeButton", &PopupController::closeButton);

const platform::Vector2 kOpenMin{0.f, 0.f};
const platform::Vector2 kOpenMax{1.f, 1.f};
// One screen height above the screen.
const platform::Vector2 kClosedMin{0.f, 1.f};
const platform::Vector2 kClosedMax{1.f, 2.f};

}  // namespace

void PopupController::Start() {
  if (!closeButton) return;
  closeButton->onClick.RemoveAllListeners();
  closeButton->onClick.AddListener([self = platform::Ref<PopupController>(this)] {
    if (self) self->Close();
  });
}

void PopupController::OnDestroy() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
}

void PopupController::Open() {
  if (!content) return;
  // Activated before the slide, since a closed panel is inactive and would move in unseen.
  content->gameObject().SetActive(true);
  Slide(kOpenMin, kOpenMax, &PopupController::FinishOpen);
}

void PopupController::Close() {
  if (!content) return;
  Slide(kClosedMin, kClosedMax, &PopupController::FinishClose);
}

void PopupController::Slide(const platform::Vector2& min, const platform::Vector2& max,
                            void (PopupController::*onEnd)()) {
  // The tween may finish after the popup is destroyed; the reference is checked before the member
  // function is called.
  const platform::Ref<PopupController> self(this);
  auto slide = platform::Tweens::Sequence();
  InsertAnchors(*slide, 0.f, content.get(), min, max, kSlideSeconds);
  slide->OnComplete([self, onEnd] {
    if (PopupController* popup = self.get()) (popup->*onEnd)();
  });
}

void PopupController::FinishOpen() { OnOpened(); }

void PopupController::FinishClose() {
  // Deactivation waits for the end of the slide so the panel stays visible on its way out, and
  // OnClosed already finds it inactive.
  if (content) content->gameObject().SetActive(false);
  OnClosed();
}

}  // namespace game
