#pragma once
// Internal: resets of the SDK's process-wide state, for tests only. Product
// code never includes this header.

namespace orvex::testing {

/// Destroys `Orvex::Instance()` and everything it owns (data helpers,
/// callback objects and their subscribers, external ids), forgets the cached
/// host activity and the cached receiver, and resets the static state of
/// `Orvex` (`UseAgeGateTemplate`, `UsePrivacyPolicyTemplate`, the
/// desktop-simulation statics) and the consent-screen hooks. The next
/// `Orvex::Instance()` builds a fresh SDK object. References obtained before
/// the reset dangle afterwards. Call it between tests, never while a message
/// is being handled.
void ResetOrvexForTests();

}  // namespace orvex::testing
