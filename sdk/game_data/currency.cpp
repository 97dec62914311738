/*
 * Stores a currency's values and answers image questions through `catalogue_image`, passing the
 * current `imageUrl` each time, so a change to that public member counts from the next call.
 */
#include "sdk/game_data/currency.h"

#include <utility>

#include "sdk/game_data/catalogue_image.h"

namespace orvex {

// Initializers follow declaration order, which puts the public `imageUrl` before `id`.
Currency::Currency(int32_t id, std::optional<std::string> name, int32_t type,
                   std::optional<std::string> imageUrl, std::optional<std::string> displayName,
                   std::optional<std::string> displayDescription, int32_t limit)
    : imageUrl(std::move(imageUrl)),
      id(id),
      name(std::move(name)),
      type(type),
      displayName(std::move(displayName)),
      displayDescription(std::move(displayDescription)),
      limit(limit) {}

bool Currency::HasImage() const { return catalogue_image::HasImage(imageUrl); }

std::optional<std::string> Currency::GetImagePath() const {
  return catalogue_image::GetImagePath(imageUrl, id, "currency");
}

}  // namespace orvex
