/*
 * Constructs a bundle from finished parts and answers image queries through the lookup shared with
 * other catalogue objects.
 */
#include "sdk/game_data/bundle.h"

#include <utility>

#include "sdk/game_data/catalogue_image.h"

namespace orvex {

// `imageURL` comes first because members initialise in declaration order and it is declared above
// the private ones.
Bundle::Bundle(int32_t id, std::optional<std::string> name, std::vector<BundlePrice> prices,
               std::vector<BundleEntity> entities, std::optional<std::string> imageURL,
               std::optional<std::string> displayName,
               std::optional<std::string> displayDescription, PropertyMap properties)
    : imageURL(std::move(imageURL)),
      id(id),
      name(std::move(name)),
      prices(std::move(prices)),
      entities(std::move(entities)),
      displayName(std::move(displayName)),
      displayDescription(std::move(displayDescription)),
      properties(std::move(properties)) {}

bool Bundle::HasImage() const { return catalogue_image::HasImage(imageURL); }

std::optional<std::string> Bundle::GetImagePath() const {
  // Not a pure getter: each call that finds no cached image requests a download under this id.
  return catalogue_image::GetImagePath(imageURL, id, "bundle");
}

}  // namespace orvex
