#pragma once
// DeepLinkParams: the parameters of a link that opened the game, as the game
// reads reward tokens from them. Links come from outside: the values are only
// text handed to the native SDK (a token is claimed there, never granted
// here).

#include <string>
#include <string_view>

#include "sdk/core/records.h"

namespace orvex {

class DeepLinkParams {
 public:
  /// Every match of "[\?&](([^&=]+)=([^&=#]*))" in `address` gives one entry,
  /// name (group 2) to value (group 3), both percent-decoded with libcurl's
  /// decoder. A name given twice keeps its last value, at the place of its
  /// first. The fragment ("#..." to the end) holds no parameters; a link
  /// longer than kMaxLinkBytes gives none (with a warning).
  static OrderedMap<std::string> GetParams(std::string_view address);

  static constexpr std::size_t kMaxLinkBytes = 64 * 1024;
};

}  // namespace orvex
