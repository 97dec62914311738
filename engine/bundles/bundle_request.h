#pragma once
// BundleRequest: gets an asset bundle from an address through the app's
// bundle cache. With a version (not all zero) that is cached, the cached copy
// is read and no network is used; otherwise the bundle is downloaded (see
// WebRequest: http, https, file), checked, and stored in the cache under that
// version. Reading and checking run on a web worker; the request finishes on
// the main thread, where a routine can wait for it:
//
//   engine::BundleRequest request = engine::BundleRequest::Get(url, version);
//   co_await request;
//   if (std::shared_ptr<engine::Bundle> bundle = request.GetBundle()) bundle->LoadAllAssets(app);
//
// A download that fails, is not a zip, is damaged, is larger than the limit
// (Bundles::Limits) or has a different CRC-32 than a non-zero `crc` fails
// the request with one Warning line and nothing is stored. A cached copy that
// no longer reads as a bundle is removed and downloaded again.
//
// Copies share one request. Main thread only, except Progress().

#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundles/bundle.h"
#include "engine/completion.h"
#include "engine/hash128.h"

namespace engine {

class BundleRequest {
 public:
  /// Starts getting `url` as `version` (all-zero: always download, never
  /// cache); `crc`: the archive's CRC-32, 0 for no check.
  static BundleRequest Get(std::string url, Hash128 version, uint32_t crc = 0);

  const std::string& Url() const;
  bool IsDone() const;
  /// The bundle once done, or null when the request failed.
  std::shared_ptr<Bundle> GetBundle() const;
  /// Why it failed ("" on success or while running).
  const std::string& Error() const;
  /// True when the bundle came from the cache.
  bool FromCache() const;
  /// Download progress in [0, 1]; 1 once done.
  float Progress() const;

  Completion Done() const;
  operator Completion() const { return Done(); }

  struct State;

 private:
  explicit BundleRequest(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace engine
