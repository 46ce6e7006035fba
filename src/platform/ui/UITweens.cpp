/*
 * Wraps single interface properties as tweens by handing Tweens a getter, a setter, an end value
 * and a duration. Rectangle tweens go through OnRect, which takes the game object as target and
 * checks a Ref at each access. The others pass the component as target and capture it by plain
 * reference, so their closures must not run after it is destroyed; they depend on the tween
 * stopping with its target.
 */
#include "platform/ui/UITweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

// The getter and setter hold a safe handle: a caller that keeps the tween past the
// rectangle's end cannot reach it.
template <class T, class Get, class Set>
TweenHandle OnRect(RectTransform& rect, Get get, Set set, const T& end, float seconds) {
  const Ref<RectTransform> ref(rect);
  // Once the rectangle is gone the getter answers with the end value and the setter does nothing.
  return Tweens::To<T>(
      rect.gameObject(), [ref, get, end] { return ref ? get(*ref) : end; },
      [ref, set](const T& value) {
        if (ref) set(*ref.get(), value);
      },
      end, seconds);
}

}  // namespace

TweenHandle DOAnchorMin(RectTransform& rect, const Vector2& end, float seconds) {
  return OnRect<Vector2>(
      rect, [](const RectTransform& r) { return r.anchorMin(); },
      [](RectTransform& r, const Vector2& v) { r.SetAnchorMin(v); }, end, seconds);
}

TweenHandle DOAnchorMax(RectTransform& rect, const Vector2& end, float seconds) {
  return OnRect<Vector2>(
      rect, [](const RectTransform& r) { return r.anchorMax(); },
      [](RectTransform& r, const Vector2& v) { r.SetAnchorMax(v); }, end, seconds);
}

TweenHandle DOAnchorPos(RectTransform& rect, const Vector2& end, float seconds) {
  return OnRect<Vector2>(
      rect, [](const RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, const Vector2& v) { r.SetAnchoredPosition(v); }, end, seconds);
}

// One axis only: the other stays free for a script or another tween.
TweenHandle DOAnchorPosX(RectTransform& rect, float end, float seconds) {
  // The setter reads y afresh at each step: if something moves y from 0 to 30 meanwhile, the next
  // step writes 30 back, not the y from the start.
  return OnRect<float>(
      rect, [](const RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.anchoredPosition().y}); }, end, seconds);
}

TweenHandle DOAnchorPosY(RectTransform& rect, float end, float seconds) {
  // The mirror of DOAnchorPosX; run together on one rectangle, the two add up to a diagonal slide.
  return OnRect<float>(
      rect, [](const RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float y) { r.SetAnchoredPosition({r.anchoredPosition().x, y}); }, end, seconds);
}

TweenHandle DOSizeDelta(RectTransform& rect, const Vector2& end, float seconds) {
  return OnRect<Vector2>(
      rect, [](const RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, const Vector2& v) { r.SetSizeDelta(v); }, end, seconds);
}

TweenHandle DOColor(Graphic& graphic, const Color& end, float seconds) {
  // Each step replaces the whole colour, alpha included.
  return Tweens::To<Color>(
      graphic, [&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, end, seconds);
}

TweenHandle DOFade(Graphic& graphic, float endAlpha, float seconds) {
  // Takes the same whole-colour getter and setter as DOColor, but the end is a single alpha.
  return Tweens::ToAlpha(
      graphic, [&graphic] { return graphic.color; }, [&graphic](const Color& c) { graphic.color = c; }, endAlpha,
      seconds);
}

TweenHandle DOFade(CanvasGroup& group, float endAlpha, float seconds) {
  return Tweens::To<float>(
      group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, endAlpha, seconds);
}

TweenHandle DOValue(Slider& slider, float end, float seconds) {
  // Going through SetValue means each step is clamped, updates the fill and handle, and raises
  // onValueChanged if the stored value changed. With whole numbers on, a step of 1.4 is stored as
  // 1.
  return Tweens::To<float>(
      slider, [&slider] { return slider.value(); }, [&slider](float v) { slider.SetValue(v); }, end, seconds);
}

}  // namespace platform
