/*
 * Supplies shop tests with game data built from JSON text through the SDK's own parsing, so they
 * work on the same types the game uses. The catalogue is parsed once and shared read-only, while
 * inventories, wallets and promotions are built anew on each call. Inventory and wallet builders
 * both go through one player-data reader, which takes the two texts together, so each fills the
 * half it does not need with empty lists. The ids in those texts have to match the catalogue's for
 * a test to link an owned item or a balance to a bundle.
 */
#pragma once
// A small catalogue, inventories and promotions for the shop tests: the
// currencies, the three skins, tappers, the chest and the three perks, and
// bundles over them.

#include <memory>
#include <string>

#include "sdk/core/json_helper.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/orvex_promotion_data.h"
#include "sdk/game_data/promotion.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/wallet.h"

namespace skyhop::shoptest {

// The entries differ on purpose in shape: property values come as numbers and as text ("1.2"
// beside 1.4), one display name is empty and most are absent, and the green bundle has two prices
// and also contains the blue skin, id 49. Bundle 100500 has no price and refers to item 777, which
// the item list lacks. Changing an id or price here affects every test that relies on it.
inline constexpr const char* kCatalogue = R"({
  "currencies": [{"id": 25, "name": "Stars"}, {"id": 28, "name": "Diamonds"}],
  "items": [
    {"id": 49, "name": "Blue Skin", "isUnique": true, "properties": {"speed": "1.2", "starsMultiplier": 2}},
    {"id": 52, "name": "Green Skin", "isUnique": true, "properties": {"speed": 1.4}},
    {"id": 100077, "name": "Tappers"},
    {"id": 100088, "name": "Skyhop Chest", "isGacha": true},
    {"id": 100401, "name": "Ruin Background"},
    {"id": 100847, "name": "Diamonds Perk", "properties": {"value": 2}},
    {"id": 100848, "name": "Stars Perk", "properties": {"value": "20"}},
    {"id": 100849, "name": "Chest Perk", "properties": {"value": 60}}
  ],
  "bundles": [
    {"id": 100100, "name": "Skyhop Chest", "prices": [{"currencyId": 25, "value": 100}],
     "items": [{"id": 100088, "type": "ITEM", "amount": 1}]},
    {"id": 100101, "name": "Blue Plane", "displayName": "", "prices": [{"currencyId": 25, "value": 200}],
     "items": [{"id": 49, "type": "UNIQUEITEM", "amount": 1}]},
    {"id": 100102, "name": "Green Plane", "displayName": "The Green One",
     "prices": [{"currencyId": 25, "value": 400}, {"currencyId": 28, "value": 10}],
     "items": [{"id": 52, "type": "UNIQUEITEM", "amount": 1}, {"id": 49, "type": "UNIQUEITEM", "amount": 1}]},
    {"id": 100200, "name": "Diamond Pack", "prices": [{"currencyId": 25, "value": 300}],
     "items": [{"id": 28, "type": "CURRENCY", "amount": 20}]},
    {"id": 100300, "name": "Tapper Pack", "prices": [{"currencyId": 28, "value": 3}],
     "items": [{"id": 100077, "type": "ITEM", "amount": 50}, {"id": 25, "type": "CURRENCY", "amount": 5}]},
    {"id": 100405, "name": "Ruin Background", "prices": [{"currencyId": 25, "value": 150}],
     "items": [{"id": 100401, "type": "ITEM", "amount": 1}]},
    {"id": 100500, "name": "Mystery", "prices": [], "items": [{"id": 777, "type": "ITEM", "amount": 1}]}
  ]
})";

/// The catalogue above.
inline const orvex::OrvexGameDataHelper& Catalogue() {
  // Built on the first call and kept for the rest of the process; the const reference stops one
  // test from altering what another sees.
  static const orvex::OrvexGameDataHelper helper = [] {
    orvex::OrvexGameDataHelper h;
    h.UpdateOrvexGameData(std::string(kCatalogue));
    return h;
  }();
  return helper;
}

/// Wallet and inventory from their JSON texts.
inline orvex::PlayerDataHelper::Refresh PlayerData(const std::string& wallet, const std::string& inventory) {
  // Both texts must be readable as player data, because the result is dereferenced without a
  // check.
  std::optional<orvex::PlayerDataHelper::Refresh> refresh = orvex::PlayerDataHelper::ReadPlayerData(wallet, inventory);
  return *refresh;
}

// The arguments are whole JSON arrays, brackets included, pasted into the text as they are.
// Passing "[]" gives an empty inventory.
inline std::shared_ptr<orvex::Inventory> InventoryOf(const std::string& items, const std::string& uniqueItems = "[]") {
  return PlayerData(R"({"currencies": []})", R"({"items": )" + items + R"(, "uniqueItems": )" + uniqueItems + "}").inventory;
}

// WalletOf(120, 3) yields balance 120 for currency 25 and 3 for currency 28. Both entries are
// written even when an amount is zero.
inline std::shared_ptr<orvex::Wallet> WalletOf(int stars, int diamonds) {
  return PlayerData(R"({"currencies": [{"id": 25, "currentBalance": )" + std::to_string(stars) +
                        R"(}, {"id": 28, "currentBalance": )" + std::to_string(diamonds) + "}]}",
                    R"({"items": [], "uniqueItems": []})")
      .wallet;
}

// Parses the text into the plain data type first, then wraps that in the promotion the shop code
// works with.
inline orvex::Promotion PromotionOf(const std::string& json) {
  return orvex::Promotion(orvex::JsonHelper::getObjectFromJson<orvex::OrvexPromotionData>(json));
}

}  // namespace skyhop::shoptest
