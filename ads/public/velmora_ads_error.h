#pragma once
// VelmoraAdsError: why an advert failed to load or to show. The error code is
// the name of the Java SDK's error-code value ("NO_FILL", ...); this layer
// defines none of its own. Set once by the constructor.

#include <optional>
#include <string>
#include <utility>

#include "ads/public/event_args.h"

namespace velmora::ads {

class VelmoraAdsError : public EventArgs {
 public:
  VelmoraAdsError(std::optional<std::string> errorCode, std::optional<std::string> message,
                  std::optional<std::string> errorContext)
      : errorCode_(std::move(errorCode)), message_(std::move(message)), errorContext_(std::move(errorContext)) {}

  const std::optional<std::string>& ErrorCode() const { return errorCode_; }
  const std::optional<std::string>& Message() const { return message_; }
  const std::optional<std::string>& ErrorContext() const { return errorContext_; }

 private:
  std::optional<std::string> errorCode_;
  std::optional<std::string> message_;
  std::optional<std::string> errorContext_;
};

}  // namespace velmora::ads
