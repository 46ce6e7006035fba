/*
 * Turns a level into a build index and falls back to the first level when that index has no scene
 * to load. ChooseLoadable tests candidates through IsLoadable and words its messages with
 * Describe, and both of these read the project's build list.
 */
#include "flow/LoadingScenes.h"

#include <string>

#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"

namespace game {
namespace {

// The scene file of a build index for the messages: its path when the build list names
// it, the index otherwise.
std::string Describe(int32_t index) {
  const auto& scenes = platform::ProjectSettings::Get().buildScenes();
  // Describe is called for indices that have just failed IsLoadable, so the range is tested again
  // before indexing.
  if (index < 0 || index >= static_cast<int32_t>(scenes.size()))
    return "level scene " + std::to_string(index) + " (not in the build list)";
  const auto file = platform::Resources::root() / ("Scenes/" + scenes[static_cast<size_t>(index)] + ".json");
  return file.string() + ": level scene " + std::to_string(index);
}

}  // namespace

int32_t LoadingScenes::LevelSceneFor(int32_t loopLevel, int32_t storedLevel) {
  // Stored level 21 has loop level 1 and opens scene 21; stored level 22 has loop level 2 and
  // opens scene 2.
  if (loopLevel == firstLevel && storedLevel != firstLevel) return repeatOfFirstLevel;
  return loopLevel;
}

bool LoadingScenes::IsLoadable(int32_t index) {
  const auto& scenes = platform::ProjectSettings::Get().buildScenes();
  if (index < 0 || index >= static_cast<int32_t>(scenes.size())) return false;
  return platform::Resources::Locate("Scenes/" + scenes[static_cast<size_t>(index)], ".json").has_value();
}

std::optional<int32_t> LoadingScenes::ChooseLoadable(int32_t wanted, std::ostream& errors) {
  if (IsLoadable(wanted)) return wanted;
  // When the wanted scene is already the first level there is no other candidate, so control drops
  // to the final message.
  if (wanted != firstLevel && IsLoadable(firstLevel)) {
    errors << Describe(wanted) << " is missing, loading scene " << firstLevel << " instead\n";
    return firstLevel;
  }
  errors << Describe(wanted) << " is missing";
  if (wanted != firstLevel) errors << ", and so is scene " << firstLevel;
  errors << ": no level can be loaded, the game stays on the loading screen\n";
  return std::nullopt;
}

}  // namespace game
