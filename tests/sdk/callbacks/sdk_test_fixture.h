#pragma once
// The callback tests' fixture: the SDK core tests' one (a fresh headless
// app, a recording host activity and a fresh SDK object per test) plus
// counting helpers over the native calls.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex::test {

class SdkFixture : public coretest::OrvexFixture {
 protected:
  /// A receiver that does not start the SDK on wake, with its designer
  /// settings adjusted by `configure` before it wakes. Recorded calls made
  /// so far are forgotten.
  Orvex& AddReceiver(const std::function<void(Orvex&)>& configure = {}) { return QuietReceiver(configure); }

  /// How often `method` ran (a call retried without a result counts once).
  std::size_t CallCount(const std::string& method) const {
    std::size_t count = 0;
    for (const std::string& name : NativeCalls()) count += name == method ? 1 : 0;
    return count;
  }

  /// Argument lists of the calls of `method` that ran, in order.
  std::vector<std::vector<bridge::JValue>> ArgsOf(const std::string& method) const {
    std::vector<std::vector<bridge::JValue>> out;
    for (const bridge::RecordedCall& call : RanCalls())
      if (call.method == method) out.push_back(call.args);
    return out;
  }
};

}  // namespace orvex::test
