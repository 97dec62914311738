#pragma once
// AppLinkResult: what the social-network SDK answers when the game asks for
// the link that opened it (this launch's app link, or a deferred one).

#include <optional>
#include <string>

namespace skyhop {

struct AppLinkResult {
  std::optional<std::string> Url;
  std::optional<std::string> TargetUrl;
  /// The result's text form, as the social-network SDK gives it.
  std::string RawResult;
};

}  // namespace skyhop
