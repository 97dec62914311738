#pragma once
// Which image an image-loading answer is about.

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Identifies a requested image: the kind of catalogue object it belongs to,
/// that object's id (as text) and the image address.
struct ImageContext {
  std::optional<std::string> imageType;
  std::optional<std::string> id;
  std::optional<std::string> imageUrl;
  ORVEX_RECORD(ImageContext, imageType, id, imageUrl)
};

}  // namespace orvex
