#pragma once
// The member-table entries of the catalogue item fields, shared by the item
// records that extend `OrvexItemData` (stackable and unique inventory items).

#include <vector>

#include "sdk/core/inherited_member.h"
#include "sdk/core/records.h"
#include "sdk/game_data/orvex_item_data.h"

namespace orvex::records {

/// Entries for the sixteen `OrvexItemData` keys of record `T`, in the order
/// of the catalogue record.
template <class T>
std::vector<MemberInfo> ItemDataMembers() {
  return {InheritedMember<T, &T::id>("id"),
          InheritedMember<T, &T::name>("name"),
          InheritedMember<T, &T::initialValue>("initialValue"),
          InheritedMember<T, &T::type>("type"),
          InheritedMember<T, &T::reportingName>("reportingName"),
          InheritedMember<T, &T::imageUrl>("imageUrl"),
          InheritedMember<T, &T::displayName>("displayName"),
          InheritedMember<T, &T::displayDescription>("displayDescription"),
          InheritedMember<T, &T::isGacha>("isGacha"),
          InheritedMember<T, &T::content>("content"),
          InheritedMember<T, &T::properties>("properties"),
          InheritedMember<T, &T::limit>("limit"),
          InheritedMember<T, &T::isUnique>("isUnique"),
          InheritedMember<T, &T::allowDuplicates>("allowDuplicates"),
          InheritedMember<T, &T::shouldReroll>("shouldReroll"),
          InheritedMember<T, &T::duplicateReward>("duplicateReward")};
}

}  // namespace orvex::records
