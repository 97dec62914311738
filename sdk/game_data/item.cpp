/*
 * Builds an item by moving its by-value arguments into the members and converting content records
 * to gacha entities, and leaves image questions to the shared `catalogue_image` functions.
 */
#include "sdk/game_data/item.h"

#include <utility>

#include "sdk/game_data/catalogue_image.h"

namespace orvex {

// `ImageUrl` leads the list because members initialise in declaration order and the header
// declares it first. In the body, a name such as `name` means the moved-from parameter, not the
// member.
Item::Item(int32_t id, std::optional<std::string> name, int32_t type, std::optional<std::string> imageUrl,
           std::optional<std::string> reportingName, std::optional<std::string> displayName,
           std::optional<std::string> displayDescription, bool isGacha,
           std::optional<std::vector<OrvexGachaContent>> content, PropertyMap properties,
           int32_t limit, bool isUnique)
    : ImageUrl(std::move(imageUrl)),
      id(id),
      name(std::move(name)),
      type(type),
      reportingName(std::move(reportingName)),
      displayName(std::move(displayName)),
      displayDescription(std::move(displayDescription)),
      isGacha(isGacha),
      properties(std::move(properties)),
      limit(limit),
      isUnique(isUnique) {
  // `content` is the constructor's own copy, so its strings can be moved out.
  if (content) {
    entities.reserve(content->size());
    for (auto& c : *content)
      entities.emplace_back(c.id, std::move(c.type), c.amount, c.weight, c.position,
                            std::move(c.imageUrl));
  }
}

// Worked out on each call, because `ImageUrl` is public and can change after construction.
bool Item::HasImage() const { return catalogue_image::HasImage(ImageUrl); }

std::optional<std::string> Item::GetImagePath() const {
  return catalogue_image::GetImagePath(ImageUrl, id, "item");
}

}  // namespace orvex
