/*
 * Runs the lost-level screen from the loss to the retry. Lose records the state and reports it but
 * does not open the screen; Show plays the entrance, and the retry button leaves the level. A
 * hostage announcement can replace the message through the connection made in Awake.
 */
#include "ui/LoseController.h"

#include <string>

#include "flow/DataState.h"
#include "game/Announcements.h"
#include "platform/analytics/Analytics.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/UITweens.h"
#include "storage/LevelDatabase.h"
#include "ui/LoadingReturn.h"
#include "ui/ScreenTweens.h"

namespace game {
namespace {

const auto kLoseControllerType = platform::ComponentType<LoseController>("LoseController")
                                     .Base<MenuController>()
                                     .Field("background", &LoseController::background)
                                     .Field("header", &LoseController::header)
                                     .Field("messageContent", &LoseController::messageContent)
                                     .Field("retryButton", &LoseController::retryButton)
                                     .Field("messageLoseText", &LoseController::messageLoseText);

}  // namespace

void LoseController::Awake() {
  MenuController::Awake();
  if (retryButton)
    if (auto* button = retryButton->GetComponent<platform::Button>())
      button->onClick.AddListener([this] { OnRetry(); });
  // The returned connection is kept in a member, so it lasts as long as the screen does.
  _hostageLost = Listen(Announcements::HostageLost(), *this,
                        [this](platform::GameObject&, const std::string& message) { SetMessageLoseText(message); });
}

void LoseController::Show(bool isAnimate) {
  // Repeated calls end here, so the entrance plays once and is not restarted; nothing in this
  // class clears the flag.
  if (_isShow) return;
  _isShow = true;
  MenuController::Show(isAnimate);
  const float seconds = kEntranceTweenSeconds;
  const auto sequence = platform::Tweens::Sequence();
  // The parts enter in turn: header and background at 0.5 s, the message at 1 s, the retry button
  // at 1.5 s. Each takes 0.5 s, so the screen is complete at 2 s.
  InsertAnchors(*sequence, 0.5f, header.get(), {0.35f, 1.f}, {0.65f, 1.f}, seconds);
  if (background) sequence->Insert(0.5f, platform::DOFade(*background, kBackgroundOpacity, seconds));
  InsertAnchors(*sequence, 1.f, messageContent.get(), {0.f, 0.5f}, {1.f, 0.5f}, seconds);
  InsertAnchors(*sequence, 1.5f, retryButton.get(), {0.5f, 0.f}, {0.5f, 0.f}, seconds);
}

void LoseController::Lose() {
  // The shared game state serves as the guard: it is set before the report, so further calls while
  // it still reads LOSE send no second one.
  if (DataState::GameState == GameState::LOSE) return;
  DataState::GameState = GameState::LOSE;
  platform::Analytics::GameFinished(/*levelCompleted=*/false, /*score=*/0,
                                    std::to_string(LevelDatabase::GetCurrentLevel()));
}

void LoseController::OnRetry() { ReturnToLoadingScene(); }

// Overwrites the scene's own text; with several announcements the last message stays.
void LoseController::SetMessageLoseText(const std::string& text) {
  if (messageLoseText) messageLoseText->text = text;
}

}  // namespace game
