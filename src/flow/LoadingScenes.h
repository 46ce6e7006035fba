#pragma once
// Which level scene the loading screen opens. Build index 0 is the loading scene, indices
// 1 to 20 the authored levels and 21 the repeat of level 1, named "Level<index>" in the
// build list.
#include <cstdint>
#include <optional>
#include <ostream>

namespace game {

class LoadingScenes {
 public:
  LoadingScenes() = delete;

  // The scene of the repeat of level 1, played by stored levels 21, 41, ...
  static constexpr int32_t repeatOfFirstLevel = 21;
  // Played when the scene of the stored level is missing: the introduction.
  static constexpr int32_t firstLevel = 1;

  // The build index of the level scene for a loop level and the stored level it came
  // from. Only stored level 1 plays the introduction; later returns to loop level 1 play
  // its repeat.
  static int32_t LevelSceneFor(int32_t loopLevel, int32_t storedLevel);

  // The build index to load for `wanted`: `wanted` when its scene is in the build list
  // and its file is there, otherwise scene 1 with one line on `errors` saying so. Nothing
  // (and one line) when scene 1 cannot be loaded either.
  static std::optional<int32_t> ChooseLoadable(int32_t wanted, std::ostream& errors);

  // Whether build index `index` names a scene whose file exists.
  static bool IsLoadable(int32_t index);
};

}  // namespace game
