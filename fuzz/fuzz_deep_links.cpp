// Links that opened the game, from outside: the parameter reader (the game's
// pattern over any bytes, UTF-8 or not, with fragments, long runs of
// separators) and the percent-decoder. Neither may crash or read out of
// bounds; every parameter found decodes from text that is in the link.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/web/url_text.h"
#include "sdk/live_ops/deep_link_params.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view link(reinterpret_cast<const char*>(data), size);
  const orvex::OrderedMap<std::string> params = orvex::DeepLinkParams::GetParams(link);
  // Decoding never makes text longer, and a link holds at most one
  // parameter per separator.
  std::size_t separators = 0;
  for (char c : link.substr(0, link.find('#'))) separators += c == '?' || c == '&';
  if (params.size() > separators) std::abort();
  for (const auto& [name, value] : params) {
    if (name.size() + value.size() > link.size()) std::abort();
  }
  const std::string decoded = engine::UrlText::Unescape(link);
  if (decoded.size() > link.size()) std::abort();
  return 0;
}
