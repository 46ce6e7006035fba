#pragma once
// The radio: lines queued by the mission script are shown one at a time, each for
// Constants::delayBetweenTwoVoiceText seconds of scaled time while its voice plays, then
// float away while the next one comes up. The queue does not look at the game phase, so
// lines queued just before a win or a loss are still heard; a pause (time scale 0)
// holds the caption on screen.
#include <deque>
#include <memory>

#include "flow/VoiceTextController.h"
#include "flow/VoiceTextData.h"
#include "game/LevelCollaborators.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/Prefab.h"

namespace game {

class GameManager;

class VoiceTextManager : public platform::Component, public IVoiceTextManager {
 public:
  static constexpr const char* kCaptionTemplate = "Prefabs/UI/VoiceText";
  static constexpr float kVoicePitch = 1.f;
  static constexpr float kVoiceVolume = 0.2f;

  // Creates the line's caption, hidden, at the end of the queue.
  void NewMessage(const VoiceTextData& data) override;

  // Captions waiting or on screen (not those fading out).
  size_t QueuedCount() const { return _voiceTextControllers.size(); }
  bool IsDisplaying() const { return _isDisplaying; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void DisplayMessage();
  void HideMessage();

  std::deque<platform::Ref<VoiceTextController>> _voiceTextControllers;
  std::shared_ptr<platform::Prefab> _voiceTextControllerPrefab;
  platform::TransformRef _parent;
  platform::Ref<VoiceTextController> _currentVoiceTextDisplay;
  platform::Ref<GameManager> _gameManager;
  bool _isDisplaying = false;
};

}  // namespace game
