/*
 * Builds a player's stackable item from an inventory record or from separate values. The catalogue
 * fields go to the Item base, the four holding figures stay in this class, and both record
 * constructors end in the long one.
 */
#include "sdk/player_data/player_item.h"

#include <utility>

#include "sdk/player_data/player_item_data.h"

namespace orvex {

PlayerItem::PlayerItem(int32_t id, std::optional<std::string> name, int32_t type, int32_t amount,
                       int32_t delta, int32_t value, std::optional<std::string> imageUrl,
                       std::optional<std::string> reportingName,
                       std::optional<std::string> displayName,
                       std::optional<std::string> displayDescription, bool isGacha,
                       std::optional<std::vector<OrvexGachaContent>> content,
                       PropertyMap properties, int32_t limit, bool isUnique, int32_t overflow)
    : Item(id, std::move(name), type, std::move(imageUrl), std::move(reportingName),
           std::move(displayName), std::move(displayDescription), isGacha, std::move(content),
           std::move(properties), limit, isUnique),
      amount(amount),
      delta(delta),
      value(value),
      overflow(overflow) {}

// Arguments follow the constructor's order, not the record's: imageUrl comes before reportingName
// here. Both are optional strings, so a swap would still compile.
PlayerItem::PlayerItem(PlayerItemData&& r)
    : PlayerItem(r.id, std::move(r.name), r.type, r.amount, r.delta, r.value, std::move(r.imageUrl),
                 std::move(r.reportingName), std::move(r.displayName),
                 std::move(r.displayDescription), r.isGacha, std::move(r.content),
                 std::move(r.properties), r.limit, r.isUnique, r.overflow) {}

// Copies the record first, so the moves above empty the temporary and not the caller's record.
PlayerItem::PlayerItem(const PlayerItemData& r) : PlayerItem(PlayerItemData(r)) {}

}  // namespace orvex
