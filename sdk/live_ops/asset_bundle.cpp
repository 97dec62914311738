/*
 * Builds an asset bundle from its announced record and tells whether it has expired. The hash text
 * is parsed once, on construction, while validity is worked out from the clock at each call.
 */
#include "sdk/live_ops/asset_bundle.h"

#include "engine/log.h"
#include "sdk/core/time_helper.h"

namespace orvex {

namespace {

engine::Hash128 ParseHash(const std::string& text, const std::optional<std::string>& bundleName) {
  if (text.empty()) return engine::Hash128{};
  if (auto hash = engine::Hash128::TryParse(text)) return *hash;
  // A malformed hash must not match any cached version: the all-zero hash
  // never does.
  engine::Log::Warning("Asset bundle \"" + bundleName.value_or("") +
                       "\" has a hash that is not 32 hexadecimal digits; using the all-zero hash");
  return engine::Hash128{};
}

}  // namespace

// A negative version becomes 0; a plain cast would wrap -1 to 4294967295.
AssetBundle::AssetBundle(const OrvexAssetBundle& record)
    : name(record.name),
      type(record.type),
      endDate(record.endDate),
      url(record.url),
      hash(ParseHash(record.hash, record.name)),
      version(record.version > 0 ? static_cast<uint32_t>(record.version) : 0u) {}

bool AssetBundle::IsValid() const { return IsValidAt(TimeHelper::GetUnixTime()); }

}  // namespace orvex
