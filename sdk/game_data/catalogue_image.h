#pragma once
// The cached-image lookup shared by the catalogue objects that have an image.

#include <cstdint>
#include <optional>
#include <string>

namespace orvex::catalogue_image {

/// True when `url` is neither absent nor empty.
inline bool HasImage(const std::optional<std::string>& url) { return url && !url->empty(); }

/// The local path of the cached image of `url`; when there is none yet,
/// requests the download for catalogue entry `id` of kind `imageType`
/// ("currency", "item", "bundle") and returns absent.
std::optional<std::string> GetImagePath(const std::optional<std::string>& url, int32_t id,
                                        const char* imageType);

}  // namespace orvex::catalogue_image
