#include "mission/TutorialManager.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "storage/LevelDatabase.h"

namespace game {
namespace {

const auto kTutorialManager = platform::ComponentType<TutorialManager>("TutorialManager")
                                  .Field("currentIndex", &TutorialManager::currentIndex);

constexpr int32_t kTutorialLevel = 1;
constexpr int32_t kFirstPrompt = 1;

}  // namespace

void TutorialManager::Awake() {
  // Prompts start hidden, so inactive ones are gathered too.
  for (TutorialUIElementController* prompt : scene().FindObjectsOfType<TutorialUIElementController>(true))
    _tutorialUIElementControllers.emplace_back(prompt);
  _canTutorial = LevelDatabase::GetCurrentLevel() == kTutorialLevel;
}

void TutorialManager::SetTutorialStep(int32_t index) {
  if (!_canTutorial) return;
  currentIndex = index;
  DisplayTutorial();
}

void TutorialManager::StartTutorial() { SetTutorialStep(kFirstPrompt); }

void TutorialManager::DisplayTutorial() {
  if (!_canTutorial) return;
  HideAll();
  for (const auto& prompt : _tutorialUIElementControllers) {
    if (prompt && prompt->index == currentIndex) {
      prompt->gameObject().SetActive(true);
      return;
    }
  }
}

void TutorialManager::HideAll() {
  if (!_canTutorial) return;
  for (const auto& prompt : _tutorialUIElementControllers)
    if (prompt) prompt->gameObject().SetActive(false);
}

}  // namespace game
