#pragma once
// AssetBundlesHelper: the asset bundles the native SDK has announced.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/live_ops/asset_bundle.h"

namespace orvex {

/// Keeps every announced bundle. Announcements are appended, never cleared,
/// so a name can occur more than once; name lookups return the earliest
/// entry. Main thread only.
class AssetBundlesHelper {
 public:
  /// Every announced bundle, in announcement order.
  std::vector<std::shared_ptr<const AssetBundle>> AssetBundles;

  /// Appends one bundle per element of `assetBundlesString` (a JSON array of
  /// asset-bundle records), in order. An absent text or the JSON literal null
  /// appends nothing; null elements are skipped.
  /// @throws JsonError when the text cannot be read; nothing is appended.
  void UpdateAssetBundles(const std::optional<std::string>& assetBundlesString);

  /// The first bundle with exactly this name, or null.
  std::shared_ptr<const AssetBundle> GetAssetBundle(const std::optional<std::string>& name) const;
  /// A new list of the bundles whose type equals `type`, in order (empty when none).
  std::vector<std::shared_ptr<const AssetBundle>> GetAssetBundlesOfType(
      const std::optional<std::string>& type) const;
  /// True when some bundle has exactly this name and is valid; an expired
  /// entry of that name does not stop the search.
  bool HasAssetBundle(const std::optional<std::string>& name) const;
};

}  // namespace orvex
