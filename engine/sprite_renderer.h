#pragma once
// SpriteRenderer: draws an image of the store at its object's world
// transform, centred on the object's position, sized by the image's pixels
// per unit, tinted, in sorting order (lower first; ties in scene order). The
// renderer draws it; headless tests read its state.

#include <string>

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer> {
 public:
  /// Image name in the app's image store (nothing drawn when absent).
  std::string sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;
  /// Hidden sprites keep their state but are not drawn.
  bool visible = true;
};

}  // namespace engine
