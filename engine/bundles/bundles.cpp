/*
 * Gives an app its one Bundles system, created on first request, and picks the cache folder by
 * comparing the app's data folder with the user's own.
 */
#include "engine/bundles/bundles.h"

#include <memory>
#include <system_error>

#include "engine/app.h"
#include "engine/data_paths.h"

namespace engine {

Bundles& Bundles::Of(App& app) {
  if (auto* existing = app.GetSystem<Bundles>()) return *existing;
  return app.AddSystem(std::make_unique<Bundles>(DefaultCacheFolder(app)));
}

std::filesystem::path Bundles::DefaultCacheFolder(const App& app) {
  std::error_code ec;
  try {
    // Compares the folders on disk, so two spellings of one folder match. When the comparison
    // fails, the cache stays inside the app's data folder.
    if (std::filesystem::equivalent(app.DataDir(), DataPaths::UserDataDir(), ec) && !ec) {
      return DataPaths::UserCacheDir() / "bundles";
    }
  } catch (const std::exception&) {
    // No home folder: keep the cache with the data.
  }
  return app.DataDir() / "cache" / "bundles";
}

Bundles::Bundles(std::filesystem::path cacheFolder) : cache_(std::move(cacheFolder)) {}

}  // namespace engine
