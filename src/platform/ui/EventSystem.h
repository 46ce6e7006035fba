#pragma once
// Turns the pointer into user-interface events, once per frame after input is sampled.
//
// The pointer hits the top-most graphic under it that is a raycast target: canvases with
// a higher sorting order first, then later-drawn graphics first (later siblings, children
// over parents); graphics under a canvas group that lets the pointer through are skipped.
// An event goes to the nearest object at or above the hit graphic that takes it.
//
//   press    Deselect of the selection when the press lands elsewhere, PointerDown,
//            then Select of the pressed selectable (an interactable button or slider, or
//            an object with an event trigger)
//   hold     PointerEnter/PointerExit as the finger moves across widgets, Drag
//   release  PointerUp to what took the press, PointerClick when it lifts over the
//            same object it went down on, PointerExit
//
// Handlers may deactivate or destroy the interface they are on; the system keeps only
// safe handles across events and checks them before every call.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventData.h"

namespace platform {

class Canvas;
class GameObject;
class Graphic;

class EventSystem : public EngineSystem {
 public:
  // The running engine's event system (made on first use).
  static EventSystem& Current();

  // Whether the pointer is over a raycast target of the interface now.
  bool IsPointerOverGameObject() const;
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // Moves the selection, sending Deselect to the old object and Select to the new one.
  void SetSelectedGameObject(GameObject* object);
  // The raycast targets under `screenPoint`, top-most first; `Raycast` gives the first.
  std::vector<Graphic*> RaycastAll(const Vector2& screenPoint) const;
  Graphic* Raycast(const Vector2& screenPoint) const;
  // Lays out every root canvas of the running scene.
  void UpdateLayout() const;

  void PreUpdate() override;
  void LateUpdate() override;
  void SceneUnloading(Scene& scene) override;

 private:
  void Press(const Vector2& position);
  void Hold(const Vector2& position);
  void Release(const Vector2& position);
  void UpdateHover(GameObject* hit, PointerEventData& data);
  PointerEventData MakeData(const Vector2& position, GameObject* hit) const;
  GameObject* HitObject(const Vector2& position) const;
  void RefreshTints() const;
  template <class F> void VisitHits(const Vector2& screenPoint, F&& visit) const;

  Ref<GameObject> selected_;
  Ref<GameObject> hovered_;
  Ref<GameObject> downTarget_;   // took PointerDown
  Ref<GameObject> upTarget_;     // takes PointerUp
  Ref<GameObject> clickTarget_;  // would take PointerClick
  Ref<GameObject> dragTarget_;
  Vector2 pressPosition_{0.f};
  Vector2 lastPosition_{0.f};
  bool pointerDown_ = false;
  bool selecting_ = false;
  mutable std::vector<Canvas*> canvasScratch_;
  mutable std::vector<Graphic*> graphicScratch_;
};

}  // namespace platform
