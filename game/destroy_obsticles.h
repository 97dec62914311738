#pragma once
// DestroyObsticles: the kill zone beyond the left edge of the screen. Any
// collider tagged "Obsticle" that enters its trigger is destroyed with its
// object.

#include "engine/component.h"

namespace skyhop {

class DestroyObsticles : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace skyhop
