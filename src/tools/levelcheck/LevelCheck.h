#pragma once
// The level checker: reads a level scene and reports, one line each, what would stop the
// level from playing through as designed:
//
//   - a template, picture, material, sound or animation the scene names that is missing,
//     and the scene itself failing to build;
//   - a completer whose actionIndex names no step, two steps with one number, a gap in
//     the numbering (the level would be won before the later steps);
//   - a step the ally's path never walks into, or walks into out of order; a firing spot
//     the player's path never crosses;
//   - a target of a step outside the aim limits of the player standing at that step's
//     firing spot and facing the pivot, or hidden from him there by the ground;
//   - a hostage no soldier holds, a holder without a hostage; a searchlight with no gun
//     above it, or whose sweep never reaches the angle its step waits for;
//   - a kill-camera bullet setup for shots longer than the slow bullet can fly;
//   - a step's barrel whose blast diverts nobody; a diverted soldier or dog the blast
//     cannot find or that has no path to run along;
//   - a guard dog without a path to patrol; a passing vehicle that nothing sets driving,
//     or whose road never reaches a MoveTrigger.
//
// Each line reads "<scene file>: <where>: <what>". No line means the level is sound.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

class LevelCheck {
 public:
  // Checks the scene file of `sceneName` under the assets' "Scenes/".
  static std::vector<std::string> CheckScene(const std::string& sceneName);
  // Checks a scene document; `label` names it in the lines.
  static std::vector<std::string> CheckDocument(const nlohmann::json& document, const std::string& label);
  // The level scenes of the build list (index 1 on) that have a file.
  static std::vector<std::string> LevelScenes();
  // One line for each level scene of the build list that has no file.
  static std::vector<std::string> MissingLevelScenes();
  // Every component type a scene file may name, with its scene settings, as a Markdown
  // table sorted by name (docs/LEVELS.md carries it; a check keeps the two alike).
  static std::string ComponentTypeTable();
};

}  // namespace game
