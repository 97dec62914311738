#pragma once
// OrvexDataPrivacyButton: a push button that opens the player's data-privacy
// page. The page's address comes from the platform's analytics service,
// which this component asks through `DataPrivacyUrlService` (installed by
// whoever provides the service; without one every request fails).

#include <functional>
#include <string>

#include "engine/ui/button.h"

namespace orvex {

class OrvexDataPrivacyButton : public engine::Cloneable<OrvexDataPrivacyButton, engine::Button> {
 public:
  using Success = std::function<void(const std::string& url)>;
  using Failure = std::function<void(const std::string& reason)>;
  /// Asks for the player's data-privacy page; calls exactly one of the two
  /// handlers, now or later, on the main thread.
  using UrlService = std::function<void(Success onSuccess, Failure onFailure)>;
  static void SetDataPrivacyUrlService(UrlService service);

  /// Makes the button non-interactive and asks for the address. On success
  /// logs "Received data privacy URL: {0}", makes the button interactive and
  /// opens the address in the system browser; on failure makes it
  /// interactive and logs the warning "Failed to get data privacy url: {0}".
  void OpenDataPrivacyUrl();

  /// Adds `OpenDataPrivacyUrl` as the button's click handler.
  void Awake() override;
};

}  // namespace orvex
