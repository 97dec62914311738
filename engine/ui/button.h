#pragma once
// Button: a pressable widget. A click is a primary press and release over the
// same button while it is interactable; onClick listeners run in the input
// step of the frame that saw the release. Its caption is usually a child
// TextLabel. Hover and pressed states are kept for the renderer.

#include <string>
#include <string_view>

#include "engine/color.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"

namespace engine {

/// Tag of a dialog's default answer: the button most players press (accept,
/// OK, collect, close). Dialogs drawn over a game tag it, so an unattended
/// player (the game's autopilot) can answer them as a person would.
inline constexpr std::string_view kDefaultAnswerTag = "DefaultAnswer";

class Button : public Cloneable<Button, Widget> {
 public:
  /// Listeners of a click.
  UiEvent<> onClick;
  /// A non-interactable button still blocks the pointer but never clicks.
  bool interactable = true;
  /// Background image; empty: a flat rounded rectangle in `color`.
  std::string sprite;
  Color color{0.2f, 0.55f, 0.95f, 1.0f};
  /// Tints over `color` per state.
  Color highlightedTint{1.08f, 1.08f, 1.08f, 1.0f};
  Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
  Color disabledTint{0.6f, 0.6f, 0.6f, 0.6f};
  float cornerRadius = 14.0f;

  /// The pointer is over the button.
  bool IsHovered() const { return hovered_; }
  /// A primary press began on the button and has not been released.
  bool IsPressed() const { return pressed_; }
  /// The colour to draw for the current state.
  Color CurrentColor() const;

  /// State changes driven by the event system.
  void SetHovered(bool hovered) { hovered_ = hovered; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

  void OnDisable() override {
    hovered_ = false;
    pressed_ = false;
  }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
 protected:
  void RebindClonedListeners(const CloneContext& context) override;
};

}  // namespace engine
