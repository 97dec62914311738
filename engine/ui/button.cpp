/*
 * Picks the draw tint by priority, disabled over pressed over hovered, and re-points click
 * listeners after a clone.
 */
#include "engine/ui/button.h"

namespace engine {

Color Button::CurrentColor() const {
  if (!interactable) return color * disabledTint;
  if (pressed_) return color * pressedTint;
  if (hovered_) return color * highlightedTint;
  return color;
}

void Button::RebindClonedListeners(const CloneContext& context) {
  onClick.Rebind(context);
  WarnDroppedListeners("onClick", onClick.DroppedOnCopy());
}

}  // namespace engine
