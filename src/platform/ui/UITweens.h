#pragma once
// Tweens of user-interface values: a layout rectangle's anchors, anchored position and
// size, a graphic's colour and opacity, a canvas group's opacity, a slider's value. Each
// starts from the value it finds when it starts (after its delay) and has the default ease.
//
// Rectangle tweens have the rectangle's game object as their target, like the transform
// tweens, so `Tweens::Kill(rect.transform())` stops a popup's slide; the others have
// their component as target. Destroying the target stops the tween.
//
//   DOAnchorMin(content, {0, 1}, 0.15f);  DOAnchorMax(content, {1, 2}, 0.15f);
//   DOFade(background, 0.78f, 0.5f);
#include "platform/core/Math.h"
#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;
class Slider;

TweenHandle DOAnchorMin(RectTransform& rect, const Vector2& end, float seconds);
TweenHandle DOAnchorMax(RectTransform& rect, const Vector2& end, float seconds);
TweenHandle DOAnchorPos(RectTransform& rect, const Vector2& end, float seconds);
TweenHandle DOAnchorPosX(RectTransform& rect, float end, float seconds);
TweenHandle DOAnchorPosY(RectTransform& rect, float end, float seconds);
TweenHandle DOSizeDelta(RectTransform& rect, const Vector2& end, float seconds);

TweenHandle DOColor(Graphic& graphic, const Color& end, float seconds);
// Only the alpha moves; a colour tween may run alongside.
TweenHandle DOFade(Graphic& graphic, float endAlpha, float seconds);
TweenHandle DOFade(CanvasGroup& group, float endAlpha, float seconds);
TweenHandle DOValue(Slider& slider, float end, float seconds);

}  // namespace platform
