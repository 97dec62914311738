#include "sdk/game_data/game_data_type.h"

namespace orvex {

GameDataType GameDataTypeFromString(std::string_view type) {
  // Exact comparison on purpose: the server writes these in upper case, and a
  // near miss ("item", "ITEM ") is a configuration error the client reports
  // as UNKNOWN rather than guessing.
  if (type == "ITEM") return GameDataType::ITEM;
  if (type == "GACHA") return GameDataType::GACHA;
  if (type == "BUNDLE") return GameDataType::BUNDLE;
  if (type == "CURRENCY") return GameDataType::CURRENCY;
  if (type == "UNIQUEITEM") return GameDataType::UNIQUEITEM;
  if (type == "NONE") return GameDataType::NONE;
  return GameDataType::UNKNOWN;
}

GameDataType GameDataTypeFromString(const std::optional<std::string>& type) {
  return type ? GameDataTypeFromString(std::string_view(*type)) : GameDataType::UNKNOWN;
}

std::string_view GameDataTypeName(GameDataType type) {
  std::string_view name = records::EnumToString(type);
  return name.empty() ? std::string_view("UNKNOWN") : name;
}

}  // namespace orvex
