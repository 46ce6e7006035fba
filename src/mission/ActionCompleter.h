#pragma once
// Marks a target of one mission step: a soldier, a dog, a barrel, a searchlight, or
// anything that must reach a MoveTrigger. A body that goes down announces it
// (Announcements::TargetDown) and its completer hears it; whoever moves the target calls
// Complete(). Either takes the target off its step's list. A good target is outlined while
// the ally stands at its step.
#include <cstdint>

#include "game/WeaponCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/graphics/OutlineHighlight.h"

namespace game {

class AllyController;

class ActionCompleter : public platform::Component, public IActionCompleter {
 public:
  // After a completion, while the ally stands at a shooting step, he fires this much later.
  static constexpr float kAllyShotDelay = 0.25f;

  // Scene setting: outlined while its step is the ally's current step.
  bool isGoodTarget = false;
  // Scene setting: the `index` of the step this target belongs to.
  int32_t actionIndex = 0;

  void Complete() override;
  int32_t GetActionIndex() const override { return actionIndex; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsAtAllysCurrentStep() const;
  void ScheduleAllyShot();

  platform::Ref<platform::OutlineHighlight> _outline;
  platform::Ref<AllyController> _allyController;
  bool _reportedMissingStep = false;
  platform::Connection _targetDown;
};

}  // namespace game
