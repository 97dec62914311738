#pragma once
// Internal to tests: the one reset of the process runtime. Product code never
// calls it.

#include "bridge/runtime.h"

namespace bridge::testing {

/// Forgets every registered class, static field and class object, switches
/// debug logging off, restores the default log sink and registers the
/// built-in Java classes again. Objects handed out earlier stay valid but
/// their classes are gone. Call it only while no other thread uses the bridge.
inline void ResetRuntime() { Runtime::Instance().ResetForTesting(); }

}  // namespace bridge::testing
