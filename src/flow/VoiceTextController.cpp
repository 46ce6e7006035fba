/*
 * Takes a radio caption off the screen: the position and both labels are tweened together, and the
 * object is destroyed once the sentence has faded.
 */
#include "flow/VoiceTextController.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/UITweens.h"

namespace game {
namespace {

const auto kVoiceTextControllerType = platform::ComponentType<VoiceTextController>("VoiceTextController")
                                          .Field("sound", &VoiceTextController::sound)
                                          .Field("nameText", &VoiceTextController::nameText)
                                          .Field("contentText", &VoiceTextController::contentText);

}  // namespace

void VoiceTextController::Awake() { _rectTransform = GetComponent<platform::RectTransform>(); }

void VoiceTextController::Hide() {
  // The rise is relative to where the caption stands now: from y = 20 it floats to 70.
  if (auto* rect = _rectTransform.get())
    platform::DOAnchorPosY(*rect, rect->anchoredPosition().y + kHideRise, kHideSeconds);
  if (auto* name = nameText.get()) platform::DOFade(*name, 0.f, kHideSeconds);
  // The callback runs about a second later, when the caption may already be gone, so it holds a
  // Ref it can test instead of a raw `this`.
  const platform::Ref<platform::GameObject> self(&gameObject());
  const auto destroySelf = [self] {
    if (self) self->scene().Destroy(*self);
  };
  // The caption goes when its sentence has faded; without a sentence label, after the
  // same second.
  if (auto* content = contentText.get())
    platform::DOFade(*content, 0.f, kHideSeconds)->OnComplete(destroySelf);
  else
    scene().Destroy(gameObject(), kHideSeconds);
}

}  // namespace game
