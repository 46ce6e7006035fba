/*
 * Creates a sweep image as a child of its element and moves it across in an endless loop. Awake
 * loads the template and finds the canvas; Start needs both to create the sweep, place it and
 * start the tween.
 */
#include "ui/Shine.h"

#include <iostream>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/RectTransform.h"

namespace game {
namespace {

const auto kShineType = platform::ComponentType<Shine>("Shine");

float WidthOf(const platform::GameObject& object) {
  const auto* rect = object.GetComponent<platform::RectTransform>();
  // An object without a rectangle counts as zero wide, which shortens the path instead of stopping
  // the effect.
  return rect ? rect->sizeDelta().x : 0.f;
}

}  // namespace

void Shine::Awake() {
  _shinePrefab = platform::Resources::Load<platform::Prefab>(kShinePath);
  _canvas = GetComponentInParent<platform::Canvas>(true);
}

void Shine::Start() {
  if (!_shinePrefab) {
    std::cerr << "Shine on '" << gameObject().name() << "': no sweep template \"" << kShinePath << "\"\n";
    return;
  }
  platform::GameObject* created = platform::Instantiate(*_shinePrefab, &transform());
  if (!created) return;
  _shine = created->GetComponent<platform::Image>();
  if (!_shine) std::cerr << "Shine on '" << gameObject().name() << "': \"" << kShinePath << "\" has no Image\n";

  const float width = WidthOf(gameObject());
  const float sweepWidth = WidthOf(*created);
  const float canvasScale = _canvas ? _canvas->transform().localScale().x : 1.f;
  // Just outside the element's left edge, upright.
  platform::Transform& sweep = created->transform();
  sweep.SetRotation(platform::Identity());
  // Half of each width separates the two centres. With centred pivots, scale 1, an element 200
  // wide and a sweep 40 wide, the sweep starts 120 to the left, and endX below lies 240 further
  // on, 120 to the right.
  sweep.SetPosition(transform().position() - platform::Right() * (width * canvasScale / 2.f + sweepWidth * canvasScale / 2.f));

  const float endX = sweep.localPosition().x + (width + sweepWidth) * canvasScale;
  // The pause is part of the loop, so one round takes 1.5 + 0.65 = 2.15 s, and Restart returns the
  // sweep to the left for the next.
  platform::Tweens::Sequence()
      ->AppendInterval(kPauseSeconds)
      ->Append(platform::DOLocalMoveX(sweep, endX, kSweepSeconds)->SetEase(platform::Ease::Linear))
      ->SetEase(platform::Ease::Linear)
      ->SetLoops(platform::Tween::kInfiniteLoops, platform::LoopType::Restart);
}

}  // namespace game
