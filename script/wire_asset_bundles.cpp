// Wire operations of the announced asset bundles: the list as the SDK keeps
// it (with each bundle's validity now) and the name lookups.

#include <string>

#include "sdk/live_ops/asset_bundles_helper.h"
#include "script/wire_values.h"

namespace wire {
namespace {

orvex::AssetBundlesHelper& Bundles() { return Sdk().AssetBundles(); }

Json BundleJson(const orvex::AssetBundle& bundle) {
  return Json{{"name", ToJson(bundle.Name())},
              {"type", ToJson(bundle.Type())},
              {"endDate", bundle.EndDate()},
              {"url", ToJson(bundle.Url())},
              {"hash", bundle.Hash().ToString()},
              {"version", bundle.Version()},
              {"isValid", bundle.IsValid()}};
}

const OpRegistration kAssetBundles({
    {"AssetBundles.GetAssetBundles",
     [](const OpCall& c) {
       Json list = Json::array();
       for (const auto& bundle : Bundles().AssetBundles) list.push_back(BundleJson(*bundle));
       c.Result(list);
     }},
    {"AssetBundles.HasAssetBundle", [](const OpCall& c) { c.Result(Bundles().HasAssetBundle(c.Text(0))); }},
    {"AssetBundles.GetAssetBundle",
     [](const OpCall& c) {
       auto found = Bundles().GetAssetBundle(c.Text(0));
       c.Result(found ? BundleJson(*found) : Json());
     }},
});

}  // namespace
}  // namespace wire
