/*
 * Shows a short-lived word in the world. The prefab loaded in Awake is instantiated under this
 * component for each DisplayText call, and a tween sequence then owns the label's timing and
 * removes it at the end.
 */
#include "ui/Text3DManager.h"

#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/WorldLabel.h"
#include "ui/LookAtCamera.h"

namespace game {
namespace {

const auto kText3DManagerType = platform::ComponentType<Text3DManager>("Text3DManager");

}  // namespace

void Text3DManager::Awake() { _textType1Prefab = platform::Resources::Load<platform::Prefab>(kTextType1Path); }

void Text3DManager::DisplayText(const std::string& text, const platform::Vector3& position) {
  if (!_textType1Prefab) return;
  const platform::Vector3 at = position + platform::Vector3(kShift, kShift, 0.f);
  platform::GameObject* created =
      platform::Instantiate(*_textType1Prefab, at, platform::Identity(), &transform());
  if (!created) return;
  platform::Transform& shown = created->transform();
  // The words are written on the first child; a prefab without a child or label still appears, but
  // its text is left alone.
  if (shown.childCount() > 0)
    if (auto* label = shown.GetChild(0).gameObject().GetComponent<platform::WorldLabel>()) {
      label->text = text;
      label->color = TextColor();
    }
  shown.SetLocalScale(shown.localScale() * 2.f);
  created->AddComponent<LookAtCamera>();

  const platform::Ref<platform::GameObject> shownObject(created);
  const auto sequence = platform::Tweens::Sequence();
  // The steps run one after another: wait until 0.5 s, rise until 1 s, shrink until 1.25 s.
  sequence->AppendInterval(kRiseDelay);
  sequence->Append(platform::DOLocalMoveY(shown, shown.localPosition().y + kRise, kRiseSeconds));
  sequence->Append(platform::DOScale(shown, 0.f, kShrinkSeconds));
  // The object may already be gone when the sequence ends, so the reference is tested before
  // Destroy.
  sequence->OnComplete([shownObject] {
    if (shownObject) shownObject->scene().Destroy(*shownObject);
  });
}

}  // namespace game
