#pragma once
// The first level's chain of prompts: shows exactly one prompt at a time, by number, and
// only while the stored level is 1 (decided once, when the scene is made). The tutorial
// trigger starts the chain, the player's first shot at prompt 2 moves it on, and scene
// events (buttons, animation events) call SetTutorialStep for the rest. The chain's last
// prompt follows the shot; its moment is over, and it hides, once the kill camera takes the
// view, a step completes or the level is won or lost.
#include <cstdint>
#include <vector>

#include "game/Collaborator.h"
#include "game/WeaponCollaborators.h"
#include "mission/TutorialUIElementController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager : public platform::Component, public ITutorialManager {
 public:
  // The number of the prompt to show.
  int32_t currentIndex = 0;

  // Shows prompt `index` alone, when the tutorial is allowed.
  void SetTutorialStep(int32_t index) override;
  int32_t GetCurrentIndex() const override { return currentIndex; }
  bool CanTutorial() const { return _canTutorial; }
  // The trigger's start of the chain: prompt 1.
  void StartTutorial();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Hides every prompt, then shows the first one carrying `currentIndex`, if any.
  void DisplayTutorial();
  void HideAll();
  bool IsLastPromptOver() const;
  int CompletedSteps() const;

  std::vector<platform::Ref<TutorialUIElementController>> _tutorialUIElementControllers;
  bool _canTutorial = false;
  Collaborator<IBulletTimeState> _bulletTime;
  // The last prompt is shown, and how many steps were complete when it came up.
  bool _isLastPromptShown = false;
  int _completedStepsAtLastPrompt = 0;
};

}  // namespace game
