/*
 * Shows the tutorial prompts one at a time and takes the last one down when its moment has passed.
 * Awake gathers the prompts and decides whether the tutorial may run; until then _canTutorial is
 * false and requests are ignored. Each request stores its number and redraws, while Update watches
 * only the last prompt.
 */
#include "mission/TutorialManager.h"

#include <algorithm>

#include "flow/DataState.h"
#include "mission/ActionStep.h"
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
  _bulletTime = Collaborator<IBulletTimeState>(FindCollaboratorInScene<IBulletTimeState>(scene()));
}

void TutorialManager::Update() {
  if (_isLastPromptShown && IsLastPromptOver()) HideAll();
}

// Compares counts rather than watching a step: if 2 steps were complete when the prompt came up,
// it is over once the count reaches 3.
bool TutorialManager::IsLastPromptOver() const {
  const IBulletTimeState* killCamera = _bulletTime.get();
  return DataState::GameState != GameState::IN_GAME || (killCamera && killCamera->IsRunning()) ||
         CompletedSteps() > _completedStepsAtLastPrompt;
}

int TutorialManager::CompletedSteps() const {
  int completed = 0;
  for (const ActionStep* step : scene().FindObjectsOfType<ActionStep>(true)) completed += step->isCompleted ? 1 : 0;
  return completed;
}

void TutorialManager::SetTutorialStep(int32_t index) {
  if (!_canTutorial) return;
  currentIndex = index;
  DisplayTutorial();
}

void TutorialManager::StartTutorial() { SetTutorialStep(kFirstPrompt); }

// The last prompt is the one with the highest index: with prompts 1, 2 and 3, only showing 3 arms
// the check in Update. HideAll must come first because it clears that flag. A number no prompt
// carries leaves the screen empty.
void TutorialManager::DisplayTutorial() {
  if (!_canTutorial) return;
  HideAll();
  int32_t lastIndex = 0;
  for (const auto& prompt : _tutorialUIElementControllers)
    if (prompt) lastIndex = std::max(lastIndex, prompt->index);
  for (const auto& prompt : _tutorialUIElementControllers) {
    if (prompt && prompt->index == currentIndex) {
      prompt->gameObject().SetActive(true);
      _isLastPromptShown = currentIndex == lastIndex;
      _completedStepsAtLastPrompt = CompletedSteps();
      return;
    }
  }
}

// currentIndex keeps its value, so GetCurrentIndex still gives the last requested number after the
// prompts are hidden.
void TutorialManager::HideAll() {
  if (!_canTutorial) return;
  _isLastPromptShown = false;
  for (const auto& prompt : _tutorialUIElementControllers)
    if (prompt) prompt->gameObject().SetActive(false);
}

}  // namespace game
