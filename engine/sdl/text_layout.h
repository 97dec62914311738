#pragma once
// TextLayout: fits a label's text into its rectangle. The text is wrapped
// at spaces (and inside words that are too long for a line), and the font
// size shrinks from the label's size until every line fits both ways. What
// still does not fit at the smallest size is cut with an ellipsis, so text
// never leaves its rectangle.
//
// The layout is pure: font metrics come from a TextMeasurer, so tests can
// lay out with a fixed-width measurer and the window with the real font.

#include <string>
#include <string_view>
#include <vector>

#include "engine/rect.h"
#include "engine/ui/text_label.h"

namespace engine {

/// Metrics of the font text is set in. Sizes and widths are reference pixels.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  /// Advance width of `text` (UTF-8) on one line at `fontSize`.
  virtual float Width(std::string_view text, float fontSize, bool bold) const = 0;
  /// Distance between two baselines at `fontSize`.
  virtual float LineHeight(float fontSize, bool bold) const = 0;
};

/// One laid-out line: its text and its box in the label's coordinates
/// (reference pixels, the same space as the rect given to Layout).
struct TextLine {
  std::string text;
  Rect box;
};

/// A finished layout.
struct TextLayoutResult {
  /// The font size chosen (<= the label's size).
  float fontSize = 0.0f;
  float lineHeight = 0.0f;
  std::vector<TextLine> lines;
  /// True when text had to be cut with an ellipsis.
  bool truncated = false;
};

/// What to lay out.
struct TextLayoutRequest {
  std::string_view text;
  Rect rect;
  float fontSize = 28.0f;
  bool wrap = true;
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  /// Smallest size shrinking goes to before cutting (smaller still when one
  /// line of it is taller than the rect).
  float minFontSize = 10.0f;
};

class TextLayout {
 public:
  /// Lays out `request`; every line box lies inside `request.rect`.
  static TextLayoutResult Layout(const TextLayoutRequest& request, const TextMeasurer& measurer);

  /// Splits UTF-8 text into code points (each a string of 1 to 4 bytes); a
  /// broken sequence yields its bytes one by one.
  static std::vector<std::string_view> CodePoints(std::string_view text);
};

}  // namespace engine
