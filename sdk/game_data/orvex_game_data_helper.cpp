#include "sdk/game_data/orvex_game_data_helper.h"

#include <utility>

#include "sdk/core/json_helper.h"
#include "sdk/game_data/catalogue_reader.h"
#include "sdk/game_data/orvex_game_data.h"

namespace orvex {

namespace {

// One allocation for all objects of a list instead of one per object; every
// handed-out pointer shares ownership of the whole block, so an object taken
// before a reload stays valid (and keeps its old list's block alive).
template <class T>
std::vector<std::shared_ptr<T>> SharedElements(std::vector<T>&& objects) {
  auto block = std::make_shared<std::vector<T>>(std::move(objects));
  std::vector<std::shared_ptr<T>> pointers;
  pointers.reserve(block->size());
  for (auto& object : *block) pointers.emplace_back(block, &object);
  return pointers;
}

template <class T>
std::vector<T> TakeList(std::optional<std::vector<T>>& list) {
  return list ? std::move(*list) : std::vector<T>{};
}

std::vector<ImageEntry> BuildImageEntries(std::optional<std::vector<OrvexShopImageEntry>>& records) {
  std::vector<ImageEntry> entries;
  if (!records) return entries;
  entries.reserve(records->size());
  for (auto& r : *records) entries.emplace_back(std::move(r.name), std::move(r.imageUrl));
  return entries;
}

// The slow path: the document read into records by JsonHelper (which reports
// unreadable text), then converted. Used only when the fast reader gave up.
std::optional<CatalogueReader::Document> ReadWithRecords(const std::string& text) {
  auto records = JsonHelper::getObjectFromJson<std::optional<OrvexGameData>>(text);
  if (!records) return std::nullopt;
  CatalogueReader::Document document;
  for (auto& c : TakeList(records->currencies))
    document.currencies.emplace_back(c.id, std::move(c.name), c.type, std::move(c.imageUrl),
                                     std::move(c.displayName), std::move(c.displayDescription), c.limit);
  for (auto& i : TakeList(records->items))
    document.items.emplace_back(i.id, std::move(i.name), i.type, std::move(i.imageUrl),
                                std::move(i.reportingName), std::move(i.displayName),
                                std::move(i.displayDescription), i.isGacha, std::move(i.content),
                                std::move(i.properties), i.limit, i.isUnique);
  for (auto& b : TakeList(records->bundles)) {
    std::vector<BundlePrice> prices;
    for (const auto& p : TakeList(b.prices)) prices.emplace_back(p.currencyId, p.value);
    std::vector<BundleEntity> entities;
    for (auto& e : TakeList(b.items)) entities.emplace_back(e.id, std::move(e.type), e.amount);
    document.bundles.emplace_back(b.id, std::move(b.name), std::move(prices), std::move(entities),
                                  std::move(b.imageUrl), std::move(b.displayName),
                                  std::move(b.displayDescription), std::move(b.properties));
  }
  for (auto& tab : TakeList(records->shop)) {
    std::vector<Entry> entries;
    for (auto& e : TakeList(tab.entries))
      entries.emplace_back(e.id, e.type, std::move(e.label), e.position, BuildImageEntries(e.imageEntries),
                           std::move(e.properties));
    document.tabs.emplace_back(std::move(tab.name), std::move(entries), BuildImageEntries(tab.imageEntries),
                               std::move(tab.properties));
  }
  return document;
}

}  // namespace

void OrvexGameDataHelper::UpdateOrvexGameData(const std::optional<std::string>& orvexGameDataString) {
  if (orvexGameDataString) UpdateOrvexGameData(*orvexGameDataString);
}

void OrvexGameDataHelper::UpdateOrvexGameData(const std::string& orvexGameDataString) {
  // The whole document is read into new objects before anything is
  // replaced; an unreadable one throws (after the reader's log line) with the
  // catalogue untouched.
  std::optional<CatalogueReader::Document> document = CatalogueReader::TryRead(orvexGameDataString);
  if (!document) {
    document = ReadWithRecords(orvexGameDataString);
    if (!document) return;  // the JSON literal null
  }
  if (document->isNull) return;

  auto currencies = SharedElements(std::move(document->currencies));
  auto items = SharedElements(std::move(document->items));
  auto bundles = SharedElements(std::move(document->bundles));
  auto shop = std::make_shared<orvex::Shop>(std::move(document->tabs));
  document.reset();

  Currencies.Assign(std::move(currencies));
  Items.Assign(std::move(items));
  Bundles.Assign(std::move(bundles));
  Shop = std::move(shop);
  gachas_.Clear();  // holds the old items; rebuilt on the next gacha lookup
}

std::shared_ptr<Currency> OrvexGameDataHelper::GetCurrency(int32_t currencyId) const {
  return Currencies.FindById(currencyId);
}

std::shared_ptr<Currency> OrvexGameDataHelper::GetCurrency(
    const std::optional<std::string>& currencyName) const {
  return Currencies.FindByName(currencyName, IndexedList<Currency>::NullName::NeverMatches);
}

std::shared_ptr<Item> OrvexGameDataHelper::GetItem(int32_t itemId) const { return Items.FindById(itemId); }

std::shared_ptr<Item> OrvexGameDataHelper::GetItem(const std::optional<std::string>& itemName) const {
  return Items.FindByName(itemName, IndexedList<Item>::NullName::NeverMatches);
}

const IndexedList<Item>& OrvexGameDataHelper::Gachas() const {
  if (gachasGeneration_ != Items.Generation()) {
    IndexedList<Item>::Values gachas;
    for (const auto& item : Items)
      if (item && item->IsGacha()) gachas.push_back(item);
    gachas_.Assign(std::move(gachas));
    gachasGeneration_ = Items.Generation();
  }
  return gachas_;
}

std::shared_ptr<Item> OrvexGameDataHelper::GetGacha(int32_t gachaId) const {
  // The first gacha box with this id, even when a plain item with the same id
  // comes earlier: the gacha list keeps catalogue order.
  return Gachas().FindById(gachaId);
}

std::shared_ptr<Item> OrvexGameDataHelper::GetGacha(const std::optional<std::string>& gachaName) const {
  return Gachas().FindByName(gachaName, IndexedList<Item>::NullName::NeverMatches);
}

std::vector<std::shared_ptr<Item>> OrvexGameDataHelper::GetAllGachas() const { return Gachas().values(); }

std::shared_ptr<Bundle> OrvexGameDataHelper::GetBundle(int32_t bundleId) const {
  return Bundles.FindById(bundleId);
}

std::shared_ptr<Bundle> OrvexGameDataHelper::GetBundle(const std::optional<std::string>& bundleName) const {
  return Bundles.FindByName(bundleName, IndexedList<Bundle>::NullName::NeverMatches);
}

OrvexGameDataHelper::GameDataType OrvexGameDataHelper::GetGameDataType(
    const std::optional<std::string>& type) {
  return GameDataTypeFromString(type);
}

}  // namespace orvex
