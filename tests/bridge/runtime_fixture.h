#pragma once
// A fresh process runtime per test, with its log lines captured.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "bridge/runtime.h"
#include "bridge/runtime_testing.h"

namespace bridge::test {

class RuntimeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetRuntime();
    Runtime::Instance().SetLogSink([this](LogLevel level, const std::string& line) {
      std::lock_guard<std::mutex> lock(logMutex_);
      (level == LogLevel::Error ? errors_ : debug_).push_back(line);
    });
  }
  void TearDown() override { testing::ResetRuntime(); }

  Runtime& runtime() { return Runtime::Instance(); }
  std::vector<std::string> Errors() {
    std::lock_guard<std::mutex> lock(logMutex_);
    return errors_;
  }
  std::vector<std::string> DebugLines() {
    std::lock_guard<std::mutex> lock(logMutex_);
    return debug_;
  }

 private:
  std::mutex logMutex_;
  std::vector<std::string> errors_;
  std::vector<std::string> debug_;
};

/// Runs `fn` and returns the Java exception class it raised ("" if none).
template <class F>
std::string JavaFailureOf(F&& fn) {
  try {
    fn();
  } catch (const JavaException& e) {
    return e.ClassName();
  }
  return "";
}

}  // namespace bridge::test
