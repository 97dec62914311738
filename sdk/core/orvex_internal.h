#pragma once
// Internal to sdk/core: the pieces of process-wide state that the test reset
// (sdk/core/orvex_testing.h) clears. Product code never calls these.

namespace orvex::internal {

/// Destroys the SDK object, forgets the cached receiver and resets the
/// receiver's static state.
void ResetOrvexState();
/// Forgets the cached host activity; the next native call looks it up again.
void ForgetActivityInstance();

}  // namespace orvex::internal
