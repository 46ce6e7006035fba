#pragma once
// Plays a character model's AnimatorController: holds the parameter values, the state
// they choose and the one-shot clip a trigger started, and raises the clips' events as
// messages to the model's object (`GameObject::SendMessage`), so a component there that
// did `RegisterMessage("OnTakeRifle", ...)` is called at that moment of the clip.
//
// The AnimatorSystem advances every enabled animator once per frame, in LateUpdate, by
// the scaled frame time times `speed`. Within an advance:
//   1. Unless a "stay" clip (a death) holds the model, a set trigger starts its clip from
//      the start and is consumed. Triggers are taken in the controller's clip order.
//   2. Otherwise, when no clip plays, the state the parameters choose becomes current
//      (from its start, if it changed).
//   3. Time moves on; every event whose time is passed fires exactly once per pass.
//      When a clip ends it goes back to the state the parameters choose, or, for a
//      "stay" clip, holds its last pose.
//   4. A state with a pose moves the object towards it; a state without one puts back
//      the placement the object had before the pose took it (so does Rebind).
//   5. On a character with a Model, the bones play the model's clip named like the
//      state or clip, cross-fading from the last motion (ClipPlayer). A disabled animator
//      leaves the bones where they are: a ragdoll moves them then.
//
// A trigger set while a clip plays waits (stays set) and starts its clip as soon as the
// running one ends, except a trigger whose clip is a "stay" clip: that one cuts the
// running clip short at once (a soldier shot mid-reload dies at once). A trigger with
// no clip on this controller stays set until ResetTrigger or Rebind.
//
// `speed` 0 freezes the model entirely: no time passes, no event fires, no state changes
// and no trigger is consumed until the speed is back. Time scale 0 does the same.
// Disabling the animator or deactivating its object rebinds it (defaults, default state)
// unless `keepAnimatorStateOnDisable` is set, in which case it resumes where it was.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

class Animator : public Component {
 public:
  Animator() = default;

  float speed = 1.f;
  bool keepAnimatorStateOnDisable = false;

  const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
  // Takes a new controller and rebinds to it.
  void SetController(std::shared_ptr<AnimatorController> controller);

  // Parameters by name. A name the controller lacks (or of another kind) is ignored,
  // with one line on stderr the first time; reads of it return 0.
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;

  // Back to the parameters' defaults, no trigger set, the default state from its start.
  void Rebind();

  // For the renderer: what plays now and how far into it.
  const std::string& currentStateName() const;  // the clip's name while a clip plays
  bool isPlayingClip() const { return clip_ >= 0; }
  float clipTime() const { return time_; }
  float clipLength() const;
  float normalizedTime() const;  // 0 at the start, 1 at the end of the clip or state pass

  // Moves the animator on by `seconds` of game time (times `speed`). The system calls
  // it; tests may too.
  void Advance(float seconds);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int Find(const std::string& name, AnimatorParameterType type) const;
  bool ConditionsHold(const AnimatorState& state) const;
  int ChooseState() const;
  int PendingClip(bool terminalOnly) const;
  void ChooseMotion();
  void StartClip(int clip);
  void EnterState(int state);
  void PlayFor(float seconds);
  bool FireEvents(const std::vector<AnimationEvent>& events, float from, float to, bool includeFrom);
  void FinishClip();
  void ApplyPose();
  void RestorePlacement();
  void PoseBones(float seconds);

  std::shared_ptr<AnimatorController> controller_;
  std::vector<float> values_;  // one per controller parameter; triggers are 0 or 1
  int state_ = -1;
  int clip_ = -1;
  float time_ = 0.f;
  bool fresh_ = true;   // events at the very start of the motion are still due
  int generation_ = 0;  // bumped whenever the motion is replaced, so event loops stop
  std::optional<AnimatorPose> rest_;  // the object's own placement while a pose holds it
  mutable std::set<std::string> warned_;
  ClipPlayer bones_;
  bool bindBones_ = true;  // look for the model on the next advance
};

// Advances every enabled animator of the running scene once per frame (LateUpdate).
// Made on first use: an Animator asks for it when it is enabled.
class AnimatorSystem : public EngineSystem {
 public:
  int order() const override { return 0; }
  void LateUpdate() override;

 private:
  std::vector<Animator*> due_;  // this frame's animators; kept, so a frame allocates nothing
};

}  // namespace platform
