#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/hash128.h"
#include "sdk/live_ops/orvex_asset_bundle.h"

namespace orvex {

/// One announced downloadable content pack (read-only): where to get it,
/// until when it is offered, and the version and content hash the engine's
/// bundle cache is keyed by.
class AssetBundle {
 public:
  /// `Hash` is parsed from the record's hexadecimal text: the all-zero hash
  /// when the text is empty or is not 32 hexadecimal digits (the latter with
  /// one log line). `Version` is the record's version when above 0, else 0.
  explicit AssetBundle(const OrvexAssetBundle& record);

  const std::optional<std::string>& Name() const { return name; }
  const std::optional<std::string>& Type() const { return type; }
  /// Seconds since the Unix epoch.
  int64_t EndDate() const { return endDate; }
  /// Download address.
  const std::optional<std::string>& Url() const { return url; }
  const engine::Hash128& Hash() const { return hash; }
  uint32_t Version() const { return version; }

  /// True while the current time is before `EndDate`.
  bool IsValid() const;
  /// `IsValid` at `nowSeconds` (seconds since the Unix epoch).
  bool IsValidAt(int64_t nowSeconds) const { return nowSeconds < endDate; }

 private:
  std::optional<std::string> name;
  std::optional<std::string> type;
  int64_t endDate;
  std::optional<std::string> url;
  engine::Hash128 hash;
  uint32_t version;
};

}  // namespace orvex
