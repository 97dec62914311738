#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "sdk/game_data/game_data_type.h"

namespace orvex {

/// One entry of a bundle's contents: `Amount` of catalogue entry `Id`.
class BundleEntity {
 public:
  BundleEntity(int32_t id, std::optional<std::string> type, int32_t amount)
      : id(id), type(std::move(type)), amount(amount) {}

  int32_t Id() const { return id; }
  /// The type string mapped by `OrvexGameDataHelper::GetGameDataType`.
  GameDataType Type() const { return GameDataTypeFromString(type); }
  /// The type string as received.
  const std::optional<std::string>& TypeName() const { return type; }
  int32_t Amount() const { return amount; }

 private:
  int32_t id;
  std::optional<std::string> type;
  int32_t amount;
};

}  // namespace orvex
