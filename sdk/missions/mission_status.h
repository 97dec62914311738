#pragma once
// MissionStatus: where a mission container or mission stands for the player.
// `MissionDataHelper::Status` names the same type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/records.h"

namespace orvex {

/// Status of a container or mission. The wire form is the member's name;
/// `NULL_` travels as "NULL" (`NULL` itself is a macro in C++).
enum class MissionStatus : int32_t {
  NULL_ = 0,  ///< sent as "NULL"; never the result of reading a status
  INACTIVE = 1,
  PENDING_ACTIVATION = 2,
  IN_PROGRESS = 3,
  PENDING_COLLECTION = 4,
  COMPLETED = 5,
};

/// Reads a received status: exact, case-sensitive comparison with
/// "INACTIVE", "PENDING_ACTIVATION", "IN_PROGRESS", "PENDING_COLLECTION",
/// "COMPLETED"; any other text (also "NULL", "completed") and an absent text
/// give `NULL_`.
MissionStatus MissionStatusFromString(const std::optional<std::string>& status);

/// The wire name of a status ("NULL", "INACTIVE", ...). A value outside the
/// enumeration gives "NULL".
std::string_view MissionStatusName(MissionStatus status);

}  // namespace orvex

// Names for the JSON writer (results of the wire console, event payloads).
// Reading statuses never goes through this table: see MissionStatusFromString.
ORVEX_ENUM(orvex::MissionStatus, {"NULL", orvex::MissionStatus::NULL_},
           {"INACTIVE", orvex::MissionStatus::INACTIVE},
           {"PENDING_ACTIVATION", orvex::MissionStatus::PENDING_ACTIVATION},
           {"IN_PROGRESS", orvex::MissionStatus::IN_PROGRESS},
           {"PENDING_COLLECTION", orvex::MissionStatus::PENDING_COLLECTION},
           {"COMPLETED", orvex::MissionStatus::COMPLETED})
