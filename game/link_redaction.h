#pragma once
// LinkRedaction: links that opened the game, and the social-network SDK's
// raw result that carries them, in the form the log may show. A link may
// carry a reward token, and tokens are never logged: every parameter value
// and the fragment are left out of a link; every string of a raw result is
// a link to redact, and members named like "token" lose their value whole.

#include <string>
#include <string_view>

namespace skyhop {

class LinkRedaction {
 public:
  /// `link` with every parameter's value left out (a value runs from its
  /// "=" to the next "&", so "?" inside it is value too) and the fragment
  /// left out ("a://x?token=&reward=#").
  static std::string Link(std::string_view link);
  /// A raw result that is JSON (nested no deeper than the JSON limit) is
  /// parsed and written back with its strings redacted as links and the
  /// values of members whose name holds "token" (any case) emptied; any
  /// other text is redacted as a link.
  static std::string RawResult(std::string_view raw);
};

}  // namespace skyhop
