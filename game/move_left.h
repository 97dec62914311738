#pragma once
// MoveLeft: moves an obstacle copy to the left every frame, along its own
// axes, by obsticleMoveSpeed x frame time x the stored "Speed" (default 1).

#include "engine/component.h"

namespace skyhop {

class MoveLeft : public engine::Cloneable<MoveLeft> {
 public:
  /// World units per second before the "Speed" multiplier.
  float obsticleMoveSpeed = 3.2f;
  void Update() override;
};

}  // namespace skyhop
