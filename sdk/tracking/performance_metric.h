#pragma once

#include "sdk/core/records.h"
#include "sdk/tracking/performance_metric_enum.h"

namespace orvex {

/// One measured metric of a performance-stats event. Its JSON form has the
/// members in the order "name", "currentValue", "maxValue", "averageValue",
/// "totalValue" (the order the event sends them in).
struct PerformanceMetric {
  PerformanceMetricEnum name = PerformanceMetricEnum::Memory;
  float currentValue = 0.0f;
  float averageValue = 0.0f;
  float totalValue = 0.0f;
  float maxValue = 0.0f;

  PerformanceMetric() = default;
  PerformanceMetric(PerformanceMetricEnum name, float currentValue, float averageValue, float totalValue,
                    float maxValue)
      : name(name), currentValue(currentValue), averageValue(averageValue), totalValue(totalValue),
        maxValue(maxValue) {}

  ORVEX_RECORD(PerformanceMetric, name, currentValue, maxValue, averageValue, totalValue)
};

}  // namespace orvex
