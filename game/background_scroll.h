#pragma once
// BackgroundScroll: one strip of the endlessly scrolling background. Its
// offset comes from the total running time of the game (not accumulated per
// frame): offset = (game clock x scrollSpeed) mod backgroundWidth, so strips
// never drift apart and a change of "Speed" jumps to the new product.

#include "engine/component.h"
#include "engine/vector2.h"

namespace skyhop {

class BackgroundScroll : public engine::Component {
 public:
  /// Overwritten every frame with the stored "Speed" (default 1).
  float scrollSpeed = 1.0f;
  /// World units after which the background repeats.
  float backgroundWidth = 17.78f;

  void Start() override;
  void Update() override;

 private:
  engine::Vector2 startPosition{};
};

}  // namespace skyhop
