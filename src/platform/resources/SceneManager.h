#pragma once
// Scene loading. Scenes are files "assets/Scenes/<name>.json"; the build list of the
// project settings gives them their build index. A scene that cannot be built leaves
// the running one in place and prints one line naming the file and what is wrong.
#include <functional>
#include <future>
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
  std::future<std::unique_ptr<Scene>> building;  // the worker reading and building the file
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

  // Background loads read, parse and build the scene file (decoding its pictures) on a
  // worker thread; the scene takes over on the main thread. With `wait` (the default, and
  // what headless runs and fixed-step runs need, so that frame N is the same on every
  // run) the frame after the request waits for the build; without it frames go on until
  // the build is done. Builds without threads build on the main thread in that frame.
  static void SetFramesWaitForLoads(bool wait);

  // Work the loading worker does on each scene it built, before the scene shows: the
  // renderer bakes the text sizes the scene will draw there, so its first frame does not.
  // It runs on the worker, where only it touches the scene.
  using Preparation = std::function<void(Scene&)>;
  static void SetPreparation(Preparation prepare);
  // Resources a component loads when it starts (pictures it shows, templates it makes)
  // loaded ahead on the loading worker, for each scene built in the background, so that
  // the scene's first frames find them ready. Registered once by the game code that knows
  // them; each looks at the scene it is given and loads what that scene will ask for.
  static void AddWarmup(Preparation warmup);
};

}  // namespace platform
