#pragma once

#include <cstdint>

#include "sdk/core/inherited_member.h"
#include "sdk/core/records.h"
#include "sdk/game_data/orvex_currency_data.h"

namespace orvex {

/// A currency of a wallet document: the catalogue fields plus the player's
/// balance.
struct PlayerCurrencyData : OrvexCurrencyData {
  int32_t currentBalance = 0;
  /// The change the producing update made to the balance.
  int32_t delta = 0;
  /// The part of a change that overflowed the currency's limit.
  int32_t overflow = 0;

  PlayerCurrencyData() = default;
  /// Copies the eight catalogue fields; balance, delta and overflow stay 0.
  explicit PlayerCurrencyData(const OrvexCurrencyData& currency) : OrvexCurrencyData(currency) {}

  /// A new record with all eleven fields copied.
  PlayerCurrencyData Clone() const { return *this; }

  static const records::RecordInfo& RecordInfo() {
    using T = PlayerCurrencyData;
    static const records::RecordInfo info = records::MakeRecord<T>(
        "PlayerCurrencyData", records::InheritedMember<T, &T::id>("id"),
        records::InheritedMember<T, &T::name>("name"),
        records::InheritedMember<T, &T::initialValue>("initialValue"),
        records::InheritedMember<T, &T::type>("type"),
        records::InheritedMember<T, &T::imageUrl>("imageUrl"),
        records::InheritedMember<T, &T::displayName>("displayName"),
        records::InheritedMember<T, &T::displayDescription>("displayDescription"),
        records::InheritedMember<T, &T::limit>("limit"),
        records::InheritedMember<T, &T::currentBalance>("currentBalance"),
        records::InheritedMember<T, &T::delta>("delta"),
        records::InheritedMember<T, &T::overflow>("overflow"));
    return info;
  }
};

}  // namespace orvex
