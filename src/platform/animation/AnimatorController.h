#pragma once
// How a character model animates: its parameters, the looping states those parameters
// choose, and the one-shot clips that triggers start. Loaded from
// assets/Animations/<Name>.json by `Resources::Load<AnimatorController>("Animations/Name")`
// and shared by every Animator that names it.
//
//   {"parameters": [{"name": "Animation", "type": "int", "default": 0},
//                   {"name": "Velocity", "type": "float"},
//                   {"name": "Die", "type": "trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Run", "length": 0.8,
//                "conditions": [{"parameter": "Animation", "equals": 2}]},
//               {"name": "Walk", "conditions": [{"parameter": "Velocity", "greater": 0.1}]},
//               {"name": "ScopeIn", "length": 0.3, "loop": false,
//                "conditions": [{"parameter": "Animation", "equals": 1}],
//                "events": [{"time": 0.3, "name": "OnScoped"}],
//                "pose": {"position": [0, -0.2, 0.02], "rotation": [64.85, 0, 0]}},
//               {"name": "Idle"}],
//    "clips": [{"name": "TakeRifle", "trigger": "TakeRifleInBack", "length": 1.2,
//               "events": [{"time": 0.4, "name": "OnTakeRifle"}, {"time": 1.2, "name": "OnEndTakeRifle"}]},
//              {"name": "Die", "trigger": "Die", "length": 1.5, "stay": true}]}
//
// The state is the first one, in file order, all of whose conditions hold; when none
// does, the default state. A condition compares one int or float parameter with
// "equals", "notEquals", "greater" or "less" (exactly one of them). A state loops by
// default ("loop": false holds its last pose); "length" defaults to 1 s. A clip ends by
// going back to the state the parameters choose, or with "stay": true remains on its
// last pose until the animator is rebound (deaths).
//
// A state may carry a "pose": a local position and Euler rotation (degrees) its object
// moves to, eased over the state's length (at once for a looping state), such as a rifle
// raised from the carry to the eye. Leaving for a state without one puts the object back
// where it was before; a clip leaves it where the state had it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace platform {

enum class AnimatorParameterType { Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  float defaultValue = 0.f;  // ints are whole numbers; a trigger starts unset
};

struct AnimationEvent {
  float time = 0.f;  // seconds from the start of the clip or state
  std::string name;  // the message sent to the model's object
};

enum class ConditionMode { Equals, NotEquals, Greater, Less };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::Equals;
  float threshold = 0.f;
};

// Where a state puts its object, local to the object's parent.
struct AnimatorPose {
  Vector3 localPosition{0.f};
  Quaternion localRotation{1.f, 0.f, 0.f, 0.f};
};

struct AnimatorState {
  std::string name;
  float length = 1.f;
  bool loop = true;
  std::vector<AnimatorCondition> conditions;
  std::vector<AnimationEvent> events;  // sorted by time
  std::optional<AnimatorPose> pose;
};

struct AnimatorClip {
  std::string name;
  int trigger = 0;  // index into the controller's parameters
  float length = 1.f;
  bool stay = false;
  std::vector<AnimationEvent> events;  // sorted by time
};

class AnimatorController {
 public:
  static constexpr const char* kExtension = ".json";
  static std::shared_ptr<AnimatorController> FromFile(const std::filesystem::path& file, std::string& error);
  // Reads a controller; throws std::runtime_error naming the bad entry.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& document, std::string name);

  const std::string& name() const { return name_; }
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorState>& states() const { return states_; }
  const std::vector<AnimatorClip>& clips() const { return clips_; }
  int defaultState() const { return defaultState_; }

  std::optional<int> FindParameter(const std::string& name) const;
  std::optional<int> FindState(const std::string& name) const;

 private:
  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorClip> clips_;
  int defaultState_ = 0;
};

}  // namespace platform
