/*
 * Plays a controller's states and clips on one object. The setters only store parameter values;
 * Advance acts on them: it picks the motion, moves time on while sending the events passed, then
 * places the object and poses the bones. Each change of motion restarts time_, sets fresh_ and
 * bumps generation_, which the event loop and the bone player both watch. Event handlers run in
 * the middle of an advance and may replace the motion or the controller, so code that follows them
 * must check before using the old one.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <iostream>

#include "platform/core/Time.h"
#include "platform/models/Model.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

const ComponentType<Animator> kAnimatorType =
    ComponentType<Animator>("Animator")
        .Setter<std::shared_ptr<AnimatorController>>(
            "controller", [](Animator& a, std::shared_ptr<AnimatorController> c) { a.SetController(std::move(c)); })
        .Field("speed", &Animator::speed)
        .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable);

const std::string kNoState;

// A pass that long is a stall, not animation: loops are capped so a huge step cannot spin.
constexpr int kMaxLoopsPerAdvance = 64;

}  // namespace

// The bones are only marked here; PoseBones looks for the model on the next advance. Rebind then
// sizes values_ to the new controller, which keeps Find's indices valid.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  bindBones_ = true;
  Rebind();
}

void Animator::Awake() {
  if (values_.empty() && controller_) Rebind();
}

void Animator::OnEnable() {
  if (Engine* engine = scene().engine()) engine->GetSystem<AnimatorSystem>();
}

void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) Rebind();
}

// Gives an index into values_, or -1 for no controller, an unknown name or a parameter of another
// type. Callers must test for -1 before indexing.
int Animator::Find(const std::string& name, AnimatorParameterType type) const {
  if (!controller_) return -1;
  const auto index = controller_->FindParameter(name);
  if (index && controller_->parameters()[*index].type == type) return *index;
  if (warned_.insert(name).second)
    std::cerr << "Animator on '" << gameObject().name() << "': controller '" << controller_->name()
              << "' has no " << (type == AnimatorParameterType::Int     ? "int"
                                 : type == AnimatorParameterType::Float ? "float"
                                                                        : "trigger")
              << " parameter '" << name << "'\n";
  return -1;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (const int i = Find(name, AnimatorParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
  const int i = Find(name, AnimatorParameterType::Int);
  return i >= 0 ? static_cast<int>(values_[i]) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (const int i = Find(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}

float Animator::GetFloat(const std::string& name) const {
  const int i = Find(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[i] : 0.f;
}

void Animator::SetTrigger(const std::string& name) {
  if (const int i = Find(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1.f;
}

void Animator::ResetTrigger(const std::string& name) {
  if (const int i = Find(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0.f;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  const int i = Find(name, AnimatorParameterType::Trigger);
  return i >= 0 && values_[i] != 0.f;
}

// Refills values_ in parameter order, so both lists share indices. The bump of generation_ stops a
// FireEvents loop that is running when a handler calls this. Without a controller, values_ stays
// empty and state_ stays -1.
void Animator::Rebind() {
  RestorePlacement();
  values_.clear();
  clip_ = -1;
  state_ = -1;
  time_ = 0.f;
  fresh_ = true;
  ++generation_;
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  state_ = controller_->defaultState();
}

const std::string& Animator::currentStateName() const {
  if (!controller_) return kNoState;
  if (clip_ >= 0) return controller_->clips()[clip_].name;
  if (state_ >= 0) return controller_->states()[state_].name;
  return kNoState;
}

float Animator::clipLength() const {
  if (!controller_) return 0.f;
  if (clip_ >= 0) return controller_->clips()[clip_].length;
  if (state_ >= 0) return controller_->states()[state_].length;
  return 0.f;
}

float Animator::normalizedTime() const {
  const float length = clipLength();
  return length > 0.f ? Clamp01(time_ / length) : 0.f;
}

// A state without conditions always holds, since all_of is true for an empty list, so states
// listed after it are not reached. Values compare exactly, with no tolerance.
bool Animator::ConditionsHold(const AnimatorState& state) const {
  return std::all_of(state.conditions.begin(), state.conditions.end(), [&](const AnimatorCondition& c) {
    const float value = values_[c.parameter];
    switch (c.mode) {
      case ConditionMode::Equals: return value == c.threshold;
      case ConditionMode::NotEquals: return value != c.threshold;
      case ConditionMode::Greater: return value > c.threshold;
      case ConditionMode::Less: return value < c.threshold;
    }
    return false;
  });
}

// The first match wins. With states Run (Animation equals 2), Walk (Velocity greater than 0.1) and
// Idle, Animation 0 and Velocity 0.3 fail Run and return Walk's index, 1.
int Animator::ChooseState() const {
  const auto& states = controller_->states();
  for (size_t i = 0; i < states.size(); ++i)
    if (ConditionsHold(states[i])) return static_cast<int>(i);
  return controller_->defaultState();
}

int Animator::PendingClip(bool terminalOnly) const {
  const auto& clips = controller_->clips();
  for (size_t i = 0; i < clips.size(); ++i)
    if (values_[clips[i].trigger] != 0.f && (!terminalOnly || clips[i].stay)) return static_cast<int>(i);
  return -1;
}

// The checks run from strongest to weakest: a stay clip blocks everything, a pending clip beats
// any state, and states count only when no clip plays. A state already current is not entered
// again, so its time runs on.
void Animator::ChooseMotion() {
  if (clip_ >= 0 && controller_->clips()[clip_].stay) return;
  if (const int pending = PendingClip(clip_ >= 0); pending >= 0) {
    StartClip(pending);
    return;
  }
  if (clip_ >= 0) return;
  if (const int state = ChooseState(); state != state_) EnterState(state);
}

void Animator::StartClip(int clip) {
  // Cleared at the start rather than the end, so that setting the trigger again during an ordinary
  // clip is kept for another run.
  values_[controller_->clips()[clip].trigger] = 0.f;
  clip_ = clip;
  time_ = 0.f;
  fresh_ = true;
  ++generation_;
}

void Animator::EnterState(int state) {
  state_ = state;
  time_ = 0.f;
  fresh_ = true;
  ++generation_;
}

void Animator::Advance(float seconds) {
  if (!controller_ || values_.empty()) return;
  const float step = seconds * speed;
  // Written this way round to refuse NaN as well as zero and negative steps.
  if (!(step > 0.f)) return;
  const std::shared_ptr<AnimatorController> keepAlive = controller_;  // events may swap it
  ChooseMotion();
  PlayFor(step);
  if (controller_ != keepAlive) return;
  ApplyPose();
  PoseBones(step);
}

void Animator::PoseBones(float seconds) {
  if (bindBones_) {
    bindBones_ = false;
    // The character's own model, when it has clips: a rifle's animator moves the whole
    // rifle by its states' poses, and its model has none.
    const Model* model = GetComponent<Model>();
    if (model && model->asset() && !model->asset()->animations.empty()) bones_.Bind(*model, *controller_, gameObject().name());
    else bones_.Unbind();
  }
  if (!bones_.bound()) return;
  const bool inClip = clip_ >= 0;
  // generation_ identifies the motion, so restarting the same state or clip cross-fades too.
  bones_.Pose(inClip, inClip ? clip_ : state_, time_, generation_, seconds);
}

void Animator::ApplyPose() {
  if (clip_ >= 0 || state_ < 0) return;  // a clip plays from where the state left the object
  const AnimatorState& state = controller_->states()[state_];
  if (!state.pose) {
    RestorePlacement();
    return;
  }
  Transform& placement = transform();
  // Taken once, before a pose first moves the object. Taking it again in a later posed state would
  // save a posed placement as the one to restore.
  if (!rest_) rest_ = AnimatorPose{placement.localPosition(), placement.localRotation()};
  const float t = state.loop ? 1.f : normalizedTime();
  // Smoothstep, slow at both ends: t 0.5 gives 0.5, t 0.25 gives about 0.16.
  const float eased = t * t * (3.f - 2.f * t);
  placement.SetLocalPosition(glm::mix(rest_->localPosition, state.pose->localPosition, eased));
  placement.SetLocalRotation(Slerp(rest_->localRotation, state.pose->localRotation, eased));
}

// Clearing rest_ makes repeated calls do nothing, so a state without a pose does not pull the
// object back every frame.
void Animator::RestorePlacement() {
  if (!rest_) return;
  transform().SetLocalPosition(rest_->localPosition);
  transform().SetLocalRotation(rest_->localRotation);
  rest_.reset();
}

// Sends the events in (from, to], or from `from` itself with includeFrom. The open start keeps an
// event lying exactly where the last step ended from firing twice. On false the caller must leave
// time_ alone, because it now belongs to the new motion.
bool Animator::FireEvents(const std::vector<AnimationEvent>& events, float from, float to, bool includeFrom) {
  const int generation = generation_;
  for (const AnimationEvent& event : events) {
    const bool due = (event.time > from || (includeFrom && event.time >= from)) && event.time <= to;
    if (!due) continue;
    const std::string name = event.name;  // the handler may free the controller holding it
    gameObject().SendMessage(name);
    // A handler may rebind, or a clip may have been replaced: the rest belongs to a
    // motion that is no longer playing.
    if (generation != generation_) return false;
  }
  return true;
}

// One step may cross the end of a loop. With length 0.8, time_ 0.7 and 0.3 to play, `to` is 1.0:
// events after 0.7 up to 0.8 fire, then `to` becomes 0.2, events from 0 to 0.2 fire, and time_
// ends at 0.2.
void Animator::PlayFor(float seconds) {
  const bool inClip = clip_ >= 0;
  const auto& events = inClip ? controller_->clips()[clip_].events : controller_->states()[state_].events;
  const float length = clipLength();
  const bool loop = !inClip && controller_->states()[state_].loop;
  float from = time_;
  float to = time_ + seconds;
  bool includeFrom = fresh_;
  fresh_ = false;
  for (int pass = 0; pass < kMaxLoopsPerAdvance; ++pass) {
    if (!FireEvents(events, from, std::min(to, length), includeFrom)) return;
    if (to < length) {
      time_ = to;
      return;
    }
    if (!loop) {
      // Later steps of a held motion start exactly here and find no event beyond it, so those at
      // the end do not repeat.
      time_ = length;
      if (inClip) FinishClip();
      return;
    }
    to -= length;
    from = 0.f;
    includeFrom = true;
    time_ = 0.f;
  }
  time_ = std::min(to, length);
}

void Animator::FinishClip() {
  if (controller_->clips()[clip_].stay) return;
  clip_ = -1;
  state_ = -1;  // the state starts over after a clip, even when it is the same one
  ChooseMotion();
}

void AnimatorSystem::LateUpdate() {
  if (!Engine::HasCurrent()) return;
  const float seconds = Time::deltaTime();
  if (!(seconds > 0.f)) return;
  // Listed first: an event handler may add objects (and so animators) mid-walk.
  due_.clear();
  Engine::Current().scene().ForEachObjectOfType<Animator>(false, [this](Animator& animator) { due_.push_back(&animator); });
  // Enabled is asked just before each advance, since an earlier animator's handler may have
  // disabled this one.
  for (Animator* animator : due_)
    if (animator->enabled()) animator->Advance(seconds);
}

}  // namespace platform
