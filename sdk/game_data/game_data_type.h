#pragma once
// Kinds of catalogue entries named by the "type" strings of gacha content,
// bundle contents and shop entries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/records.h"

namespace orvex {

/// What a "type" string names. The numbers are those the server uses; 6 is
/// not assigned.
enum class GameDataType : int32_t {
  UNKNOWN = 0,
  CURRENCY = 1,
  ITEM = 2,
  GACHA = 3,
  UNIQUEITEM = 4,
  BUNDLE = 5,
  NONE = 7,
};

/// Exact, case-sensitive mapping of a type string: "ITEM", "GACHA",
/// "BUNDLE", "CURRENCY", "UNIQUEITEM" and "NONE" give the member of the same
/// name; anything else (including "item", "ITEM " and an absent text) gives
/// `UNKNOWN`. (`OrvexGameDataHelper::GetGameDataType` is the public entry.)
GameDataType GameDataTypeFromString(const std::optional<std::string>& type);
/// Same for a text that is known to be present.
GameDataType GameDataTypeFromString(std::string_view type);

/// The member's name ("ITEM", "UNKNOWN", ...).
std::string_view GameDataTypeName(GameDataType type);

}  // namespace orvex

ORVEX_ENUM(orvex::GameDataType, {"UNKNOWN", orvex::GameDataType::UNKNOWN},
           {"CURRENCY", orvex::GameDataType::CURRENCY}, {"ITEM", orvex::GameDataType::ITEM},
           {"GACHA", orvex::GameDataType::GACHA}, {"UNIQUEITEM", orvex::GameDataType::UNIQUEITEM},
           {"BUNDLE", orvex::GameDataType::BUNDLE}, {"NONE", orvex::GameDataType::NONE})
