#pragma once
// Envelope of an advert reward sent through "OnResponseReceived".

#include <optional>

#include "sdk/callbacks/advertisement_reward_event_data.h"
#include "sdk/core/inherited_member.h"
#include "sdk/core/orvex_response.h"

namespace orvex {

/// An `OrvexResponse` whose `data` carries an advert reward.
struct AdvertisementRewardResponse : OrvexResponse {
  std::optional<AdvertisementRewardEventData> data;

  static const records::RecordInfo& RecordInfo() {
    using T = AdvertisementRewardResponse;
    static const records::RecordInfo info = records::MakeRecord<T>(
        "AdvertisementRewardResponse", records::InheritedMember<T, &T::name>("name"),
        records::InheritedMember<T, &T::type>("type"),
        records::InheritedMember<T, &T::action>("action"),
        records::InheritedMember<T, &T::message>("message"),
        records::InheritedMember<T, &T::data>("data"));
    return info;
  }
};

}  // namespace orvex
