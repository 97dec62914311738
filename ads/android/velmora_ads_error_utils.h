#pragma once
// VelmoraAdsErrorUtils: reads a Java error object into a VelmoraAdsError.

#include "ads/public/velmora_ads_error.h"
#include "bridge/jobject.h"

namespace velmora::ads {

class VelmoraAdsErrorUtils {
 public:
  virtual ~VelmoraAdsErrorUtils() = default;
  /// The process-wide reader, created on first use.
  static VelmoraAdsErrorUtils& Instance();

  /// "getErrorCodes"()."getName"(), "getMessage"(), "getErrorContext"(), read
  /// without checks: a missing error-code value fails as a bridge call.
  /// @throws bridge::JavaException for a failing Java call.
  virtual VelmoraAdsError CreateFromJavaObject(const bridge::JObject& error);
};

}  // namespace velmora::ads
