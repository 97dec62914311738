/*
 * Stores the new value before notifying, so listeners read it; setting the same value again raises
 * nothing.
 */
#include "engine/ui/toggle.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (isOn_ == on) return;
  isOn_ = on;
  onValueChanged.Invoke(on);
}

void Toggle::RebindClonedListeners(const CloneContext& context) {
  onValueChanged.Rebind(context);
  WarnDroppedListeners("onValueChanged", onValueChanged.DroppedOnCopy());
}

}  // namespace engine
