#pragma once
// The Java side of the game's adverts on a desktop: the host's ads library
// (host/ads), which loads stand-in adverts and draws them over the game.
// The window counts its delays in real time; headless runs in game time, so
// the same run gives the same advert events in the same frames.

#include <memory>

namespace engine {
class App;
}

namespace app {

enum class AdsTiming { RealTime, GameTime };

/// Starts the host's ads library in `app` (main thread, before the game
/// scene, so its frame step runs before the ads executor drains). The handle
/// keeps it; destroying the handle shuts it down (before the app goes).
std::shared_ptr<void> InstallAdsLibrary(engine::App& app, AdsTiming timing);

}  // namespace app
