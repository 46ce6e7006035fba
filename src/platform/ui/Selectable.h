#pragma once
// Base of the widgets a player presses (buttons, sliders). It is interactable unless
// switched off here or by a canvas group above it, and shows its state by tinting its
// target graphic: normal, pressed, selected, or disabled.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace platform {

class Graphic;

struct ColorBlock {
  Color normalColor{1.f, 1.f, 1.f, 1.f};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1.f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class Transition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  Ref<Graphic> targetGraphic;  // the graphic on the same object when left empty
  ColorBlock colors;
  Transition transition = Transition::ColorTint;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own switch and every canvas group above it allow interaction.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  // Writes the tint of the current state into the target graphic.
  void RefreshTint();
  Graphic* graphic() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  Selectable() = default;
  void OnEnable() override;
  void OnDisable() override;
  bool isPointerDown() const { return pointerDown_; }

 private:
  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool selected_ = false;
};

}  // namespace platform
