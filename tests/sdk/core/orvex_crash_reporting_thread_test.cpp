// Crash reports come from whatever thread logs the failure: several threads
// reporting while the main thread makes native calls lose nothing and race
// on nothing (the first native call, the host activity slot).

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "bridge/recording_runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/log.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"

namespace orvex::coretest {
namespace {

TEST(CrashReportingThreadTest, ReportsFromSeveralThreadsAllArrive) {
  constexpr int kThreads = 4;
  constexpr int kReports = 50;
  bridge::testing::ResetRuntime();
  orvex::testing::ResetOrvexForTests();
  bool wasQuiet = engine::Log::Quiet();
  engine::Log::SetQuiet(true);
  {
    bridge::RecordingRuntime java;
    java.InstallActivity(OrvexAndroidImplementation::PlayerActivityClassName);
    OrvexAndroidImplementation& sdk = Orvex::Instance();
    sdk.RegisterFabricExceptionHandlers();

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([] {
        for (int i = 0; i < kReports; ++i) {
          engine::Log::Exception(std::make_exception_ptr(std::runtime_error("worker failed")), "Game.Worker.Run ()");
        }
      });
    }
    for (int i = 0; i < kReports; ++i) sdk.RequestUserData();
    for (std::thread& thread : threads) thread.join();

    std::size_t reports = 0;
    for (const bridge::RecordedCall& call : java.CallsTo("recordCustomException"))
      if (!call.ResultAsked()) ++reports;
    EXPECT_EQ(reports, static_cast<std::size_t>(kThreads * kReports));
    orvex::testing::ResetOrvexForTests();
  }
  engine::Log::SetQuiet(wasQuiet);
  bridge::testing::ResetRuntime();
}

}  // namespace
}  // namespace orvex::coretest
