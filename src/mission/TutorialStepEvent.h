#pragma once
// Ties a scene event to a step of the first level's tutorial: a click on the button of its
// object, or the named message (an animation event such as "OnScoped" raised on the same
// object) moves the tutorial to `step`. With `atStep` set, only while that prompt is the
// one shown, so a scope raised again later does not wind the chain back.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class TutorialManager;

class TutorialStepEvent : public platform::Component {
 public:
  static constexpr int32_t kAnyStep = -1;

  // Scene settings: the prompt to move to, the message that does it (empty: clicks only),
  // and the prompt that must be shown for it to count.
  int32_t step = 0;
  std::string message;
  int32_t atStep = kAnyStep;

  void Raise();

 protected:
  void Awake() override;

 private:
  platform::Ref<TutorialManager> _tutorialManager;
};

}  // namespace game
