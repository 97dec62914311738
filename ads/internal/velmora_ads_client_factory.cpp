/*
 * Builds the concrete Android clients behind the interfaces, so that the public ad objects need
 * only those interfaces and this factory. Each ad object gets a client of its own to share
 * ownership of, while start-up goes through one process-wide client.
 */
#include "ads/internal/velmora_ads_client_factory.h"

#include "ads/android/banner_ad_client.h"
#include "ads/android/interstitial_ad_client.h"
#include "ads/android/rewarded_ad_client.h"
#include "ads/android/velmora_ads_client.h"
#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"

namespace velmora::ads {

IVelmoraAdsClient* VelmoraAdsClientFactory::CreateVelmoraAdsClient() {
  if (!IsAndroid()) return nullptr;
  // Callers borrow this pointer and must not delete it.
  return &VelmoraAdsClient::Instance();
}

std::shared_ptr<IBannerAdClient> VelmoraAdsClientFactory::CreateBannerAdClient() {
  if (!IsAndroid()) return nullptr;
  // Two banners get two clients, but both are given the same object factory and error reader.
  return std::make_shared<BannerAdClient>(VelmoraAndroidJavaObjectFactory::Instance(), VelmoraAdsErrorUtils::Instance());
}

std::shared_ptr<IInterstitialAdClient> VelmoraAdsClientFactory::CreateInterstitialAdClient() {
  if (!IsAndroid()) return nullptr;
  return std::make_shared<InterstitialAdClient>(VelmoraAndroidJavaObjectFactory::Instance(),
                                                VelmoraAdsErrorUtils::Instance());
}

std::shared_ptr<IRewardedAdClient> VelmoraAdsClientFactory::CreateRewardedAdClient() {
  if (!IsAndroid()) return nullptr;
  return std::make_shared<RewardedAdClient>(VelmoraAndroidJavaObjectFactory::Instance(),
                                            VelmoraAdsErrorUtils::Instance());
}

}  // namespace velmora::ads
