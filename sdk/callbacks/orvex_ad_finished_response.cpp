/*
 * Converts the stored native texts to enumerations on each call, caching nothing.
 */
#include "sdk/callbacks/orvex_ad_finished_response.h"

namespace orvex {

EnumAdType OrvexAdFinishedResponse::GetType() const { return AdTypeFromText(type); }

EnumAdReason OrvexAdFinishedResponse::GetReason() const { return AdReasonFromText(reason); }

}  // namespace orvex
