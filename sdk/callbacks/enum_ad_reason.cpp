/*
 * Turns the native text for an advert's ending into EnumAdReason; after normalising, " CLOSE "
 * gives Close and "closed" gives Unknown.
 */
#include "sdk/callbacks/enum_ad_reason.h"

#include "sdk/callbacks/payload_text.h"

namespace orvex {

EnumAdReason AdReasonFromText(const std::optional<std::string>& text) {
  if (!text) return EnumAdReason::Unknown;
  const std::string word = payload::Normalize(*text);
  if (word == "close") return EnumAdReason::Close;
  if (word == "dismiss") return EnumAdReason::Dismiss;
  return EnumAdReason::Unknown;
}

}  // namespace orvex
