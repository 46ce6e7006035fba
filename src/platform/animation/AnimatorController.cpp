/*
 * Turns a JSON document into a checked controller and looks up its entries by name. Small readers
 * each take one kind of value and fail with a message that starts with the entry's place. FromJson
 * uses them to build parameters, states and clips, replacing names by indices as it goes. Its
 * checks let the animator index without testing: there is at least one state, the default state
 * exists, lengths are positive, and conditions and clips refer to declared parameters of a fitting
 * type.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

#include "platform/resources/FieldCodec.h"
#include "platform/resources/JsonText.h"

namespace platform {
namespace {

using nlohmann::json;

// Marked noreturn so that a function may end in this call without returning a value, as
// ParameterType does.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Refusing unknown keys turns a misspelt optional key into an error; otherwise the entry would
// quietly take the default.
void CheckKeys(const json& entry, const std::string& where, const std::set<std::string>& allowed) {
  if (!entry.is_object()) Fail(where, "expected an object");
  for (const auto& [key, value] : entry.items())
    if (!allowed.count(key)) Fail(where, "unknown key \"" + key + "\"");
}

// A number a float holds, or one line naming the key.
float FiniteNumber(const json& value, const char* key, const std::string& where) {
  // The error is thrown again with the entry and key in front, which detail::Number is not given.
  try {
    return detail::Number(value);
  } catch (const FieldError& e) {
    Fail(where, std::string("\"") + key + "\": " + e.what());
  }
}

// A missing key, a value of another type and an empty string all fail with the same message.
std::string RequireString(const json& entry, const char* key, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_string() || it->get<std::string>().empty())
    Fail(where, std::string("\"") + key + "\" must be a non-empty string");
  return it->get<std::string>();
}

float OptionalNumber(const json& entry, const char* key, float fallback, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  return FiniteNumber(*it, key, where);
}

bool OptionalBool(const json& entry, const char* key, bool fallback, const std::string& where) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

// The result refers into `entry`, which must outlive its use, or to an empty list that is static
// so that the reference stays valid.
const json& OptionalList(const json& entry, const char* key, const std::string& where) {
  static const json kEmpty = json::array();
  const auto it = entry.find(key);
  if (it == entry.end()) return kEmpty;
  if (!it->is_array()) Fail(where, std::string("\"") + key + "\" must be a list");
  return *it;
}

// The animator takes one length off the remaining time per loop, so a length of 0 would make no
// progress. A missing key gives 1.
float PositiveLength(const json& entry, const std::string& where) {
  const float length = OptionalNumber(entry, "length", 1.f, where);
  if (!(length > 0.f)) Fail(where, "\"length\" must be greater than 0");
  return length;
}

Vector3 RequireVector3(const json& entry, const char* key, const std::string& where) {
  const auto found = entry.find(key);
  // The shape is checked before any value is read, so a wrong list gets the message about three
  // numbers, while a number that a float cannot hold gets FiniteNumber's.
  if (found == entry.end() || !found->is_array() || found->size() != 3 ||
      !std::all_of(found->begin(), found->end(), [](const json& n) { return n.is_number(); }))
    Fail(where, std::string("\"") + key + "\" must be a list of three numbers");
  return Vector3(FiniteNumber((*found)[0], key, where), FiniteNumber((*found)[1], key, where),
                 FiniteNumber((*found)[2], key, where));
}

std::optional<AnimatorPose> ReadPose(const json& entry, const std::string& where) {
  // Asked first because operator[] on a const json must not be given an absent key. Once a pose is
  // present, both its position and its rotation are required.
  if (!entry.contains("pose")) return std::nullopt;
  const std::string at = where + " pose";
  const json& pose = entry["pose"];
  CheckKeys(pose, at, {"position", "rotation"});
  return AnimatorPose{RequireVector3(pose, "position", at), Euler(RequireVector3(pose, "rotation", at))};
}

std::vector<AnimationEvent> ReadEvents(const json& entry, float length, const std::string& where) {
  std::vector<AnimationEvent> events;
  const json& list = OptionalList(entry, "events", where);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = where + " event " + std::to_string(i);
    CheckKeys(list[i], at, {"time", "name"});
    const float time = OptionalNumber(list[i], "time", 0.f, at);
    // The end itself is allowed: time 1.2 in a clip of length 1.2 fires as the clip ends. A later
    // event would never fire, because the animator sends none past the length.
    if (time < 0.f || time > length) Fail(at, "\"time\" must lie within the clip's length");
    events.push_back({time, RequireString(list[i], "name", at)});
  }
  // Stable, so events with equal times are sent in the order the file lists them.
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return events;
}

AnimatorParameterType ParameterType(const json& entry, const std::string& where) {
  const std::string type = RequireString(entry, "type", where);
  if (type == "int") return AnimatorParameterType::Int;
  if (type == "float") return AnimatorParameterType::Float;
  if (type == "trigger") return AnimatorParameterType::Trigger;
  Fail(where, "\"type\" must be \"int\", \"float\" or \"trigger\", not \"" + type + "\"");
}

}  // namespace

// The index also serves for an Animator's values_, which follows the same order. Names are unique
// after FromJson, so the first match is the only one.
std::optional<int> AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

std::optional<int> AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return std::nullopt;
}

// The sections are read in order of dependence: parameters first, since states and clips turn
// their names into indices, and states before the default state. A throw drops the half-built
// controller, so a caller gets a complete one or none.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& document, std::string name) {
  CheckKeys(document, "controller", {"parameters", "states", "clips", "defaultState"});
  auto controller = std::make_shared<AnimatorController>();
  controller->name_ = std::move(name);

  const json& parameters = OptionalList(document, "parameters", "controller");
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string at = "parameter " + std::to_string(i);
    CheckKeys(parameters[i], at, {"name", "type", "default"});
    AnimatorParameter parameter{RequireString(parameters[i], "name", at), ParameterType(parameters[i], at), 0.f};
    if (controller->FindParameter(parameter.name)) Fail(at, "parameter \"" + parameter.name + "\" is declared twice");
    if (parameter.type == AnimatorParameterType::Trigger) {
      if (parameters[i].contains("default")) Fail(at, "a trigger has no default");
    } else {
      parameter.defaultValue = OptionalNumber(parameters[i], "default", 0.f, at);
      // Drops the fraction towards zero, 2.7 to 2 and -2.7 to -2, so that an int parameter starts
      // as a whole number.
      if (parameter.type == AnimatorParameterType::Int) parameter.defaultValue = static_cast<float>(static_cast<int>(parameter.defaultValue));
    }
    controller->parameters_.push_back(std::move(parameter));
  }

  const json& states = OptionalList(document, "states", "controller");
  for (size_t i = 0; i < states.size(); ++i) {
    std::string at = "state " + std::to_string(i);
    CheckKeys(states[i], at, {"name", "length", "loop", "conditions", "events", "pose"});
    AnimatorState state;
    state.name = RequireString(states[i], "name", at);
    // Messages name the state from here on; until its name was read, only its index was known.
    at = "state \"" + state.name + "\"";
    if (controller->FindState(state.name)) Fail(at, "declared twice");
    state.length = PositiveLength(states[i], at);
    state.loop = OptionalBool(states[i], "loop", true, at);
    state.events = ReadEvents(states[i], state.length, at);
    state.pose = ReadPose(states[i], at);
    const json& conditions = OptionalList(states[i], "conditions", at);
    for (size_t c = 0; c < conditions.size(); ++c) {
      const std::string cat = at + " condition " + std::to_string(c);
      CheckKeys(conditions[c], cat, {"parameter", "equals", "notEquals", "greater", "less"});
      const std::string parameterName = RequireString(conditions[c], "parameter", cat);
      const auto parameter = controller->FindParameter(parameterName);
      if (!parameter) Fail(cat, "no parameter \"" + parameterName + "\"");
      if (controller->parameters_[*parameter].type == AnimatorParameterType::Trigger)
        Fail(cat, "a trigger cannot choose a state; give it a clip");
      static const std::pair<const char*, ConditionMode> kModes[] = {{"equals", ConditionMode::Equals},
                                                                     {"notEquals", ConditionMode::NotEquals},
                                                                     {"greater", ConditionMode::Greater},
                                                                     {"less", ConditionMode::Less}};
      // Counting catches both no comparison and several. A range therefore takes two conditions on
      // the same parameter, such as greater 0.1 and less 0.5, which must both hold.
      int found = 0;
      AnimatorCondition condition{*parameter, ConditionMode::Equals, 0.f};
      for (const auto& [key, mode] : kModes)
        if (conditions[c].contains(key)) {
          ++found;
          condition.mode = mode;
          condition.threshold = OptionalNumber(conditions[c], key, 0.f, cat);
        }
      if (found != 1) Fail(cat, "needs exactly one of \"equals\", \"notEquals\", \"greater\", \"less\"");
      state.conditions.push_back(condition);
    }
    controller->states_.push_back(std::move(state));
  }
  // A model with clips only still has somewhere to rest between them.
  if (controller->states_.empty()) controller->states_.push_back(AnimatorState{"Default", 1.f, true, {}, {}, std::nullopt});

  // Read after the fallback state is added, so a file without states may still name "Default".
  // Without this key the index stays 0, the first state, which exists by now.
  if (document.contains("defaultState")) {
    const std::string state = RequireString(document, "defaultState", "controller");
    const auto index = controller->FindState(state);
    if (!index) Fail("controller", "\"defaultState\" names no state \"" + state + "\"");
    controller->defaultState_ = *index;
  }

  const json& clips = OptionalList(document, "clips", "controller");
  for (size_t i = 0; i < clips.size(); ++i) {
    std::string at = "clip " + std::to_string(i);
    CheckKeys(clips[i], at, {"name", "trigger", "length", "stay", "events"});
    AnimatorClip clip;
    clip.name = RequireString(clips[i], "name", at);
    at = "clip \"" + clip.name + "\"";
    const std::string triggerName = RequireString(clips[i], "trigger", at);
    const auto trigger = controller->FindParameter(triggerName);
    // The type matters as well as the name: StartClip writes 0 to this index without looking,
    // which would wipe an int or float.
    if (!trigger || controller->parameters_[*trigger].type != AnimatorParameterType::Trigger)
      Fail(at, "\"trigger\" names no trigger parameter \"" + triggerName + "\"");
    clip.trigger = *trigger;
    clip.length = PositiveLength(clips[i], at);
    clip.stay = OptionalBool(clips[i], "stay", false, at);
    clip.events = ReadEvents(clips[i], clip.length, at);
    controller->clips_.push_back(std::move(clip));
  }
  return controller;
}

// What FromJson throws becomes text in `error` and a null result. The controller is named after
// the file without its extension, so Soldier.json gives "Soldier".
std::shared_ptr<AnimatorController> AnimatorController::FromFile(const std::filesystem::path& file, std::string& error) {
  const auto document = JsonText::ParseFile(file, error);
  if (!document) return nullptr;
  try {
    return FromJson(*document, file.stem().string());
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
}

}  // namespace platform
