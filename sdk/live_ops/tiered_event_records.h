#pragma once
// The answers around tiered events that carry progress: the progress page's
// address, claimed tier rewards, and the list of events with their progress.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/tiered_event_progress.h"
#include "sdk/core/inherited_member.h"
#include "sdk/live_ops/tiered_event.h"
#include "sdk/live_ops/tiered_event_reward.h"

namespace orvex {

/// The progress of an event plus the address of its progress page.
struct ShowProgressResponse : TieredEventProgress {
  std::optional<std::string> url;

  static const records::RecordInfo& RecordInfo() {
    using T = ShowProgressResponse;
    static const records::RecordInfo info = records::MakeRecord<T>(
        "ShowProgressResponse", records::InheritedMember<T, &T::tieredEventId>("tieredEventId"),
        records::InheritedMember<T, &T::currentTierId>("currentTierId"),
        records::InheritedMember<T, &T::previousAmount>("previousAmount"),
        records::InheritedMember<T, &T::currentAmount>("currentAmount"),
        records::InheritedMember<T, &T::completed>("completed"),
        records::InheritedMember<T, &T::completedTiers>("completedTiers"),
        records::InheritedMember<T, &T::claimableTiers>("claimableTiers"), records::InheritedMember<T, &T::url>("url"));
    return info;
  }
};

/// The rewards of one claimed tier.
struct TieredEventTierRewardData {
  int32_t id = 0;  ///< tier id
  std::vector<TieredEventReward> rewards;
  ORVEX_RECORD(TieredEventTierRewardData, id, rewards)
};

/// The progress after a claim plus the rewards of every tier claimed.
struct ClaimRewardData : TieredEventProgress {
  std::vector<TieredEventTierRewardData> tiers;

  static const records::RecordInfo& RecordInfo() {
    using T = ClaimRewardData;
    static const records::RecordInfo info = records::MakeRecord<T>(
        "ClaimRewardData", records::InheritedMember<T, &T::tieredEventId>("tieredEventId"),
        records::InheritedMember<T, &T::currentTierId>("currentTierId"),
        records::InheritedMember<T, &T::previousAmount>("previousAmount"),
        records::InheritedMember<T, &T::currentAmount>("currentAmount"),
        records::InheritedMember<T, &T::completed>("completed"),
        records::InheritedMember<T, &T::completedTiers>("completedTiers"),
        records::InheritedMember<T, &T::claimableTiers>("claimableTiers"),
        records::InheritedMember<T, &T::tiers>("tiers"));
    return info;
  }
};

/// Events and their progress, as lists.
struct TieredEventsResponseData {
  std::vector<TieredEvent> tieredEvents;
  std::vector<TieredEventProgress> progress;
  ORVEX_RECORD(TieredEventsResponseData, tieredEvents, progress)
};

/// Events and their progress by event id; both maps empty at creation.
struct TieredEventsOverview {
  std::map<int32_t, TieredEvent> tieredEvents;
  std::map<int32_t, TieredEventProgress> progress;

  TieredEventsOverview() = default;
  /// Indexes `data` by event id (`progress` by `tieredEventId`); when an id
  /// repeats, the later entry is kept.
  explicit TieredEventsOverview(const TieredEventsResponseData& data) {
    for (const TieredEvent& event : data.tieredEvents) tieredEvents.insert_or_assign(event.id, event);
    for (const TieredEventProgress& p : data.progress) progress.insert_or_assign(p.tieredEventId, p);
  }
};

}  // namespace orvex
