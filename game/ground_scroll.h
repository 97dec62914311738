#pragma once
// GroundScroll: one tile of the ground strip. It moves left with the
// obstacles (the same speed, times the stored "Speed") and wraps by its
// width, so two tiles side by side make an endless ground that stays put
// under the pillars.

#include "engine/component.h"
#include "engine/vector2.h"

namespace skyhop {

class GroundScroll : public engine::Component {
 public:
  /// World units per second before the "Speed" multiplier (the obstacles' speed).
  float scrollSpeed = 3.2f;
  /// World units after which the ground repeats.
  float tileWidth = 17.78f;

  void Start() override;
  void Update() override;

 private:
  engine::Vector2 startPosition_{};
  double offset_ = 0;
};

}  // namespace skyhop
