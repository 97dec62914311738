#pragma once
// ObsticleController: one per obstacle copy; the copy destroys itself 14 s
// after it starts (the kill zone or ClearOutOldObsticles may be first).

#include "engine/component.h"

namespace skyhop {

class ObsticleController : public engine::Cloneable<ObsticleController> {
 public:
  /// Lifetime of an obstacle copy, seconds of game time.
  static constexpr double kLifetime = 14.0;
  void Start() override;
};

}  // namespace skyhop
