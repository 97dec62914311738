#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/bundle.h"
#include "sdk/game_data/currency.h"
#include "sdk/game_data/game_data_type.h"
#include "sdk/game_data/indexed_list.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/shop.h"

namespace orvex {

/// The catalogue (game data) as the native SDK last sent it: currencies,
/// items, bundles and the shop layout, with first-match lookups.
///
/// The three lists are created with the helper and kept for its whole life;
/// each document refills them. Objects handed out earlier stay valid and keep
/// the old values. A document is read completely into new objects before
/// anything is replaced, so a document that cannot be read leaves the whole
/// previous catalogue in place. Main thread only.
class OrvexGameDataHelper {
 public:
  using GameDataType = orvex::GameDataType;

  /// In document order, duplicates kept.
  IndexedList<Currency> Currencies;
  IndexedList<Item> Items;
  IndexedList<Bundle> Bundles;
  /// Null until the first document arrives; a new object for every document.
  std::shared_ptr<orvex::Shop> Shop;

  /// Parses `orvexGameDataString` as an `OrvexGameData` document and
  /// replaces the catalogue with it; an array missing from the document
  /// empties its list, a missing "shop" gives a `Shop` without tabs.
  /// An absent argument or the JSON literal null changes nothing.
  /// @throws JsonError when the text cannot be read (after the reader's log
  /// line); the previous catalogue stays.
  void UpdateOrvexGameData(const std::optional<std::string>& orvexGameDataString);
  /// The same for a text that is present (no copy of the document is made).
  void UpdateOrvexGameData(const std::string& orvexGameDataString);

  /// The first currency with that id or name, or null. A currency without a
  /// name never matches.
  std::shared_ptr<Currency> GetCurrency(int32_t currencyId) const;
  std::shared_ptr<Currency> GetCurrency(const std::optional<std::string>& currencyName) const;
  /// The first item with that id or name, or null.
  std::shared_ptr<Item> GetItem(int32_t itemId) const;
  std::shared_ptr<Item> GetItem(const std::optional<std::string>& itemName) const;
  /// The first gacha box (`IsGacha`) with that id or name, or null; items of
  /// that id or name that are not gacha boxes are skipped.
  std::shared_ptr<Item> GetGacha(int32_t gachaId) const;
  std::shared_ptr<Item> GetGacha(const std::optional<std::string>& gachaName) const;
  /// A new list of every gacha box, in catalogue order.
  std::vector<std::shared_ptr<Item>> GetAllGachas() const;
  /// The first bundle with that id or name, or null.
  std::shared_ptr<Bundle> GetBundle(int32_t bundleId) const;
  std::shared_ptr<Bundle> GetBundle(const std::optional<std::string>& bundleName) const;

  /// Exact, case-sensitive: "ITEM", "GACHA", "BUNDLE", "CURRENCY",
  /// "UNIQUEITEM", "NONE" give that member; anything else, and absent, `UNKNOWN`.
  static GameDataType GetGameDataType(const std::optional<std::string>& type);

 private:
  /// The gacha boxes of `Items`, rebuilt when `Items` changed.
  const IndexedList<Item>& Gachas() const;

  mutable IndexedList<Item> gachas_;
  mutable uint64_t gachasGeneration_ = ~uint64_t{0};
};

}  // namespace orvex
