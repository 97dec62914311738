#pragma once
// Envelope of a push-notification reward sent through "OnResponseReceived".

#include <optional>

#include "sdk/core/inherited_member.h"
#include "sdk/callbacks/push_reward_event_data.h"
#include "sdk/core/orvex_response.h"

namespace orvex {

/// An `OrvexResponse` (its `type` is "notificationreward") whose `data`
/// carries the reward. `data` or `data->eventData` may be absent: the
/// reward is still delivered and the subscriber finds the parts missing.
struct PushNotificationRewardResponse : OrvexResponse {
  std::optional<PushRewardEventData> data;

  static const records::RecordInfo& RecordInfo() {
    using T = PushNotificationRewardResponse;
    static const records::RecordInfo info = records::MakeRecord<T>(
        "PushNotificationRewardResponse", records::InheritedMember<T, &T::name>("name"),
        records::InheritedMember<T, &T::type>("type"),
        records::InheritedMember<T, &T::action>("action"),
        records::InheritedMember<T, &T::message>("message"),
        records::InheritedMember<T, &T::data>("data"));
    return info;
  }
};

}  // namespace orvex
