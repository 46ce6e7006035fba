#pragma once
// A level's mission built in code: the game manager and the radio, the player, the steps
// along the ally's path (each a trigger, with an optional firing spot), the ally who walks
// that path and the targets that complete the steps. Objects are made first and woken
// together afterwards, as the scene loader does, so every look-up finds the whole scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/AllyMovementController.h"
#include "flow/FlowTestSupport.h"
#include "flow/GameManager.h"
#include "flow/VoiceTextManager.h"
#include "mission/ActionCompleter.h"
#include "mission/ActionStep.h"
#include "mission/AllyController.h"
#include "mission/PlayerSpot.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace missiontest {

// The ally walks along +z from the origin; steps stand across his path.
constexpr float kAllySpeed = 6.f;
constexpr float kPathEnd = 60.f;

class MissionTest : public flowtest::FlowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  platform::Scene& scene() { return engine.scene(); }
  platform::GameObject& Create(const std::string& name, const platform::Vector3& at = platform::Vector3(0.f));

  // Adds a component to be woken by Wake(); `configure` sets its scene settings.
  template <class T>
  T& Add(platform::GameObject& object, std::function<void(T&)> configure = {}) {
    auto component = std::make_shared<T>();
    if (configure) configure(*component);
    object.Attach(component);
    pending_.emplace_back(&object, component);
    return *component;
  }

  // A step of kind T at distance `z` along the ally's path, with a firing spot beside the
  // player's line when `withSpot`.
  template <class T = game::ActionStep>
  T& AddStep(int index, float z, bool withSpot = false) {
    platform::GameObject& object = StepObject(index, z);
    T& step = Add<T>(object, [index](T& s) { s.index = index; });
    if (withSpot) AddSpot(object);
    return step;
  }
  // A target of step `actionIndex` standing at `at`.
  game::ActionCompleter& AddTarget(int actionIndex, const platform::Vector3& at = {5, 0, 0}, bool isGoodTarget = true);
  game::AllyController& AddAlly();

  // Wakes everything added so far, then runs the first frame.
  void Wake();
  // Frames of 1/60 s until `seconds` have passed.
  void RunFor(float seconds) { engine.Run(static_cast<int>(seconds * 60.f + 0.5f)); }
  // Runs frames until `done` holds, at most `seconds` long; true when it held.
  bool RunUntil(const std::function<bool()>& done, float seconds = 20.f);
  // Walks the ally until he stands at `step` (he stops there).
  void WalkAllyTo(const game::ActionStep& step);
  // Moves the player into the firing spot of `step`; a physics step notices.
  void PutPlayerInSpot(const game::ActionStep& step);

  // The content of every radio caption made since the last call, in the order queued.
  std::vector<std::string> NewCaptions();
  int Animation() const;

  platform::Engine engine;
  game::GameManager* gameManager = nullptr;
  game::VoiceTextManager* radio = nullptr;
  game::PlayerController* player = nullptr;
  game::AllyController* ally = nullptr;
  game::AllyMovementController* allyWalk = nullptr;

 private:
  platform::GameObject& StepObject(int index, float z);
  void AddSpot(platform::GameObject& step);

  std::vector<std::pair<platform::GameObject*, std::shared_ptr<platform::Component>>> pending_;
  std::vector<platform::Ref<game::VoiceTextController>> seenCaptions_;
};

}  // namespace missiontest
