/*
 * Appends announced bundles to one growing list and answers questions about it by scanning in
 * announcement order. Expiry matters only to HasAssetBundle; the other two lookups also return
 * expired bundles.
 */
#include "sdk/live_ops/asset_bundles_helper.h"

#include "sdk/core/json_helper.h"

namespace orvex {

void AssetBundlesHelper::UpdateAssetBundles(const std::optional<std::string>& assetBundlesString) {
  if (!assetBundlesString) return;
  // Read every entry before appending any, so an unreadable announcement
  // adds nothing.
  auto records =
      JsonHelper::getObjectFromJson<std::optional<std::vector<std::optional<OrvexAssetBundle>>>>(*assetBundlesString);
  if (!records) return;
  // Null elements are counted too, so this is an upper bound on the final size.
  AssetBundles.reserve(AssetBundles.size() + records->size());
  for (const auto& record : *records)
    if (record) AssetBundles.push_back(std::make_shared<const AssetBundle>(*record));  // null elements are skipped
}

std::shared_ptr<const AssetBundle> AssetBundlesHelper::GetAssetBundle(const std::optional<std::string>& name) const {
  // Two absent optionals compare equal, so an absent name finds the first bundle without a name.
  for (const auto& bundle : AssetBundles)
    if (bundle && bundle->Name() == name) return bundle;
  return nullptr;
}

std::vector<std::shared_ptr<const AssetBundle>> AssetBundlesHelper::GetAssetBundlesOfType(
    const std::optional<std::string>& type) const {
  // The new list shares its bundles with AssetBundles; nothing is copied but the pointers.
  std::vector<std::shared_ptr<const AssetBundle>> found;
  for (const auto& bundle : AssetBundles)
    if (bundle && bundle->Type() == type) found.push_back(bundle);
  return found;
}

bool AssetBundlesHelper::HasAssetBundle(const std::optional<std::string>& name) const {
  for (const auto& bundle : AssetBundles)
    if (bundle && bundle->Name() == name && bundle->IsValid()) return true;
  return false;
}

}  // namespace orvex
