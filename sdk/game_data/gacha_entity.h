#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/game_data/game_data_type.h"

namespace orvex {

/// One possible outcome of a catalogue gacha box.
class GachaEntity {
 public:
  GachaEntity(int32_t id, std::optional<std::string> type, int32_t amount, int32_t weight,
              int32_t position, std::optional<std::string> imageUrl);

  /// Catalogue id of the outcome.
  int32_t Id() const { return id; }
  /// The type string mapped by `OrvexGameDataHelper::GetGameDataType`.
  GameDataType Type() const { return GameDataTypeFromString(type); }
  /// The type string as received.
  const std::optional<std::string>& TypeName() const { return type; }
  int32_t Amount() const { return amount; }
  /// Relative chance of this outcome.
  int32_t Weight() const { return weight; }
  /// The outcome's slot in the box.
  int32_t Position() const { return position; }
  const std::optional<std::string>& ImageUrl() const { return imageUrl; }

 private:
  int32_t id;
  std::optional<std::string> type;
  int32_t amount;
  int32_t weight;
  int32_t position;
  std::optional<std::string> imageUrl;
};

}  // namespace orvex
