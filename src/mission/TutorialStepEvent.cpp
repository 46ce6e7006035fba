/*
 * Turns a button click or a named message into a tutorial step change. Awake finds the manager and
 * hooks up both sources, which meet in Raise; there the atStep condition is checked before the
 * manager is called.
 */
#include "mission/TutorialStepEvent.h"

#include "mission/TutorialManager.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace game {
namespace {

const auto kTutorialStepEvent = platform::ComponentType<TutorialStepEvent>("TutorialStepEvent")
                                    .Field("step", &TutorialStepEvent::step)
                                    .Field("message", &TutorialStepEvent::message)
                                    .Field("atStep", &TutorialStepEvent::atStep);

}  // namespace

void TutorialStepEvent::Awake() {
  _tutorialManager = scene().FindObjectOfType<TutorialManager>(true);
  if (!message.empty()) RegisterMessage(message, [this] { Raise(); });
  // The button may outlive this component; the handle notices.
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener([self = platform::Ref<TutorialStepEvent>(this)] {
      if (TutorialStepEvent* event = self.get()) event->Raise();
    });
}

void TutorialStepEvent::Raise() {
  TutorialManager* const tutorial = _tutorialManager.get();
  if (!tutorial) return;
  // With atStep 2, an event arriving when currentIndex is 3 is dropped. The test reads the stored
  // number, which stays set after the prompt is hidden.
  if (atStep != kAnyStep && tutorial->currentIndex != atStep) return;
  tutorial->SetTutorialStep(step);
}

}  // namespace game
