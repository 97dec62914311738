#include "sdk/player_data/player_item_data.h"

#include <utility>
#include <vector>

#include "sdk/player_data/item_data_members.h"

namespace orvex {

PlayerItemData::PlayerItemData(const OrvexItemData& item) {
  id = item.id;
  name = item.name;
  initialValue = item.initialValue;
  type = item.type;
  reportingName = item.reportingName;
  imageUrl = item.imageUrl;
  displayName = item.displayName;
  displayDescription = item.displayDescription;
  isGacha = item.isGacha;
  content = item.content;
  properties = item.properties;
  limit = item.limit;
  isUnique = item.isUnique;
}

PlayerItemData PlayerItemData::Clone() const {
  // The converting constructor already copies exactly the item fields a clone
  // keeps (and leaves the gacha rules at their defaults); values make the
  // content list and the property map independent of this record.
  PlayerItemData copy(static_cast<const OrvexItemData&>(*this));
  copy.amount = amount;
  copy.delta = delta;
  copy.value = value;
  copy.overflow = overflow;
  return copy;
}

const records::RecordInfo& PlayerItemData::RecordInfo() {
  using T = PlayerItemData;
  static const records::RecordInfo info = [] {
    std::vector<records::MemberInfo> members = records::ItemDataMembers<T>();
    members.push_back(records::InheritedMember<T, &T::amount>("amount"));
    members.push_back(records::InheritedMember<T, &T::delta>("delta"));
    members.push_back(records::InheritedMember<T, &T::value>("value"));
    members.push_back(records::InheritedMember<T, &T::overflow>("overflow"));
    // The table indexes its names when built, so it is built complete.
    return records::RecordInfo("PlayerItemData", std::move(members));
  }();
  return info;
}

}  // namespace orvex
