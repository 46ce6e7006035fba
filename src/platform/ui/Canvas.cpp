/*
 * Works out a canvas's scale, lays out its tree when something it depends on changed, and lists
 * graphics and root canvases back to front. LayOutIfChanged compares a snapshot from InputsNow
 * with the one kept after the last layout, and calls ApplyLayout only when they differ. Draw order
 * comes from a depth-first walk of the objects within a canvas, and from sortingOrder between root
 * canvases.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/camera/Screen.h"

namespace platform {

Vector2 ScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

// A canvas on screen needs someone to turn touches into clicks.
void Canvas::OnEnable() {
  if (Engine::HasCurrent()) Engine::Current().GetSystem<EventSystem>();
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1.f;
  const float scale = scaler->ScaleFor(ScreenSize());
  // A zero or broken scale would collapse every rectangle into one point.
  return scale > 0.f && std::isfinite(scale) ? scale : 1.f;
}

// At scale 2, a 1920 x 1080 screen is 960 x 540 canvas units.
Vector2 Canvas::screenSizeInCanvasUnits() const { return ScreenSize() / scaleFactor(); }

// A disabled canvas higher up still counts, so a canvas below it is not a root.
bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas& Canvas::rootCanvas() {
  Canvas* root = this;
  // Each canvas met on the way up replaces the last, so the outermost one wins rather than the
  // nearest.
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return *root;
}

Canvas::LayoutInputs Canvas::InputsNow() const {
  const Transform& t = transform();
  // These fill LayoutInputs by position, so their order must follow its fields.
  return {ScreenSize(),       scaleFactor(),   renderMode,     Transform::hierarchyRevision(), scene().componentsRevision(),
          t.localPosition(), t.localScale(), t.localRotation()};
}

void Canvas::LayOutIfChanged() {
  // Until the first layout, lastLayout_ holds only defaults, so laidOut_ forces that layout
  // whatever the inputs are.
  if (laidOut_ && InputsNow() == lastLayout_) return;
  rectTransform().ApplyLayout();
  // Taken after: laying out places the canvas itself.
  lastLayout_ = InputsNow();
  laidOut_ = true;
}

RectTransform& Canvas::rectTransform() const {
  if (RectTransform* r = GetComponent<RectTransform>()) return *r;
  return gameObject().AddComponent<RectTransform>();
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics;
  GraphicsInDrawOrder(graphics);
  return graphics;
}

void Canvas::GraphicsInDrawOrder(std::vector<Graphic*>& graphics) const {
  graphics.clear();
  if (!gameObject().activeInHierarchy()) return;
  // The walk's stack keeps its storage too: the pointer asks every frame it is held.
  static std::vector<const GameObject*> pending;
  pending.assign(1, &gameObject());
  while (!pending.empty()) {
    const GameObject* object = pending.back();
    pending.pop_back();
    // Skipping an object here also skips its children, as they are never pushed.
    if (object->destroying() || !object->activeSelf()) continue;
    for (const auto& c : object->components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && !c->destroyPending() && g->enabled()) graphics.push_back(g);
    const auto& children = object->transform().children();
    // Pushed last to first, because the stack hands back the newest entry: with children A and B,
    // A and everything under it come out before B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->gameObject());
  }
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder(const Scene& scene) {
  std::vector<Canvas*> canvases;
  RootCanvasesInDrawOrder(scene, canvases);
  return canvases;
}

void Canvas::RootCanvasesInDrawOrder(const Scene& scene, std::vector<Canvas*>& canvases) {
  canvases.clear();
  scene.ForEachObjectOfType<Canvas>(false, [&canvases](Canvas& c) {
    if (c.enabled() && c.isRootCanvas()) canvases.push_back(&c);
  });
  // A stable sort keeps the scene's order among equals: A, B, C with orders 1, 0, 1 become B, A,
  // C.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

namespace {
const ComponentType<Canvas> kCanvasType = ComponentType<Canvas>("Canvas")
                                              .Field("renderMode", &Canvas::renderMode)
                                              .Field("sortingOrder", &Canvas::sortingOrder);
}  // namespace

}  // namespace platform
