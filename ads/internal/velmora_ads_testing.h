#pragma once
// Internal to tests: the one reset of the ads client's process-wide state.
// Product code never calls it.

namespace velmora::ads::testing {

/// Empties the executor's queue and forgets the active executor.
void ResetExecutorForTests();
/// The executor reset, and the start-up client's stored completion action
/// forgotten. Call it only while no other thread uses the ads client.
void ResetAdsForTests();

}  // namespace velmora::ads::testing
