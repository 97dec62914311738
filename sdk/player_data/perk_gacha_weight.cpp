#include "sdk/player_data/perk_gacha_weight.h"

#include <string>
#include <string_view>

namespace orvex {

namespace {
// As the enumeration prints itself: the member name, or the number for a
// value that has none.
std::string TypeName(PerkGachaWeightType type) {
  std::string_view name = records::EnumToString(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}
}  // namespace

PerkGachaWeight::PerkGachaWeight(int32_t id, PerkGachaWeightType type, int32_t weight)
    : id(id), type(TypeName(type)), weight(weight) {}

}  // namespace orvex
