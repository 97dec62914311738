#pragma once
// Image-loading notifications.

#include <memory>
#include <optional>
#include <string>

#include "sdk/callbacks/image_context.h"
#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace engine {
struct RgbaImage;  // engine/rgba_image.h
}

namespace orvex {

/// Reports images loaded locally by the SDK (`LoadImage`) and images the
/// native SDK downloaded and cached.
class ImageLoadingCallbacks {
 public:
  using ImageLoaded = Event<const std::shared_ptr<engine::RgbaImage>& /*image*/,
                            const std::string& /*localPath*/>;
  using ImageLoadSuccess =
      Event<const std::optional<std::string>& /*localPath*/, const ImageContext& /*imageContext*/>;
  using ImageLoadFailed =
      Event<const ImageContext& /*imageContext*/, const OrvexErrorMessage& /*errorMessage*/>;
  using ImagePreloadingCompleted = Event<>;

  /// A texture loaded by `LoadImage`, whatever its decoding left in it.
  ImageLoaded OnImageLoaded;
  ImageLoadSuccess OnImageLoadSuccess;
  ImageLoadFailed OnImageLoadFailed;
  ImagePreloadingCompleted OnImagePreloadingCompleted;

  /// Called by the SDK's own image loading, not by a native message.
  void fireImageLoaded(const std::shared_ptr<engine::RgbaImage>& image, const std::string& localPath);
  /// `response` is {"localPath": text, "imageContext": ImageContext}.
  /// @throws JsonError when it cannot be read or "imageContext" is missing.
  void fireImageLoadSuccess(const std::string& response);
  /// `response` is {"imageContext": ImageContext, "errorCode": OrvexErrorMessage}.
  /// @throws JsonError when it cannot be read or either member is missing.
  void fireImageLoadFailed(const std::string& response);
  void fireImagePreloadingCompleted();
};

}  // namespace orvex
