/*
 * Copies a daily-bonus record level by level: the DailyBonus constructor builds a DayConfig for
 * each day, which in turn builds its Collectibles, keeping the record's order.
 */
#include "sdk/live_ops/daily_bonus.h"

namespace orvex {

DailyBonus::DayConfig::DayConfig(const OrvexDailyBonus::Day& record) : day_(record.day), status_(record.status) {
  Collectibles.reserve(record.collectibles.size());
  for (const OrvexDailyBonus::Collectible& collectible : record.collectibles) Collectibles.emplace_back(collectible);
}

DailyBonus::DailyBonus(const OrvexDailyBonus& record) : url_(record.url), type_(record.type) {
  Days.reserve(record.days.size());
  for (const OrvexDailyBonus::Day& day : record.days) Days.emplace_back(day);
}

}  // namespace orvex
