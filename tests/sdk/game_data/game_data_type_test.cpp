/*
 * Checks the mapping between type names and GameDataType in both directions. Text goes through the
 * helper's static lookup, which accepts exact spellings only, while enum values go to a name and
 * back. Whatever is not recognised, text or number, comes out as UNKNOWN.
 */
#include "sdk/game_data/game_data_type.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sdk/game_data/orvex_game_data_helper.h"

namespace orvex {
namespace {

TEST(GameDataTypeTest, MapsExactNamesOnly) {
  struct Case {
    std::optional<std::string> text;
    GameDataType expected;
  };
  const Case cases[] = {
      {"ITEM", GameDataType::ITEM},         {"GACHA", GameDataType::GACHA},
      {"BUNDLE", GameDataType::BUNDLE},     {"CURRENCY", GameDataType::CURRENCY},
      {"UNIQUEITEM", GameDataType::UNIQUEITEM}, {"NONE", GameDataType::NONE},
      {"UNKNOWN", GameDataType::UNKNOWN},   {"item", GameDataType::UNKNOWN},
      {"ITEM ", GameDataType::UNKNOWN},     {" ITEM", GameDataType::UNKNOWN},
      {"Gacha", GameDataType::UNKNOWN},     {"UNIQUE_ITEM", GameDataType::UNKNOWN},
      {"", GameDataType::UNKNOWN},          {std::string("ITEM\0", 5), GameDataType::UNKNOWN},
      {std::nullopt, GameDataType::UNKNOWN},
  };
  // The entry built with length 5 keeps its trailing NUL, so it differs from "ITEM" and guards
  // against a comparison that stops at the terminator.
  for (const auto& c : cases) {
    EXPECT_EQ(OrvexGameDataHelper::GetGameDataType(c.text), c.expected) << c.text.value_or("<absent>");
  }
  // The numeric values are pinned too, so reordering the enumerators fails here.
  EXPECT_EQ(static_cast<int>(GameDataType::NONE), 7);
  EXPECT_EQ(static_cast<int>(GameDataType::BUNDLE), 5);
}

TEST(GameDataTypeTest, NamesRoundTrip) {
  for (auto type : {GameDataType::UNKNOWN, GameDataType::CURRENCY, GameDataType::ITEM, GameDataType::GACHA,
                    GameDataType::UNIQUEITEM, GameDataType::BUNDLE, GameDataType::NONE}) {
    EXPECT_EQ(GameDataTypeFromString(GameDataTypeName(type)), type);
  }
  // The number 6 falls between BUNDLE (5) and NONE (7) and must give the fallback name.
  EXPECT_EQ(GameDataTypeName(static_cast<GameDataType>(6)), "UNKNOWN");
}

}  // namespace
}  // namespace orvex
