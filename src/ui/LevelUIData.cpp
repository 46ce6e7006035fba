/*
 * Paints one mission mark from two flags given by the chapter panel. RefreshUI writes the number,
 * then lets Validate or InProgess tint the images and add white outlines. The pointer's pulse is
 * set up separately in Awake, and InProgess switches the pointer's object on.
 */
#include "ui/LevelUIData.h"

#include "game/TextFormat.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UIEffects.h"

namespace game {
namespace {

const auto kLevelUIDataType = platform::ComponentType<LevelUIData>("LevelUIData")
                                  .Field("container", &LevelUIData::container)
                                  .Field("pointLevel", &LevelUIData::pointLevel)
                                  .Field("subPoints", &LevelUIData::subPoints)
                                  .Field("pointerAnimation", &LevelUIData::pointerAnimation)
                                  .Field("levelText", &LevelUIData::levelText)
                                  .Field("icon", &LevelUIData::icon);

void Tint(const platform::Ref<platform::Image>& image, const platform::Color& color) {
  if (image) image->color = color;
}

}  // namespace

void LevelUIData::Awake() {
  // Yoyo plays the tween forwards and then backwards, so the pointer swings between its initial
  // scale and 1, taking 0.5 s each way.
  if (platform::Transform* pointer = pointerAnimation.get())
    platform::DOScale(*pointer, 1.f, kPulseSeconds)
        ->SetEase(platform::Ease::Linear)
        ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Yoyo);
}

// The flags are tested separately. With both set, the in-progress colour would win on container
// and pointLevel, as it is applied last; with neither, only the number changes.
void LevelUIData::RefreshUI(int32_t numLevel, bool isUnlock, bool isInProgress) {
  if (levelText) levelText->text = Format("MISSION {0}", numLevel);
  if (isUnlock) Validate();
  if (isInProgress) InProgess();
}

void LevelUIData::Validate() {
  Tint(container, _validateColor);
  Tint(pointLevel, _validateColor);
  if (pointLevel) AddOutline(pointLevel->gameObject());
  // Only a finished mission colours its sub-points; InProgess leaves them as they are.
  for (const auto& point : subPoints) {
    Tint(point, _validateColor);
    if (point) AddOutline(point->gameObject());
  }
}

void LevelUIData::InProgess() {
  Tint(container, _inProgressColor);
  Tint(pointLevel, _inProgressColor);
  if (pointLevel) AddOutline(pointLevel->gameObject());
  if (platform::GameObject* pointer = pointerAnimation.gameObject()) pointer->SetActive(true);
}

// Adds a new outline on each call and does not look for an earlier one. The chapter panel
// refreshes a mark once, from Start.
void LevelUIData::AddOutline(platform::GameObject& object) {
  auto& outline = object.AddComponent<platform::UIOutline>();
  outline.effectColor = platform::Color(1.f, 1.f, 1.f, 1.f);
  outline.effectDistance = platform::Vector2(2.f, 2.f);
}

}  // namespace game
