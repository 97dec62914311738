#include "sdk/callbacks/enum_ad_type.h"

#include "sdk/callbacks/payload_text.h"

namespace orvex {

EnumAdType AdTypeFromText(const std::optional<std::string>& text) {
  // The native SDK reports only its more-apps screen by name; rewarded
  // videos, interstitials and banners come from the separate ads client.
  if (text && payload::Normalize(*text) == "moreapps") return EnumAdType::MoreApps;
  return EnumAdType::Unknown;
}

}  // namespace orvex
