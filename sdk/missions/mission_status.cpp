#include "sdk/missions/mission_status.h"

namespace orvex {

MissionStatus MissionStatusFromString(const std::optional<std::string>& status) {
  // "NULL" is sent but never recognised when received, so it is not in this table.
  static constexpr std::pair<std::string_view, MissionStatus> kReceived[] = {
      {"INACTIVE", MissionStatus::INACTIVE},
      {"PENDING_ACTIVATION", MissionStatus::PENDING_ACTIVATION},
      {"IN_PROGRESS", MissionStatus::IN_PROGRESS},
      {"PENDING_COLLECTION", MissionStatus::PENDING_COLLECTION},
      {"COMPLETED", MissionStatus::COMPLETED},
  };
  if (!status) return MissionStatus::NULL_;
  for (const auto& [name, value] : kReceived)
    if (*status == name) return value;
  return MissionStatus::NULL_;
}

std::string_view MissionStatusName(MissionStatus status) {
  std::string_view name = records::EnumToString(status);
  return name.empty() ? std::string_view("NULL") : name;
}

}  // namespace orvex
