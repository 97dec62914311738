#include "sdk/callbacks/initialization_callbacks.h"

namespace orvex {

void InitializationCallbacks::fireInitializationCompleted() { OnInitializationCompleted.Raise(); }

void InitializationCallbacks::fireUserIdChangeRequest(const std::string& newUserId) {
  OnUserIdChangeRequest.Raise(newUserId);
}

void InitializationCallbacks::fireUserIdChangeCompleted() { OnUserIdChangeCompleted.Raise(); }

void InitializationCallbacks::fireGameVersionStatus(const std::string& status) {
  // Exact comparison on purpose: only the native SDK's own word forces an
  // update; anything unexpected falls back to the harmless recommendation.
  OnGameVersionStatus.Raise(status == "forced" ? UpdateStatus::Forced : UpdateStatus::Recommended);
}

}  // namespace orvex
