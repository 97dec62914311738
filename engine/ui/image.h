#pragma once
// Image: a UI picture from the image store, drawn stretched (or, with
// preserveAspect, fitted) in its rect and tinted by `color`.

#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {

class Image : public Cloneable<Image, Widget> {
 public:
  /// Name in the app's image store; empty: a plain rectangle in `color`.
  std::string sprite;
  Color color = Color::White();
  bool preserveAspect = false;
};

}  // namespace engine
