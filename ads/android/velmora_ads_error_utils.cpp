/*
 * Converts a Java error object into a VelmoraAdsError through a few bridge calls.
 */
#include "ads/android/velmora_ads_error_utils.h"

#include <optional>
#include <string>

namespace velmora::ads {

VelmoraAdsErrorUtils& VelmoraAdsErrorUtils::Instance() {
  // Never deleted, so ad clients can keep its address for the life of the process.
  static VelmoraAdsErrorUtils* const instance = new VelmoraAdsErrorUtils();
  return *instance;
}

VelmoraAdsError VelmoraAdsErrorUtils::CreateFromJavaObject(const bridge::JObject& error) {
  // The name sits one object deeper than the texts, so the error code is fetched first. Name,
  // message and context may each be absent.
  bridge::JObject code = error.Call<bridge::JObject>("getErrorCodes");
  std::optional<std::string> name = code.Call<std::optional<std::string>>("getName");
  std::optional<std::string> message = error.Call<std::optional<std::string>>("getMessage");
  std::optional<std::string> context = error.Call<std::optional<std::string>>("getErrorContext");
  return VelmoraAdsError(std::move(name), std::move(message), std::move(context));
}

}  // namespace velmora::ads
