#pragma once
// Reading the catalogue properties the shop uses: the perks' "value" (a
// whole number) and the skins' "speed" (a decimal number, as a text or a
// number).

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/game_data/property_map.h"

namespace orvex {
class OrvexGameDataHelper;
}

namespace skyhop {

/// Catalogue item `itemId`'s "value" as an int; 0 when the item or the
/// property is missing or is no whole number.
int32_t PerkValueOf(const orvex::OrvexGameDataHelper& gameData, int32_t itemId);
/// `properties`' "speed" as the text shown for it ("1.2"); absent when
/// there is none.
std::optional<std::string> SpeedTextOf(const orvex::PropertyMap& properties);

}  // namespace skyhop
