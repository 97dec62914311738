#pragma once
// DailyBonus: the SDK-side copy of the native daily-bonus configuration.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/live_ops/orvex_daily_bonus.h"

namespace orvex {

class DailyBonus {
 public:
  /// One reward of a day.
  class Collectible {
   public:
    explicit Collectible(const OrvexDailyBonus::Collectible& record)
        : id_(record.id), type_(record.type), amount_(record.amount) {}
    int32_t Id() const { return id_; }
    const std::optional<std::string>& Type() const { return type_; }
    int32_t Amount() const { return amount_; }

   private:
    int32_t id_;
    std::optional<std::string> type_;
    int32_t amount_;
  };

  /// One calendar day and its rewards.
  class DayConfig {
   public:
    explicit DayConfig(const OrvexDailyBonus::Day& record);
    int32_t Day() const { return day_; }
    const std::optional<std::string>& Status() const { return status_; }
    std::vector<DailyBonus::Collectible> Collectibles;

   private:
    int32_t day_;
    std::optional<std::string> status_;
  };

  /// Copies every day and collectible of `record`, in order.
  explicit DailyBonus(const OrvexDailyBonus& record);

  /// Address of the asset bundle with the built-in screen.
  const std::optional<std::string>& Url() const { return url_; }
  /// "assetBundle" for the built-in screen; anything else uses the native page.
  const std::optional<std::string>& Type() const { return type_; }
  /// The calendar, in display order.
  std::vector<DayConfig> Days;

 private:
  std::optional<std::string> url_;
  std::optional<std::string> type_;
};

}  // namespace orvex
