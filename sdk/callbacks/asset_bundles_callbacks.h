#pragma once
// Asset-bundle notifications.

#include <string>

#include "sdk/core/event.h"

namespace orvex {

/// Reports asset bundles announced by the native SDK. The announced list is
/// kept by `Orvex::Instance().AssetBundles()`.
class AssetBundlesCallbacks {
 public:
  using AssetBundlesAvailable = Event<>;
  using AssetBundlesNotAvailable = Event<>;

  /// New bundles were appended to the list.
  AssetBundlesAvailable OnAssetBundlesAvailable;
  /// Nothing is announced; the list is unchanged.
  AssetBundlesNotAvailable OnAssetBundlesNotAvailable;

  /// `data` is the asset-bundle list JSON: appends its bundles, then raises.
  /// @throws JsonError when `data` cannot be read (nothing is appended or raised).
  void fireAssetBundlesAvailable(const std::string& data);
  /// Raises; the list is unchanged.
  void fireAssetBundlesNotAvailable();
};

}  // namespace orvex
