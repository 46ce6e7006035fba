#pragma once
// One numbered step of a level's mission: a trigger volume on the ally's path. When the
// ally walks in, he stops, the step runs its action and its radio lines are queued. The
// step waits for its completers (the targets that belong to it); once every one has
// reported, the step is complete and the ally, 1.5 s later, speaks the closing lines and
// walks on, or wins the level when no step numbered one higher exists.
//
// A step whose completers all report before the ally gets there completes early: its
// firing spot is switched off and the ally walks through it without a word, unless the
// step is still awaited (the level's last, or the player stands at its spot): then the
// ally stops there and its completion runs on his arrival.
#include <cstdint>
#include <vector>

#include "flow/VoiceTextState.h"
#include "game/Collaborator.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace game {

class ActionCompleter;
class AllyController;
class PlayerSpot;

class ActionStep : public platform::Component {
 public:
  // Seconds between the last completer's report and the ally's completion sequence.
  static constexpr float kCompletionDelay = 1.5f;

  bool isCompleted = false;
  // Scene setting: the step's number; the successor of step n is step n + 1.
  int32_t index = 0;

  // Queues the step's ON_COMPLETE lines; nothing when `isGoodTarget` is false.
  virtual void OnComplete(bool isGoodTarget);
  // The step's action on the ally's arrival; the plain step queues its ON_EXECUTE lines.
  virtual void Execute(AllyController& allyController);

  PlayerSpot* GetPlayerSpot() const { return _playerSpot.get(); }
  // Completes the step once its completer list has been gathered and is empty.
  void CheckComplete();
  void RemoveActionCompleters(const ActionCompleter& actionCompleter);
  // Completers still outstanding (handles of destroyed ones included).
  size_t OutstandingCompleters() const { return _actionCompleters.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(platform::Collider& other) override;

  void QueueVoiceLines(VoiceTextState state);

  Collaborator<IGameManager> _gameManager;
  Collaborator<IVoiceTextManager> _voiceTextManager;

 private:
  void OnAllyArrived(AllyController& ally);
  bool IsAwaited(const AllyController& ally) const;
  void OnAllyArrivedAfterTheTargets(AllyController& ally);

  platform::Ref<platform::Collider> _collider;
  platform::Ref<PlayerSpot> _playerSpot;
  std::vector<platform::Ref<ActionCompleter>> _actionCompleters;
  // The list exists from the step's first frame on; before that nothing completes.
  bool _hasActionCompleters = false;
};

}  // namespace game
