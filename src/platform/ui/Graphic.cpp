/*
 * Combines a graphic's own colour with its widget's tint and its groups' alpha, and answers hit
 * tests from its rectangle, which is added on demand when the object has none.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  if (RectTransform* r = GetComponent<RectTransform>()) return *r;
  return gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return rectTransform().rootCanvas(); }

Color Graphic::drawColor() const {
  const float groupAlpha = CanvasGroup::GroupAlpha(gameObject());
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

// The plain flag is tested first, then the groups above, and the inverse transform of the
// rectangle test comes last.
bool Graphic::Raycast(const Vector2& screenPoint) const {
  return raycastTarget && CanvasGroup::GroupsBlockRaycasts(gameObject()) &&
         rectTransform().ContainsScreenPoint(screenPoint);
}

}  // namespace platform
