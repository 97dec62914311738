#pragma once
// Toggle: an on/off switch. A click (press and release over it while
// interactable) flips isOn and raises onValueChanged with the new value.

#include "engine/color.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"

namespace engine {

class Toggle : public Cloneable<Toggle, Widget> {
 public:
  /// Listeners of a change of IsOn (new value).
  UiEvent<bool> onValueChanged;
  bool interactable = true;
  Color color{0.2f, 0.55f, 0.95f, 1.0f};

  bool IsOn() const { return isOn_; }
  /// Sets the value; raises onValueChanged when it changes.
  void SetIsOn(bool on);
  /// Sets the value without raising onValueChanged.
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  bool IsHovered() const { return hovered_; }
  bool IsPressed() const { return pressed_; }
  void SetHovered(bool hovered) { hovered_ = hovered; }
  void SetPressed(bool pressed) { pressed_ = pressed; }
  void OnDisable() override {
    hovered_ = false;
    pressed_ = false;
  }

 private:
  bool isOn_ = false;
  bool hovered_ = false;
  bool pressed_ = false;
 protected:
  void RebindClonedListeners(const CloneContext& context) override;
};

}  // namespace engine
