#pragma once
// HtmlColor: colour texts as web pages write them, for the "color" property
// of shop tabs, entries and bundles: "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA"
// (hex digits in either case) and the named colours of CSS ("red",
// "rebeccapurple", "transparent", in any case). Surrounding spaces are
// ignored. Anything else is not a colour.

#include <optional>
#include <string_view>

#include "engine/color.h"

namespace skyhop {

class HtmlColor {
 public:
  /// The colour `text` names, or nothing when it is not a colour text.
  static std::optional<engine::Color> Parse(std::string_view text);
};

}  // namespace skyhop
