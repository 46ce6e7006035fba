/*
 * Flattens the user interface of a scene into draw records. For each root canvas the layout is
 * applied, then every graphic it lists becomes an item with its corners, colour, sprite and effect
 * copies. The records hold plain pointers to canvases, graphics and sprites, so they are usable
 * only while those objects exist.
 */
#include "platform/ui/UIDrawList.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEffects.h"

namespace platform {
namespace {

Rect2D BoundingRect(const std::array<Vector3, 4>& corners) {
  // Starts from a real corner, not from zero, or a rectangle away from the origin would be
  // stretched to reach it.
  float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
  for (const Vector3& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  return {left, bottom, right - left, top - bottom};
}

void AddEffects(const Graphic& graphic, UIDrawItem& item) {
  for (const Shadow* effect : graphic.gameObject().GetComponents<Shadow>()) {
    if (!effect->enabled()) continue;
    Color color = effect->effectColor;
    // A shadow of alpha 0.5 on a graphic of opacity 0.4 is drawn at 0.2.
    if (effect->useGraphicAlpha) color.a *= item.opacity;
    // From canvas units to pixels: a distance of (1, -1) at scale 2 becomes (2, -2).
    const Vector2 d = effect->effectDistance * item.pixelsPerUnit;
    if (dynamic_cast<const UIOutline*>(effect)) {
      for (const Vector2 offset : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        item.effects.push_back({offset, color});
    } else {
      item.effects.push_back({d, color});
    }
  }
}

}  // namespace

UIDrawItem MakeDrawItem(const Graphic& graphic) {
  UIDrawItem item;
  item.graphic = &graphic;
  item.image = dynamic_cast<const Image*>(&graphic);
  item.text = dynamic_cast<const Text*>(&graphic);
  item.corners = graphic.rectTransform().GetWorldCorners();
  item.screenRect = BoundingRect(item.corners);
  item.color = graphic.drawColor();
  item.opacity = item.color.a;
  if (item.image) item.sprite = item.image->sprite.get();
  const Vector3 scale = graphic.transform().lossyScale();
  item.pixelsPerUnit = Vector2(scale.x, scale.y);
  // Comes last because it reads the opacity and pixelsPerUnit set above.
  AddEffects(graphic, item);
  return item;
}

std::vector<UICanvasDraw> CollectUIDrawList(const Scene& scene) {
  std::vector<UICanvasDraw> list;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene)) {
    // MakeDrawItem reads world corners, so the layout must be settled before the graphics are
    // visited.
    canvas->rectTransform().ApplyLayout();
    UICanvasDraw draw;
    draw.canvas = canvas;
    draw.sortingOrder = canvas->sortingOrder;
    draw.screenSpace = canvas->isScreenSpace();
    for (const Graphic* graphic : canvas->GraphicsInDrawOrder()) draw.items.push_back(MakeDrawItem(*graphic));
    list.push_back(std::move(draw));
  }
  return list;
}

}  // namespace platform
