/*
 * Defines the kinds of performance metric and pairs each one with the text that stands for it in
 * JSON.
 */
#pragma once

#include <cstdint>

#include "sdk/core/records.h"

namespace orvex {

/// What a performance metric measures; sent by member name.
enum class PerformanceMetricEnum : int32_t {
  Memory = 0,
  CPU = 1,
  GPU = 2,
  FPS = 3,
  BatteryUsage = 4,
  NetworkTrafficSent = 5,
  NetworkTrafficReceived = 6,
};

}  // namespace orvex

// Written outside the namespace, hence the full names. The pairs are listed by hand, so a new
// enumerator needs its own pair here.
ORVEX_ENUM(orvex::PerformanceMetricEnum, {"Memory", orvex::PerformanceMetricEnum::Memory},
           {"CPU", orvex::PerformanceMetricEnum::CPU}, {"GPU", orvex::PerformanceMetricEnum::GPU},
           {"FPS", orvex::PerformanceMetricEnum::FPS},
           {"BatteryUsage", orvex::PerformanceMetricEnum::BatteryUsage},
           {"NetworkTrafficSent", orvex::PerformanceMetricEnum::NetworkTrafficSent},
           {"NetworkTrafficReceived", orvex::PerformanceMetricEnum::NetworkTrafficReceived})
