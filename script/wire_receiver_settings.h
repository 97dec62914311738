#pragma once
// The receiver's designer settings as the wire console's {"receiver": {...}}
// line names them: by field name, enumerations by member name.

#include <string>

#include "script/wire_operations.h"

namespace orvex {
class Orvex;
}

namespace wire {

/// Throws ArgError when `field` is not a designer setting or `value` has the
/// wrong type for it.
void CheckReceiverSetting(const std::string& field, const Json& value);
/// Sets `field` of `receiver` (checked first).
void ApplyReceiverSetting(orvex::Orvex& receiver, const std::string& field, const Json& value);

}  // namespace wire
