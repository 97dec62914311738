#include "sdk/core/orvex_logging.h"

#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/log_capture.h"

namespace {

// The SDK's diagnostics go straight to the platform log; its own logging
// entry must stay silent whatever it is given.
TEST(OrvexLoggingTest, WritesNothing) {
  engine::Log::SetQuiet(true);
  engine::LogCapture log;
  orvex::OrvexLogging::Log("a");
  orvex::OrvexLogging::Warn("b");
  orvex::OrvexLogging::Error("c");
  orvex::OrvexLogging::Assert(false, "d");
  EXPECT_TRUE(log.Lines().empty());
  engine::Log::SetQuiet(false);
}

}  // namespace
