#include "platform/resources/SceneManager.h"

#include <chrono>
#include <iostream>
#include <mutex>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/resources/ProcessMemory.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneBuilder.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

// A browser build without workers has no second thread to build on.
#if defined(SNIPER_NO_LOAD_THREAD) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
constexpr bool kBuildOnWorker = false;
#else
constexpr bool kBuildOnWorker = true;
#endif

bool gFramesWaitForLoads = true;

std::mutex gPreparationMutex;
SceneManager::Preparation gPreparation;

SceneManager::Preparation CurrentPreparation() {
  const std::lock_guard<std::mutex> lock(gPreparationMutex);
  return gPreparation;
}

// Function-local, as game files register theirs from their own static tables.
std::vector<SceneManager::Preparation>& Warmups() {
  static std::vector<SceneManager::Preparation> warmups;
  return warmups;
}

// What a background load does with the scene it built, before the scene shows.
void Ready(Scene& scene, const SceneManager::Preparation& prepare) {
  std::vector<SceneManager::Preparation> warmups;
  {
    const std::lock_guard<std::mutex> lock(gPreparationMutex);
    warmups = Warmups();
  }
  for (const auto& warmup : warmups) warmup(scene);
  if (prepare) prepare(scene);
}

}  // namespace

void SceneManager::AddWarmup(Preparation warmup) {
  const std::lock_guard<std::mutex> lock(gPreparationMutex);
  Warmups().push_back(std::move(warmup));
}

void SceneManager::SetFramesWaitForLoads(bool wait) { gFramesWaitForLoads = wait; }

void SceneManager::SetPreparation(Preparation prepare) {
  const std::lock_guard<std::mutex> lock(gPreparationMutex);
  gPreparation = std::move(prepare);
}

// Background loads of one engine, advanced at the end of each of its frames.
class SceneLoads : public EngineSystem {
 public:
  std::vector<std::shared_ptr<AsyncOperation>> operations;
  static std::shared_ptr<AsyncOperation> Start(const std::string& name, int buildIndex);
  static bool TakeBuilt(AsyncOperation& op);
  void EndFrame() override;

 private:
  void Advance();
};

std::unique_ptr<Scene> SceneManager::BuildScene(const std::string& name, int buildIndex) {
  const std::string resource = "Scenes/" + name;
  const auto file = Resources::Locate(resource, ".json");
  if (!file) {
    std::cerr << (Resources::root() / (resource + ".json")).string() << ": scene not found\n";
    return nullptr;
  }
  if (buildIndex < 0) buildIndex = ProjectSettings::Get().BuildIndexOf(name);
  auto scene = std::make_unique<Scene>(name, buildIndex);
  try {
    SceneBuilder(*scene, file->string()).Build(SceneBuilder::ReadFile(file->string()));
  } catch (const SceneLoadError& e) {
    std::cerr << e.what() << "\n";
    return nullptr;
  }
  return scene;
}

bool SceneManager::LoadScene(const std::string& name) {
  auto scene = BuildScene(name);
  if (!scene) return false;
  Engine::Current().ReplaceScene(std::move(scene));
  return true;
}

bool SceneManager::LoadScene(int buildIndex) {
  const auto& scenes = ProjectSettings::Get().buildScenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
    std::cerr << "scene build index " << buildIndex << " is not in the build list\n";
    return false;
  }
  return LoadScene(scenes[static_cast<size_t>(buildIndex)]);
}

// The build is started on a worker when the request is made; this takes it when it is
// done (waiting for it if frames wait for loads).
bool SceneLoads::TakeBuilt(AsyncOperation& op) {
  if (!op.building.valid()) {
    op.built = SceneManager::BuildScene(op.name, op.buildIndex);
    Resources::DropUnused<Texture>();
    if (op.built) Ready(*op.built, CurrentPreparation());
    return true;
  }
  if (!gFramesWaitForLoads && op.building.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  op.built = op.building.get();
  return true;
}

void SceneLoads::EndFrame() {
  Advance();
  // A load held back that nobody holds any more (its loading screen is gone) can never be
  // let through: drop it, and the whole scene it built, rather than keep it for ever.
  std::erase_if(operations, [](const auto& op) {
    return op->isDone || op->failed || (op.use_count() == 1 && op->built && !op->allowSceneActivation);
  });
}

void SceneLoads::Advance() {
  const auto snapshot = operations;
  for (const auto& op : snapshot) {
    if (!op->built && !op->failed) {
      // The first frame after the request takes the scene read and built.
      if (!TakeBuilt(*op)) continue;
      op->failed = !op->built;
      op->progress = op->failed ? 0.f : 0.9f;
    } else if (op->built && op->allowSceneActivation) {
      Engine::Current().ReplaceScene(std::move(op->built));
      op->progress = 1.f;
      op->isDone = true;
    }
  }
}

int SceneManager::sceneCountInBuildSettings() {
  return static_cast<int>(ProjectSettings::Get().buildScenes().size());
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const auto& scenes = ProjectSettings::Get().buildScenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
    std::cerr << "scene build index " << buildIndex << " is not in the build list\n";
    return nullptr;
  }
  return SceneLoads::Start(scenes[static_cast<size_t>(buildIndex)], buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  return SceneLoads::Start(name, -1);
}

std::shared_ptr<AsyncOperation> SceneLoads::Start(const std::string& name, int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  operation->name = name;
  operation->buildIndex = buildIndex;
  if (kBuildOnWorker)
    operation->building = std::async(std::launch::async, [name, buildIndex, prepare = CurrentPreparation()] {
      auto scene = SceneManager::BuildScene(name, buildIndex);
      // The scene before the loading screen is gone: so go the pictures only it showed
      // (after the build, which takes again those both scenes show).
      Resources::DropUnused<Texture>();
      if (scene) Ready(*scene, prepare);
      // What the build used and let go (the file's parse tree, picture buffers) and the
      // scene the loading screen replaced go back to the system here, off the frame.
      ReturnFreedMemory();
      return scene;
    });
  Engine::Current().GetSystem<SceneLoads>().operations.push_back(operation);
  return operation;
}

}  // namespace platform
