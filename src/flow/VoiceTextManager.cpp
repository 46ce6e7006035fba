#include "flow/VoiceTextManager.h"

#include <iostream>
#include <string>

#include "flow/GameManager.h"
#include "game/Constants.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tweens.h"

namespace game {
namespace {

const auto kVoiceTextManagerType = platform::ComponentType<VoiceTextManager>("VoiceTextManager");

}  // namespace

void VoiceTextManager::Awake() {
  _gameManager = scene().FindObjectOfType<GameManager>(true);
  _voiceTextControllers.clear();
  _voiceTextControllerPrefab = platform::Resources::Load<platform::Prefab>(kCaptionTemplate);
  if (!_voiceTextControllerPrefab)
    std::cerr << "VoiceTextManager on '" << gameObject().name() << "': no caption template at \""
              << kCaptionTemplate << "\"; radio lines are not shown\n";
}

void VoiceTextManager::Start() {
  const GameManager* manager = _gameManager.get();
  const AllTimeController* overlay = manager ? manager->GetAllTimeController() : nullptr;
  if (overlay && overlay->content) _parent = platform::TransformRef(overlay->content.get());
}

void VoiceTextManager::Update() { DisplayMessage(); }

void VoiceTextManager::NewMessage(const VoiceTextData& data) {
  if (!_voiceTextControllerPrefab) return;
  platform::GameObject* caption = platform::Instantiate(*_voiceTextControllerPrefab, _parent.get());
  if (!caption) return;
  auto* controller = caption->GetComponent<VoiceTextController>();
  if (!controller) {
    std::cerr << "VoiceTextManager: template \"" << kCaptionTemplate << "\" has no VoiceTextController\n";
    scene().Destroy(*caption);
    return;
  }
  if (auto* name = controller->nameText.get()) name->text = data.nameText + " : ";
  if (auto* content = controller->contentText.get()) content->text = "\"" + data.contentText + "\"";
  controller->sound = data.sound;
  _voiceTextControllers.emplace_back(controller);
  caption->SetActive(false);
}

void VoiceTextManager::DisplayMessage() {
  if (_isDisplaying) return;
  // A caption destroyed from outside while it waited is skipped, not waited for.
  while (!_voiceTextControllers.empty() && !_voiceTextControllers.front()) _voiceTextControllers.pop_front();
  if (_voiceTextControllers.empty()) return;
  _isDisplaying = true;
  _currentVoiceTextDisplay = _voiceTextControllers.front();
  VoiceTextController& current = *_currentVoiceTextDisplay;
  if (const GameManager* manager = _gameManager.get())
    if (ISoundManager* sounds = manager->GetSoundManager()) sounds->PlaySound(current.sound, kVoicePitch, kVoiceVolume);
  current.gameObject().SetActive(true);
  // A tween that changes nothing serves as the timer: it runs on the tweens' scaled clock
  // from this very frame, so the pause holds the caption up and the kill cam slows it.
  // It belongs to the manager, not the caption, so the queue moves on whatever becomes
  // of the caption.
  const platform::Ref<VoiceTextManager> self(this);
  platform::Tweens::To<float>(
      *this, [] { return 0.f; }, [](const float&) {}, 1.f, Constants::delayBetweenTwoVoiceText)
      ->OnComplete([self] {
        if (self) self->HideMessage();
      });
}

void VoiceTextManager::HideMessage() {
  if (auto* current = _currentVoiceTextDisplay.get()) current->Hide();
  if (!_voiceTextControllers.empty()) _voiceTextControllers.pop_front();
  _currentVoiceTextDisplay.reset();
  _isDisplaying = false;
}

}  // namespace game
