/*
 * Moves the outcome's strings into the object and keeps the type as text, which `Type()` maps anew
 * on each call.
 */
#include "sdk/game_data/gacha_entity.h"

#include <utility>

namespace orvex {

GachaEntity::GachaEntity(int32_t id, std::optional<std::string> type, int32_t amount, int32_t weight,
                         int32_t position, std::optional<std::string> imageUrl)
    : id(id),
      type(std::move(type)),
      amount(amount),
      weight(weight),
      position(position),
      imageUrl(std::move(imageUrl)) {}

}  // namespace orvex
