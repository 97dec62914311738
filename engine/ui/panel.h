#pragma once
// Panel: a background rectangle that groups widgets (and blocks the pointer
// from what is behind it).

#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {

class Panel : public Cloneable<Panel, Widget> {
 public:
  Color color{1, 1, 1, 0.9f};
  /// Image drawn stretched over the rect; empty: a flat rounded rectangle.
  std::string sprite;
  /// Corner radius of the flat rectangle, reference pixels.
  float cornerRadius = 16.0f;
};

}  // namespace engine
