/*
 * Starts the host's ads library on the clock the caller chose and returns it type-erased; the
 * handle still runs the library's own destructor.
 */
#include "app/ads_java_side.h"

#include "host/ads/ads_library.h"

namespace app {

std::shared_ptr<void> InstallAdsLibrary(engine::App& app, AdsTiming timing) {
  auto library = std::make_shared<host::ads::AdsLibrary>();
  library->Start(app, timing == AdsTiming::GameTime ? host::ads::AdsLibrary::Timing::GameTime
                                                    : host::ads::AdsLibrary::Timing::RealTime);
  return library;
}

}  // namespace app
