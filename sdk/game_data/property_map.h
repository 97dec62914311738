#pragma once
// The free-form settings carried by catalogue objects and unique items: a
// string-keyed map of JSON values, in the order the server sent them, each
// value kept exactly as parsed (string, number, bool, nested object or array).

#include <nlohmann/json.hpp>

#include "sdk/core/records.h"

namespace orvex {

/// Item, bundle, shop and unique-item properties (for example a skin's
/// "speed" or a perk's "value").
using PropertyMap = OrderedMap<nlohmann::ordered_json>;

}  // namespace orvex
