/*
 * Runs one request for the privacy page per click: the button locks itself, asks the installed
 * service and unlocks when either handler is called. The service is shared by all buttons, and the
 * handlers hold only a reference that can turn out empty.
 */
#include "sdk/privacy/orvex_data_privacy_button.h"

#include <utility>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"

namespace orvex {
namespace {

OrvexDataPrivacyButton::UrlService& Service() {
  // A function-local static is created on first use, so a service can be installed even during
  // static initialisation.
  static OrvexDataPrivacyButton::UrlService service;
  return service;
}

}  // namespace

void OrvexDataPrivacyButton::SetDataPrivacyUrlService(UrlService service) { Service() = std::move(service); }

void OrvexDataPrivacyButton::OpenDataPrivacyUrl() {
  // Locked before the request, because the service may answer at once; locking afterwards would
  // undo the handler's unlock.
  interactable = false;
  // The answer may come after the button is gone.
  engine::Ref<OrvexDataPrivacyButton> self(this);
  auto onSuccess = [self](const std::string& url) {
    engine::Log::Info("Received data privacy URL: " + engine::AppServices::Redacted(url));
    if (OrvexDataPrivacyButton* button = self.Get()) {
      button->interactable = true;
      button->GetApp().GetServices().OpenURL(url);
    }
  };
  auto onFailure = [self](const std::string& reason) {
    if (OrvexDataPrivacyButton* button = self.Get()) button->interactable = true;
    engine::Log::Warning("Failed to get data privacy url: " + reason);
  };
  const UrlService& service = Service();
  if (!service) {
    onFailure("no analytics service is available");
    return;
  }
  service(onSuccess, onFailure);
}

void OrvexDataPrivacyButton::Awake() {
  onClick.AddListener([this] { OpenDataPrivacyUrl(); });
}

}  // namespace orvex
