#pragma once
// Bundles: the app's asset-bundle settings (a frame system added to the app on
// first use): the cache and the size limits every bundle request uses.
//
// Cache folder: "<user cache folder>/bundles" (DataPaths::UserCacheDir) for an
// app on the user's own data folder; an app given its own data folder
// (--data-dir, or a headless app's temporary folder) keeps its cache inside
// it, "<data folder>/cache/bundles", so tests and scripted runs never touch
// the user's cache.

#include <filesystem>

#include "engine/bundles/bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/frame_system.h"

namespace engine {

class App;

class Bundles : public FrameSystem {
 public:
  /// The system of `app`, added when missing.
  static Bundles& Of(App& app);
  /// The cache folder for `app` (see above).
  static std::filesystem::path DefaultCacheFolder(const App& app);

  explicit Bundles(std::filesystem::path cacheFolder);

  const BundleCache& Cache() const { return cache_; }
  /// Moves the cache (tests, settings).
  void SetCacheFolder(std::filesystem::path folder) { cache_ = BundleCache(std::move(folder)); }
  const BundleLimits& Limits() const { return limits_; }
  void SetLimits(const BundleLimits& limits) { limits_ = limits; }

  void Step(double) override {}

 private:
  BundleCache cache_;
  BundleLimits limits_;
};

}  // namespace engine
