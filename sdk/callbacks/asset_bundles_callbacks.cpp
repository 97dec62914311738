/*
 * Stores announced bundles before telling subscribers, so a handler that reads the list through
 * Orvex::Instance() already finds the new ones there.
 */
#include "sdk/callbacks/asset_bundles_callbacks.h"

#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/live_ops/asset_bundles_helper.h"

namespace orvex {

void AssetBundlesCallbacks::fireAssetBundlesAvailable(const std::string& data) {
  Orvex::Instance().AssetBundles().UpdateAssetBundles(data);
  OnAssetBundlesAvailable.Raise();
}

void AssetBundlesCallbacks::fireAssetBundlesNotAvailable() { OnAssetBundlesNotAvailable.Raise(); }

}  // namespace orvex
