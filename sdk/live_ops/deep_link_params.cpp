/*
 * Extracts a link's query parameters into an ordered map, decoding names and values only after the
 * split, so an encoded "&" or "=" cannot break a pair apart.
 */
#include "sdk/live_ops/deep_link_params.h"

#include "engine/log.h"
#include "engine/web/url_text.h"
#include "sdk/core/named_group_regex.h"

namespace orvex {

OrderedMap<std::string> DeepLinkParams::GetParams(std::string_view address) {
  // The game's pattern, with its groups 2 and 3 named.
  static const NamedGroupRegex kParameter("[\\?&]((?<name>[^&=]+)=(?<value>[^&=#]*))");
  OrderedMap<std::string> params;
  // Checked before the pattern runs, which bounds the matching work.
  if (address.size() > kMaxLinkBytes) {
    engine::Log::Warning("DeepLinkParams: a link of " + std::to_string(address.size()) + " bytes is longer than " +
                         std::to_string(kMaxLinkBytes) + "; its parameters are ignored");
    return params;
  }
  // The fragment is the page's own, never parameters ("#?token=x").
  address = address.substr(0, address.find('#'));
  // A value may be empty but a name may not: "?a=&=b" gives only "a" with empty text.
  for (const NamedGroupRegex::Match& match : kParameter.Matches(address)) {
    const std::string name = engine::UrlText::Unescape(match.Group("name").value_or(""));
    params[name] = engine::UrlText::Unescape(match.Group("value").value_or(""));
  }
  return params;
}

}  // namespace orvex
