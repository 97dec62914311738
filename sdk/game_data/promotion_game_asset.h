/*
 * Holds one display asset of a promotion as optional strings copied out of its record, so the
 * object does not need the record once it is built.
 */
#pragma once

#include <optional>
#include <string>

#include "sdk/game_data/orvex_promotion_game_asset.h"

namespace orvex {

/// A promotion's display asset (read-only; strings unconverted). For an
/// image, `Value` is its address.
class GameAsset {
 public:
  explicit GameAsset(const OrvexPromotionGameAsset& record)
      : name(record.name), locale(record.locale), position(record.position), type(record.type),
        value(record.value) {}

  // The getters return references into this object, so a caller that outlives it, or that changes
  // the list holding it, needs its own copy.
  const std::optional<std::string>& Name() const { return name; }
  const std::optional<std::string>& Locale() const { return locale; }
  const std::optional<std::string>& Position() const { return position; }
  const std::optional<std::string>& Type() const { return type; }
  const std::optional<std::string>& Value() const { return value; }

 private:
  std::optional<std::string> name;
  std::optional<std::string> locale;
  std::optional<std::string> position;
  std::optional<std::string> type;
  std::optional<std::string> value;
};

}  // namespace orvex
