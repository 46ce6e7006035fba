#include "flow/LoadingManager.h"

#include <iostream>
#include <utility>

#include "flow/DataState.h"
#include "flow/LevelHandlers.h"
#include "flow/LoadingScenes.h"
#include "game/Constants.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/SceneManager.h"
#include "storage/LevelDatabase.h"
#include "storage/NotificationService.h"

namespace game {
namespace {

const auto kLoadingManagerType = platform::ComponentType<LoadingManager>("LoadingManager")
                                     .Field("slider", &LoadingManager::slider)
                                     .Field("percentage", &LoadingManager::percentage);

}  // namespace

void LoadingManager::Awake() {
  Instance = this;
  NotificationService::Initialize();
}

void LoadingManager::Start() {
  DataState::GameState = GameState::MAIN_MENU;
  // The game is played with one finger; a second one must not count as the pointer.
  platform::Input::SetMultiTouchEnabled(false);
  if (Constants::isPromotionalVideo) {
    platform::SceneManager::LoadScene("MainSceneLevelVideo");
    return;
  }
  LoadSceneCoroutine();
}

void LoadingManager::LoadSceneCoroutine() {
  CancelTasks();
  const auto scene = ChooseLevelScene();
  // Without any level scene the screen stays as it is: the line on stderr says why.
  if (!scene) return;
  auto operation = platform::SceneManager::LoadSceneAsync(*scene);
  // Held back until the bar shows 90 %, so the player sees it fill.
  if (operation) operation->allowSceneActivation = false;
  _task = std::make_unique<LoadingTask>(std::move(operation), slider, percentage);
  // The first step belongs to this frame, like the rest of the start.
  if (!_task->Step(platform::Time::deltaTime())) return;
  StartFrameTask([this] { return _task->Step(platform::Time::deltaTime()); });
}

std::optional<int32_t> LoadingManager::ChooseLevelScene() {
  const int32_t loopLevel = DataState::GetCurrentLoopLevel();
  const int32_t wanted = LoadingScenes::LevelSceneFor(loopLevel, LevelDatabase::GetCurrentLevel());
  return LoadingScenes::ChooseLoadable(wanted, std::cerr);
}

void LoadingManager::GoToLoadingMenu() {
  LevelHandlers::ResetInstance();
  platform::SceneManager::LoadScene("Loading");
  // Within a frame the level is still the running scene here; its night objects share
  // materials with the next level, so their emission must not stay on.
  if (const auto& switchOff = NightVisionSwitchOff(); switchOff && platform::Engine::HasCurrent())
    switchOff(platform::Engine::Current().scene());
}

void LoadingManager::SetNightVisionSwitchOff(SceneAction switchOff) { NightVisionSwitchOff() = std::move(switchOff); }

LoadingManager::SceneAction& LoadingManager::NightVisionSwitchOff() {
  // Function-local, so that a component installing it from its own static table finds
  // it constructed whatever the order the program's files are initialised in.
  static SceneAction switchOff;
  return switchOff;
}

}  // namespace game
