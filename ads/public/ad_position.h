#pragma once
// AdPosition: where a banner sits; passed to Java as its integer value.

#include <cstdint>

namespace velmora::ads {

enum class AdPosition : int32_t {
  Top = 0,
  Bottom = 1,
};

}  // namespace velmora::ads
