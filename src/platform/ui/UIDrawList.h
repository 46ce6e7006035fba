#pragma once
// What the renderer draws of the user interface, gathered in one walk: the root canvases
// back to front and, inside each, its graphics back to front, each with the place, colour,
// picture or text it shows and the shadow copies drawn under it.
//
//   for (const UICanvasDraw& canvas : CollectUIDrawList(scene))
//     for (const UIDrawItem& item : canvas.items) { effects first, then the item }
//
// Corners are world points: screen pixels (z ignored) on a screen canvas, world units on
// a world-space one. Rotated widgets (the target indicator's arrow) keep true corners;
// `screenRect` is their bounding box.
#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Rect2D.h"

namespace platform {

class Canvas;
class Graphic;
class Image;
class Scene;
class Text;
class Texture;

// One copy of the graphic drawn under it (a shadow has one, an outline four).
struct UIEffectDraw {
  Vector2 offset{0.f};  // in screen pixels
  Color color;          // opacity already multiplied in when the effect follows the graphic
};

struct UIDrawItem {
  const Graphic* graphic = nullptr;
  const Image* image = nullptr;  // set for pictures
  const Text* text = nullptr;    // set for text labels
  std::array<Vector3, 4> corners{};  // bottom-left, top-left, top-right, bottom-right
  Rect2D screenRect;
  Color color;                   // colour × button tint × canvas-group alpha
  float opacity = 1.f;           // color.a, for readers that want it apart
  const Texture* sprite = nullptr;  // null draws a plain rectangle in the colour
  Vector2 pixelsPerUnit{1.f};    // canvas units to pixels here: font sizes, effect distances
  std::vector<UIEffectDraw> effects;
};

struct UICanvasDraw {
  const Canvas* canvas = nullptr;
  int sortingOrder = 0;
  bool screenSpace = true;
  std::vector<UIDrawItem> items;
};

// Lays out the running canvases and gathers them. Fully transparent graphics are kept
// (a fade-in starts from them); the renderer may skip them.
std::vector<UICanvasDraw> CollectUIDrawList(const Scene& scene);
// One graphic as it would be drawn now.
UIDrawItem MakeDrawItem(const Graphic& graphic);

}  // namespace platform
