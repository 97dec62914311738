#include "sdk/game_data/catalogue_image.h"

#include "sdk/core/orvex.h"

namespace orvex::catalogue_image {

std::optional<std::string> GetImagePath(const std::optional<std::string>& url, int32_t id,
                                        const char* imageType) {
  auto& sdk = Orvex::Instance();
  std::optional<std::string> path = sdk.GetImagePath(url);
  // Not cached yet: the native SDK downloads it and reports through the
  // image-loading messages; the caller asks again later.
  if (!path) sdk.RequestImage(url, id, std::string(imageType));
  return path;
}

}  // namespace orvex::catalogue_image
