#include "sdk/callbacks/config_callbacks.h"

#include "sdk/core/orvex.h"

namespace orvex {

void ConfigCallbacks::fireConfigUpdated() { OnConfigUpdated.Raise(); }

void ConfigCallbacks::fireConfigError(const std::string& error) {
  OnConfigError.Raise(JsonHelper::getObjectFromJson<OrvexErrorMessage>(error));
}

void ConfigCallbacks::fireFirebaseRemoteConfigUpdated() { OnFirebaseRemoteConfigUpdated.Raise(); }

std::optional<std::string> ConfigCallbacks::GetConfigText() {
  // Without the SDK sections: the game's own configuration record knows
  // nothing of the consent texts that live there.
  return Orvex::Instance().GetConfigAll(false);
}

}  // namespace orvex
