// Arbitrary text into the mission, promotion and asset-bundle readers: each
// must either take the text or throw JsonError, and a text it refuses must
// leave what it held before exactly as it was (nothing half replaced or half
// appended). The first byte picks the reader; the rest is the payload.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/live_ops/asset_bundles_helper.h"
#include "sdk/missions/mission_available_data.h"
#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/mission_data_updated_data_pre.h"
#include "sdk/missions/missions_configuration_helper.h"

namespace {

// Each seed below holds exactly one entry, so the checks on refused input can compare a list's
// size with 1 and its front with a copy taken earlier.
const char* kContainers = R"([{"containerId": "c", "rewards": [{"id": 1, "type": "ITEM", "amount": 2}]}])";
const char* kMissions = R"([{"missionId": "m", "objectives": [{"type": "t", "data": {"k": [1]}}]}])";
const char* kProgress = R"([{"missionId": "m", "status": "IN_PROGRESS", "progress": {"a": 1}}])";

// Aborts rather than throws, so no handler up the stack can take a failed check for a refusal, and
// the fuzzer stops on the input that caused it.
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

// Only JsonError counts as a refusal. Any other exception passes through, reaches the fuzzer
// uncaught and ends the run.
template <class F>
bool Refused(F&& f) {
  try {
    f();
    return false;
  } catch (const orvex::JsonError&) {
    return true;
  }
}

// Two refusals are possible: the outer text may not read, or it reads and the container or mission
// text inside it does not. Only the second involves the helper, so only that one is followed by a
// comparison with the seed.
void Configuration(const std::string& text) {
  orvex::MissionsConfigurationHelper helper;
  helper.UpdateMissionConfigurationData(std::string(kContainers), std::string(kMissions));
  const auto container = helper.MissionContainers->front();
  const auto mission = helper.Missions->front();
  std::optional<orvex::MissionAvailableData> payload;
  if (Refused([&] { payload = orvex::JsonHelper::getObjectFromJson<std::optional<orvex::MissionAvailableData>>(text); }))
    return;
  if (!payload) return;
  if (Refused([&] { helper.UpdateMissionConfigurationData(payload->containers, payload->missions); })) {
    if (helper.MissionContainers->size() != 1 || helper.MissionContainers->front() != container)
      Broken("containers changed by a refused load");
    if (helper.Missions->size() != 1 || helper.Missions->front() != mission) Broken("missions changed by a refused load");
  }
  // Lookups on whatever was loaded never fail.
  helper.GetMissionsConfigurationWithPrerequisites(std::vector<std::string>{"a", ""});
  // The seed container's id is "c", so it is looked up both after a refused load, when it is still
  // there, and after an accepted one, when it may be gone.
  helper.GetMissionsConfiguration(std::string("c"));
}

void Progress(const std::string& text) {
  orvex::MissionDataHelper helper;
  // Only the mission half is seeded. The container list therefore starts empty, and the later
  // checks expect one mission entry or no containers wherever that half was unreadable.
  helper.UpdateMissionData(std::nullopt, std::string(kProgress));
  const auto entry = helper.missionProgressList->front();
  std::optional<orvex::MissionDataUpdatedDataPre> pre;
  if (Refused([&] { pre = orvex::JsonHelper::getObjectFromJson<std::optional<orvex::MissionDataUpdatedDataPre>>(text); }))
    return;
  if (!pre) return;
  const orvex::MissionDataUpdatedData built = pre->Build();
  if (built.missionProgress.size() != pre->missionProgress.size()) Broken("Build lost missions");
  // Each half on its own: one whose text reads replaces its list, one whose
  // text does not keeps it; the refresh itself never throws.
  using Helper = orvex::MissionDataHelper;
  // Passing nullopt for the other half tests each text alone, without touching the helper. If
  // containers fail and missions read, the refresh must not throw and the container list must
  // still be empty.
  const bool containersRead = !Refused([&] { Helper::ReadMissionData(pre->containers, std::nullopt); });
  const bool missionsRead = !Refused([&] { Helper::ReadMissionData(std::nullopt, pre->missions); });
  if (Refused([&] { helper.UpdateMissionData(pre->containers, pre->missions); })) Broken("the refresh threw");
  if (!missionsRead && (helper.missionProgressList->size() != 1 || helper.missionProgressList->front() != entry))
    Broken("mission progress changed by an unreadable text");
  if (!containersRead && !helper.containerProgressList->empty()) Broken("container progress changed by an unreadable text");
  // The all-or-nothing read installs nothing when either half is bad.
  Helper strict;
  strict.UpdateMissionData(std::nullopt, std::string(kProgress));
  const auto strictEntry = strict.missionProgressList->front();
  // The argument is evaluated before Install runs, so when the read throws, Install is never
  // entered and the seeded lists stay as they were.
  const bool strictRead = !Refused([&] { strict.Install(Helper::ReadMissionData(pre->containers, pre->missions)); });
  if (strictRead != (containersRead && missionsRead)) Broken("the strict read disagrees with the halves");
  if (!strictRead && (strict.missionProgressList->front() != strictEntry || !strict.containerProgressList->empty()))
    Broken("a refused strict read installed something");
  // Whatever was read writes out as a request and reads back with the same statuses.
  const std::string request = orvex::MissionDataHelper::MissionProgressJson(*helper.missionProgressList);
  const auto again = orvex::JsonHelper::getObjectFromJson<std::vector<orvex::MissionProgressData>>(request);
  if (again.size() != helper.missionProgressList->size()) Broken("request text lost entries");
  // Entries are matched by position, so the written text must keep the list's order. A status of
  // NULL_ is exempt from the comparison.
  for (std::size_t i = 0; i < again.size(); ++i)
    if (orvex::MissionStatusFromString(again[i].status) != helper.missionProgressList->at(i)->Status() &&
        helper.missionProgressList->at(i)->Status() != orvex::MissionStatus::NULL_)
      Broken("status changed on the way out");
}

void Promotions(const std::string& text) {
  orvex::PromotionsHelper helper;
  helper.UpdatePromotions(std::string(R"([{"id": 1, "affectedEntities": [{"id": 7, "type": "BUNDLE"}]}])"));
  const auto first = helper.Promotions.front();
  if (Refused([&] { helper.UpdatePromotions(text); })) {
    if (helper.Promotions.size() != 1 || helper.Promotions.front() != first) Broken("promotions changed by a refused update");
  }
  for (const auto& promotion : helper.Promotions) promotion->IsValidAt(0);
  // 7 is the id of the BUNDLE entity in the seed, so after a refusal these lookups have a match to
  // find.
  helper.GetBundlePromotion(7);
  helper.HasBundlePromotion(7);
}

void AssetBundles(const std::string& text) {
  orvex::AssetBundlesHelper helper;
  helper.UpdateAssetBundles(std::string(R"([{"name": "a", "hash": "0123456789abcdef0123456789abcdef"}])"));
  const auto first = helper.AssetBundles.front();
  if (Refused([&] { helper.UpdateAssetBundles(text); })) {
    // Size and front are both compared: size catches an appended bundle, front a replaced one.
    if (helper.AssetBundles.size() != 1 || helper.AssetBundles.front() != first)
      Broken("asset bundles appended by a refused announcement");
  }
  helper.HasAssetBundle(std::string("a"));
  helper.GetAssetBundlesOfType(std::nullopt);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // Without this, data[0] would read past the end and size - 1 would wrap to a huge length.
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // The character 0 is 48 and 48 % 4 is 0, so an input starting with 0, 1, 2 or 3 picks the
  // readers in the order below.
  switch (data[0] % 4) {
    case 0: Configuration(text); break;
    case 1: Progress(text); break;
    case 2: Promotions(text); break;
    default: AssetBundles(text); break;
  }
  return 0;
}
