/*
 * Converts between catalogue items, live unique items and the flat record that is serialised for
 * them. Either constructor fills the catalogue part and sets a starting status; ForRequest then
 * overwrites the instance part from a live unique item. RecordInfo supplies the member table that
 * goes with the record, so a new field has to be added there as well as to the copying code.
 */
#include "sdk/player_data/unique_player_item_data.h"

#include <string>
#include <utility>
#include <vector>

#include "sdk/game_data/game_data_type.h"
#include "sdk/game_data/item.h"
#include "sdk/player_data/item_data_members.h"
#include "sdk/player_data/unique_player_item.h"

namespace orvex {

namespace {
constexpr const char* kStatusNone = "NONE";
}

// Leaves reportingName and initialValue at their defaults, so records made by ForRequest do not
// carry them either.
UniquePlayerItemData::UniquePlayerItemData(const Item& item) {
  id = item.Id();
  name = item.Name();
  type = item.Type();
  imageUrl = item.ImageUrl;
  displayName = item.DisplayName();
  displayDescription = item.DisplayDescription();
  isGacha = item.IsGacha();
  properties = item.Properties();
  limit = item.Limit();
  isUnique = item.IsUnique();
  // The list is created only when there are entities, so an item without them has absent content
  // rather than an empty list.
  if (!item.Entities().empty()) {
    content.emplace();
    content->reserve(item.Entities().size());
    for (const auto& entity : item.Entities()) {
      OrvexGachaContent c;
      c.id = entity.Id();
      // The mapped type's name, so an unrecognised type travels as "UNKNOWN".
      c.type = std::string(GameDataTypeName(entity.Type()));
      c.amount = entity.Amount();
      c.weight = entity.Weight();
      c.position = entity.Position();
      c.imageUrl = entity.ImageUrl();
      content->push_back(std::move(c));
    }
  }
  status = kStatusNone;
}

// Copies content as it stands, so the type strings of its entries are kept, while the constructor
// above writes mapped type names.
UniquePlayerItemData::UniquePlayerItemData(const OrvexItemData& record) {
  id = record.id;
  name = record.name;
  initialValue = record.initialValue;
  type = record.type;
  imageUrl = record.imageUrl;
  displayName = record.displayName;
  displayDescription = record.displayDescription;
  isGacha = record.isGacha;
  content = record.content;
  properties = record.properties;
  limit = record.limit;
  isUnique = record.isUnique;
  status = kStatusNone;
}

// Fields are listed by hand, so one that is not named here stays at its default in the copy.
UniquePlayerItemData UniquePlayerItemData::Clone() const {
  UniquePlayerItemData copy;
  copy.uniqueId = uniqueId;
  copy.amount = amount;
  copy.delta = delta;
  copy.status = status;
  copy.uniqueProperties = uniqueProperties;
  copy.id = id;
  copy.name = name;
  copy.initialValue = initialValue;
  copy.type = type;
  copy.reportingName = reportingName;
  copy.displayName = displayName;
  copy.displayDescription = displayDescription;
  copy.imageUrl = imageUrl;
  copy.isGacha = isGacha;
  copy.content = content;
  copy.properties = properties;
  copy.limit = limit;
  copy.isUnique = isUnique;
  return copy;
}

UniquePlayerItemData UniquePlayerItemData::ForRequest(const Item& catalogueItem,
                                                      const UniquePlayerItem& uniqueItem) {
  UniquePlayerItemData record(catalogueItem);
  // Replaces the "NONE" set by the constructor, even when the unique item's status is absent.
  record.status = uniqueItem.Status();
  record.uniqueId = uniqueItem.UniqueId();
  record.amount = uniqueItem.Amount();
  record.delta = uniqueItem.Delta();
  record.uniqueProperties = uniqueItem.UniqueProperties();
  return record;
}

const records::RecordInfo& UniquePlayerItemData::RecordInfo() {
  using T = UniquePlayerItemData;
  // Built on the first call and shared by later ones, so the returned reference stays valid until
  // the program's static objects are destroyed.
  static const records::RecordInfo info = [] {
    // The catalogue members come first and the five instance members follow them.
    std::vector<records::MemberInfo> members = records::ItemDataMembers<T>();
    members.push_back(records::InheritedMember<T, &T::uniqueId>("uniqueId"));
    members.push_back(records::InheritedMember<T, &T::amount>("amount"));
    members.push_back(records::InheritedMember<T, &T::delta>("delta"));
    members.push_back(records::InheritedMember<T, &T::status>("status"));
    members.push_back(records::InheritedMember<T, &T::uniqueProperties>("uniqueProperties"));
    // The table indexes its names when built, so it is built complete.
    return records::RecordInfo("UniquePlayerItemData", std::move(members));
  }();
  return info;
}

}  // namespace orvex
