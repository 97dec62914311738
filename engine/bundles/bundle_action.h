#pragma once
// BundleAction: the name of what a button built from a bundle template does
// ("CollectDailyBonusReward"). A bundle cannot carry code, so its buttons name
// an action and the feature that shows the screen binds the names it knows
// to its own functions after copying the template; unknown names stay unbound.

#include <string>

#include "engine/component.h"

namespace engine {

class BundleAction : public Cloneable<BundleAction> {
 public:
  std::string action;
};

}  // namespace engine
