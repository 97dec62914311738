#pragma once
// TextLabel: a line or block of text in its rect. The renderer wraps and
// shrinks the text so it stays inside the rect.

#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {

/// Where text sits in its rect.
enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class TextLabel : public Cloneable<TextLabel, Widget> {
 public:
  TextLabel() { raycastTarget = false; }

  std::string text;
  /// Font size in reference pixels (the largest size; the renderer may shrink).
  float fontSize = 28.0f;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
  /// Wrap at the rect's width (else one line, shrunk to fit).
  bool wrap = true;
};

}  // namespace engine
