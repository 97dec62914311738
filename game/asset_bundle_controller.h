#pragma once
// AssetBundleController: the two download routines of the game's asset
// bundles (the gold plane, and each background), and the list of bundle
// addresses already loaded in this run.
//
// Each routine fetches its bundle through the engine's bundle cache (keyed by
// the bundle's hash) and applies it only when the whole bundle arrived and
// holds what the game reads from it: the animation set "PlayerGold" for the
// gold plane (skin slot 3), the picture "colored_ruins" or "colored_town" for
// a background (positions 3 and 4). A failed, partial or unusable download
// changes nothing and is not remembered, so the next availability event asks
// for it again. An address is fetched at most once at a time and, once
// loaded, never again in this run.
//
// While downloads run, the game's download bar shows their joint progress.
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace orvex {
class AssetBundle;
}

namespace skyhop {

class GameController;

class AssetBundleController {
 public:
  /// Addresses of the bundles loaded in this run.
  static std::vector<std::string> assetBundleList;

  /// Downloads the gold plane's bundle (absent: waits one frame and ends).
  static engine::Routine DownloadGoldenPlaneBundle(GameController& gameController,
                                                   std::shared_ptr<const orvex::AssetBundle> assetBundleConfig);
  /// Downloads one background bundle (absent: ends at once).
  static engine::Routine DownloadBackgroundBundle(GameController& gameController,
                                                  std::shared_ptr<const orvex::AssetBundle> assetBundleConfig);

  /// Joint progress in [0, 1] of the downloads running now, or nothing when
  /// none runs.
  static std::optional<float> DownloadProgress();
  /// Forgets the loaded and running addresses (tests; a new game run).
  static void Reset();
};

}  // namespace skyhop
