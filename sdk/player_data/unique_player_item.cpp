/*
 * Builds a unique item from loose values or from a record, with all three constructors ending in
 * the first one. The catalogue fields go to the Item base and the instance's own fields stay here.
 */
#include "sdk/player_data/unique_player_item.h"

#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {

// Inside the initialisers the name in parentheses is the parameter, not the member. The
// neighbouring type, amount and delta are all int32_t, so swapped arguments would still compile.
UniquePlayerItem::UniquePlayerItem(int32_t id, std::optional<std::string> name, int32_t type,
                                   int32_t amount, int32_t delta, std::optional<std::string> imageUrl,
                                   std::optional<std::string> reportingName,
                                   std::optional<std::string> displayName,
                                   std::optional<std::string> displayDescription, bool isGacha,
                                   std::optional<std::vector<OrvexGachaContent>> content,
                                   PropertyMap properties, int32_t limit, bool isUnique,
                                   std::optional<std::string> uniqueId,
                                   std::optional<std::string> status, PropertyMap uniqueProperties)
    : Item(id, std::move(name), type, std::move(imageUrl), std::move(reportingName),
           std::move(displayName), std::move(displayDescription), isGacha, std::move(content),
           std::move(properties), limit, isUnique),
      uniqueId(std::move(uniqueId)),
      amount(amount),
      delta(delta),
      status(std::move(status)),
      uniqueProperties(std::move(uniqueProperties)) {}

// Moves each string, list and map out of the record exactly once, so the caller should not rely on
// those fields afterwards.
UniquePlayerItem::UniquePlayerItem(UniquePlayerItemData&& r)
    : UniquePlayerItem(r.id, std::move(r.name), r.type, r.amount, r.delta, std::move(r.imageUrl),
                       std::move(r.reportingName), std::move(r.displayName),
                       std::move(r.displayDescription), r.isGacha, std::move(r.content),
                       std::move(r.properties), r.limit, r.isUnique, std::move(r.uniqueId),
                       std::move(r.status), std::move(r.uniqueProperties)) {}

// Copies the record into a temporary and moves from that, which leaves the caller's record
// untouched and keeps the field list in one place.
UniquePlayerItem::UniquePlayerItem(const UniquePlayerItemData& r)
    : UniquePlayerItem(UniquePlayerItemData(r)) {}

}  // namespace orvex
