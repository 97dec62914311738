#pragma once
// ComputeHash128: a 128-bit hash of bytes or text (MurmurHash3, x64 128-bit
// variant, seed 0), for version keys derived from an address and for the
// bundle cache's file names. Not a cryptographic hash.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/hash128.h"

namespace engine {

Hash128 ComputeHash128(std::span<const uint8_t> bytes);
Hash128 ComputeHash128(std::string_view text);

/// CRC-32 (the zip polynomial) of `bytes`.
uint32_t ComputeCrc32(std::span<const uint8_t> bytes);

}  // namespace engine
