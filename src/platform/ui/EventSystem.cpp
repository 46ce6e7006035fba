#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

bool Usable(const GameObject* object) { return object && !object->destroying() && object->activeInHierarchy(); }

// Calls `call` on every enabled component of `target` that takes events of kind H. The
// object and its components are kept alive through the calls, whatever the handlers do.
template <class H, class F> bool Execute(GameObject* target, bool evenInactive, F&& call) {
  if (!target || target->destroying() || (!evenInactive && !target->activeInHierarchy())) return false;
  const auto keepObject = target->shared_from_this();
  const auto keepComponents = target->components();
  bool handled = false;
  for (H* handler : target->GetComponents<H>()) {
    const auto* component = dynamic_cast<const Component*>(handler);
    if (!component || target->destroying() || !component->enabled()) continue;
    if (!evenInactive && !component->isActiveAndEnabled()) continue;
    call(*handler);
    handled = true;
  }
  return handled;
}

// The nearest usable object at or above `start` with an enabled component taking H.
template <class H> GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
    GameObject& object = t->gameObject();
    if (!Usable(&object)) continue;
    for (H* handler : object.GetComponents<H>()) {
      const auto* component = dynamic_cast<const Component*>(handler);
      if (component && component->isActiveAndEnabled()) return &object;
    }
  }
  return nullptr;
}

// A press selects an interactable widget, or an object that only listens for selection.
bool CanSelect(const GameObject* object) {
  if (!Usable(object)) return false;
  const auto selectables = object->GetComponents<Selectable>();
  if (selectables.empty()) return true;
  return std::any_of(selectables.begin(), selectables.end(),
                     [](const Selectable* s) { return s->isActiveAndEnabled() && s->IsInteractable(); });
}

Scene* RunningScene() { return Engine::HasCurrent() ? &Engine::Current().scene() : nullptr; }

}  // namespace

EventSystem& EventSystem::Current() { return Engine::Current().GetSystem<EventSystem>(); }

std::vector<Graphic*> EventSystem::RaycastAll(const Vector2& screenPoint) const {
  std::vector<Graphic*> hits;
  VisitHits(screenPoint, [&hits](Graphic& g) {
    hits.push_back(&g);
    return true;
  });
  return hits;
}

Graphic* EventSystem::Raycast(const Vector2& screenPoint) const {
  Graphic* first = nullptr;
  VisitHits(screenPoint, [&first](Graphic& g) {
    first = &g;
    return false;
  });
  return first;
}

// Top-most first, while `visit` returns true. The lists are kept from call to call: the
// pointer is tested every frame it is held.
template <class F> void EventSystem::VisitHits(const Vector2& screenPoint, F&& visit) const {
  const Scene* scene = RunningScene();
  if (!scene) return;
  Canvas::RootCanvasesInDrawOrder(*scene, canvasScratch_);
  for (auto canvas = canvasScratch_.rbegin(); canvas != canvasScratch_.rend(); ++canvas) {
    if (!(*canvas)->isScreenSpace()) continue;
    (*canvas)->GraphicsInDrawOrder(graphicScratch_);
    for (auto g = graphicScratch_.rbegin(); g != graphicScratch_.rend(); ++g)
      if ((*g)->Raycast(screenPoint) && !visit(**g)) return;
  }
}

bool EventSystem::IsPointerOverGameObject() const {
  return Engine::HasCurrent() && Raycast(Input::mousePosition()) != nullptr;
}

GameObject* EventSystem::HitObject(const Vector2& position) const {
  Graphic* hit = Raycast(position);
  return hit ? &hit->gameObject() : nullptr;
}

void EventSystem::UpdateLayout() const {
  const Scene* scene = RunningScene();
  if (!scene) return;
  // Each root canvas lays out its own tree; the order among them does not matter.
  scene->ForEachObjectOfType<Canvas>(false, [](Canvas& canvas) {
    if (canvas.enabled() && canvas.isRootCanvas()) canvas.LayOutIfChanged();
  });
}

void EventSystem::RefreshTints() const {
  const Scene* scene = RunningScene();
  if (!scene) return;
  // Every selectable shown under an enabled root canvas; each tint is its own.
  scene->ForEachObjectOfType<Selectable>(false, [](Selectable& s) {
    const Canvas* root = nullptr;
    for (const Transform* t = &s.transform(); t; t = t->parent())
      if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
    if (root && root->enabled()) s.RefreshTint();
  });
}

void EventSystem::PreUpdate() {
  if (!Engine::HasCurrent()) return;
  UpdateLayout();
  const Vector2 position = Input::mousePosition();
  if (Input::GetMouseButtonDown(0))
    Press(position);
  else if (pointerDown_ && Input::GetMouseButton(0))
    Hold(position);
  if (pointerDown_ && Input::GetMouseButtonUp(0)) Release(position);
}

void EventSystem::LateUpdate() {
  UpdateLayout();
  RefreshTints();
}

void EventSystem::SceneUnloading(Scene&) {
  selected_.reset();
  hovered_.reset();
  downTarget_.reset();
  upTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
  pointerDown_ = false;
}

PointerEventData EventSystem::MakeData(const Vector2& position, GameObject* hit) const {
  PointerEventData data;
  data.position = position;
  data.pressPosition = pressPosition_;
  data.delta = position - lastPosition_;
  data.pointerCurrentRaycast = hit;
  data.pointerPress = downTarget_ ? downTarget_ : clickTarget_;
  data.selectedObject = selected_;
  return data;
}

void EventSystem::Press(const Vector2& position) {
  pointerDown_ = true;
  pressPosition_ = lastPosition_ = position;
  const Ref<GameObject> hit = HitObject(position);
  PointerEventData data = MakeData(position, hit.get());
  UpdateHover(hit.get(), data);

  // A press that lands off the selection takes the selection away first.
  const Ref<GameObject> selectable = FindHandler<ISelectHandler>(hit.get());
  if (selectable.get() != selected_.get()) SetSelectedGameObject(nullptr);

  downTarget_ = FindHandler<IPointerDownHandler>(hit.get());
  upTarget_ = FindHandler<IPointerUpHandler>(hit.get());
  clickTarget_ = FindHandler<IPointerClickHandler>(hit.get());
  dragTarget_ = FindHandler<IDragHandler>(hit.get());
  data.pointerPress = downTarget_ ? downTarget_ : clickTarget_;
  Execute<IPointerDownHandler>(downTarget_.get(), false, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });

  if (CanSelect(selectable.get())) SetSelectedGameObject(selectable.get());
}

void EventSystem::Hold(const Vector2& position) {
  if (position == lastPosition_) return;
  const Ref<GameObject> hit = HitObject(position);
  PointerEventData data = MakeData(position, hit.get());
  UpdateHover(hit.get(), data);
  Execute<IDragHandler>(dragTarget_.get(), false, [&](IDragHandler& h) { h.OnDrag(data); });
  lastPosition_ = position;
}

void EventSystem::Release(const Vector2& position) {
  pointerDown_ = false;
  const Ref<GameObject> hit = HitObject(position);
  PointerEventData data = MakeData(position, hit.get());
  Execute<IPointerUpHandler>(upTarget_.get(), false, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });

  // Found after PointerUp: a button that its own PointerUp switched off takes no click.
  GameObject* clickHere = FindHandler<IPointerClickHandler>(hit.get());
  if (clickHere && clickHere == clickTarget_.get()) {
    data.clickCount = 1;
    Execute<IPointerClickHandler>(clickHere, false, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  downTarget_.reset();
  upTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
  lastPosition_ = position;
  // The finger has left the screen: it is over nothing any more.
  UpdateHover(nullptr, data);
}

void EventSystem::UpdateHover(GameObject* hit, PointerEventData& data) {
  GameObject* entered = FindHandler<IPointerEnterHandler>(hit);
  if (entered == hovered_.get()) return;
  const Ref<GameObject> left = hovered_;
  hovered_ = entered;
  Execute<IPointerExitHandler>(left.get(), false, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  Execute<IPointerEnterHandler>(hovered_.get(), false, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  // A Select or Deselect handler that moves the selection again is ignored: the
  // selection being sent out stays consistent.
  if (selecting_ || object == selected_.get()) return;
  selecting_ = true;
  BaseEventData data;
  data.selectedObject = selected_;
  const Ref<GameObject> previous = selected_;
  selected_ = object;
  // The old selection hears that it lost the selection even if it was hidden since, so
  // every Select is paired with a Deselect.
  Execute<IDeselectHandler>(previous.get(), true, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  data.selectedObject = selected_;
  Execute<ISelectHandler>(selected_.get(), false, [&](ISelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

}  // namespace platform
