#pragma once
// One radio caption on screen: the speaker's name over the sentence, shown while the
// recorded line plays. The radio queue (VoiceTextManager) creates it hidden from the
// caption template, shows it in its turn and then takes it down with Hide().
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "storage/Sound.h"

namespace game {

class VoiceTextController : public platform::Component {
 public:
  static constexpr float kHideSeconds = 1.f;
  static constexpr float kHideRise = 50.f;  // layout units the caption floats up while fading

  Sound sound = Sound::VOICE_1;
  platform::Ref<platform::Text> nameText;
  platform::Ref<platform::Text> contentText;

  // Floats the caption up and fades both labels out over a second, then destroys it.
  void Hide();

 protected:
  void Awake() override;

 private:
  platform::Ref<platform::RectTransform> _rectTransform;
};

}  // namespace game
