#include "sdk/player_data/perk_addition.h"

#include <string>
#include <string_view>

namespace orvex {

namespace {
// As the enumeration prints itself: the member name, or the number for a
// value that has none.
std::string TypeName(PerkAdditionType type) {
  std::string_view name = records::EnumToString(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}
}  // namespace

PerkAddition::PerkAddition(int32_t id, PerkAdditionType type, int32_t additionValue)
    : id(id), type(TypeName(type)), additionValue(additionValue) {}

}  // namespace orvex
