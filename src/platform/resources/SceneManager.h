#pragma once
// Scene loading. Scenes are files "assets/Scenes/<name>.json"; the build list of the
// project settings gives them their build index. A scene that cannot be built leaves
// the running one in place and prints one line naming the file and what is wrong.
#include <memory>
#include <string>

namespace platform {

class Scene;

// A scene loading in the background. `progress` climbs to 0.9 while the file is read and
// built and stays there until `allowSceneActivation` is set; the scene then takes over at
// the end of that frame, `progress` becomes 1 and `isDone` true.
class AsyncOperation {
 public:
  float progress = 0.f;
  bool isDone = false;
  bool allowSceneActivation = true;
  bool failed = false;

 private:
  friend class SceneManager;
  friend class SceneLoads;
  std::unique_ptr<Scene> built;
  std::string name;
  int buildIndex = -1;
  int framesWaited = 0;
};

class SceneManager {
 public:
  // Builds the scene now; it replaces the running one at the end of this frame (at once
  // between frames). False when the scene cannot be built.
  static bool LoadScene(const std::string& name);
  static bool LoadScene(int buildIndex);
  // Null when the index is not in the build list.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  // Builds a scene without running it (tests, the level checker). Null on error.
  static std::unique_ptr<Scene> BuildScene(const std::string& name, int buildIndex = -1);
  static int sceneCountInBuildSettings();
};

}  // namespace platform
