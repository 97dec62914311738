/*
 * Keeps the client's container and mission progress lists and sends changes to the native side.
 * Incoming JSON text is parsed into fresh entries by ReadProgress, gathered in a Refresh and
 * swapped into the lists by Install; the lookups read from those lists. Requests go the other way:
 * they serialise the progress objects the caller passes and hand the text to the Orvex instance,
 * leaving the mirror as it is, so an answer shows up here only through a later refresh. The
 * templates at the top serve both kinds of entry.
 */
#include "sdk/missions/mission_data_helper.h"

#include <utility>

#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"

namespace orvex {

namespace {

// Scans in list order and returns the shared entry itself, not a copy, so a caller that changes it
// changes the list's entry too. With duplicate ids the earliest one wins. Null pointers are passed
// over before the predicate dereferences them.
template <class Entry, class Matches>
std::shared_ptr<Entry> FindFirst(const std::vector<std::shared_ptr<Entry>>& list, Matches matches) {
  for (const auto& entry : list)
    if (entry && matches(*entry)) return entry;
  return nullptr;
}

// Entries are shared with the mirror in both cases; only the vector differs. If the mirror holds
// entries with the statuses IN_PROGRESS, NULL_, IN_PROGRESS, asking for IN_PROGRESS gives a new
// list of two, while asking for NULL_ gives all three, not just the middle one.
template <class Entry>
std::shared_ptr<const std::vector<std::shared_ptr<Entry>>> WithStatus(
    const std::shared_ptr<std::vector<std::shared_ptr<Entry>>>& list, MissionStatus status) {
  // NULL_ means "every status": the mirror's own list, so callers holding it
  // see later refreshes.
  if (status == MissionStatus::NULL_) return list;
  auto filtered = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
  // The filter is applied once: an entry whose status changes afterwards stays in this list,
  // although the new status is visible through the shared pointer.
  for (const auto& entry : *list)
    if (entry && entry->Status() == status) filtered->push_back(entry);
  return filtered;
}

// Takes each entry's state at the moment of the call through ToData. Because null pointers are
// dropped, a list of entry, null, entry gives a two-element array, so positions in the JSON can
// differ from positions in the list.
template <class Entry, class Data>
std::string ProgressJson(const std::vector<std::shared_ptr<Entry>>& list) {
  std::vector<Data> records;
  records.reserve(list.size());
  for (const auto& entry : list)
    if (entry) records.push_back(entry->ToData());
  return JsonHelper::getJSONFromObject(records);
}

/// The entries of a progress document, or nullopt when the text is absent or
/// the JSON literal null. Throws JsonError for anything unreadable.
template <class Entry, class Data>
std::optional<std::vector<std::shared_ptr<Entry>>> ReadProgress(const std::optional<std::string>& text) {
  // Nullopt and an empty vector mean different things to Install: the text "[]" gives a present
  // but empty vector, which clears the list, whereas nullopt keeps the old contents.
  if (!text) return std::nullopt;
  // A null element describes nothing and is skipped.
  auto records = JsonHelper::getObjectFromJson<std::optional<std::vector<std::optional<Data>>>>(*text);
  if (!records) return std::nullopt;
  std::vector<std::shared_ptr<Entry>> entries;
  entries.reserve(records->size());
  for (auto& record : *records)
    if (record) entries.push_back(std::make_shared<Entry>(std::move(*record)));
  return entries;
}

}  // namespace

// This is the one place the two pointers are set, since they are const members. Lookups
// dereference them unchecked, so both must exist from the start; before the first refresh a search
// simply finds nothing.
MissionDataHelper::MissionDataHelper()
    : containerProgressList(std::make_shared<ContainerProgressList>()),
      missionProgressList(std::make_shared<MissionProgressList>()) {}

// ---- lookups ---------------------------------------------------------------------

std::shared_ptr<const MissionDataHelper::ContainerProgressList> MissionDataHelper::GetUserAllContainerProgress(
    Status containerStatus) const {
  // The const in the result protects the vector, not its elements: a caller cannot add or remove
  // entries but can still change the status of one.
  return WithStatus(containerProgressList, containerStatus);
}

std::shared_ptr<ContainerProgress> MissionDataHelper::GetContainerProgress(
    const std::optional<std::string>& containerId) const {
  // Optionals compare by presence first, so an absent id and an empty string are different ids.
  return FindFirst(*containerProgressList,
                   [&containerId](const ContainerProgress& entry) { return entry.ContainerId() == containerId; });
}

std::shared_ptr<const MissionDataHelper::MissionProgressList> MissionDataHelper::GetUserAllMissionProgress(
    Status missionStatus) const {
  return WithStatus(missionProgressList, missionStatus);
}

std::shared_ptr<MissionProgress> MissionDataHelper::GetMissionProgress(
    const std::optional<std::string>& missionId) const {
  return FindFirst(*missionProgressList,
                   [&missionId](const MissionProgress& entry) { return entry.MissionId() == missionId; });
}

// ---- requests ------------------------------------------------------------------------
// The implementation's operations take the strings in the order reason,
// reasonDetails, location, transactionId and put them on the wire as reason,
// location, reasonDetails, transactionId.

void MissionDataHelper::UpdateContainerAndMissionProgress(const ContainerProgressList& containerList,
                                                          const MissionProgressList& missionList,
                                                          const std::optional<std::string>& reason,
                                                          const std::optional<std::string>& reasonDetails,
                                                          const std::optional<std::string>& location,
                                                          const std::optional<std::string>& transactionId) const {
  // Both lists become text before the call, so changing an entry after this returns does not alter
  // the request already made.
  Orvex::Instance().UpdateContainerAndMissionProgress(ContainerProgressJson(containerList),
                                                      MissionProgressJson(missionList), reason, reasonDetails,
                                                      location, transactionId);
}

void MissionDataHelper::UpdateContainerProgress(const ContainerProgress& containerProgress,
                                                const std::optional<std::string>& reason,
                                                const std::optional<std::string>& reasonDetails,
                                                const std::optional<std::string>& location,
                                                const std::optional<std::string>& transactionId) const {
  // The list type holds shared pointers and a plain reference carries no ownership, so a copy of
  // the caller's object is wrapped for the list overload, which does the sending.
  UpdateContainerProgress(ContainerProgressList{std::make_shared<ContainerProgress>(containerProgress)}, reason,
                          reasonDetails, location, transactionId);
}

void MissionDataHelper::UpdateContainerProgress(const ContainerProgressList& containerList,
                                                const std::optional<std::string>& reason,
                                                const std::optional<std::string>& reasonDetails,
                                                const std::optional<std::string>& location,
                                                const std::optional<std::string>& transactionId) const {
  Orvex::Instance().UpdateContainerProgress(ContainerProgressJson(containerList), reason, reasonDetails, location,
                                            transactionId);
}

void MissionDataHelper::UpdateMissionProgress(const MissionProgress& missionProgress,
                                              const std::optional<std::string>& reason,
                                              const std::optional<std::string>& reasonDetails,
                                              const std::optional<std::string>& location,
                                              const std::optional<std::string>& transactionId) const {
  UpdateMissionProgress(MissionProgressList{std::make_shared<MissionProgress>(missionProgress)}, reason,
                        reasonDetails, location, transactionId);
}

void MissionDataHelper::UpdateMissionProgress(const MissionProgressList& missionList,
                                              const std::optional<std::string>& reason,
                                              const std::optional<std::string>& reasonDetails,
                                              const std::optional<std::string>& location,
                                              const std::optional<std::string>& transactionId) const {
  Orvex::Instance().UpdateMissionProgress(MissionProgressJson(missionList), reason, reasonDetails, location,
                                          transactionId);
}

void MissionDataHelper::ClaimContainersReward(const ContainerProgress& containerProgress,
                                              const std::optional<std::string>& reason,
                                              const std::optional<std::string>& reasonDetails,
                                              const std::optional<std::string>& location,
                                              const std::optional<std::string>& transactionId) const {
  // The claim carries the status and completion time of the object passed in. The mirror is not
  // consulted and no status is checked before sending.
  ClaimContainersReward(ContainerProgressList{std::make_shared<ContainerProgress>(containerProgress)}, reason,
                        reasonDetails, location, transactionId);
}

void MissionDataHelper::ClaimContainersReward(const ContainerProgressList& containerList,
                                              const std::optional<std::string>& reason,
                                              const std::optional<std::string>& reasonDetails,
                                              const std::optional<std::string>& location,
                                              const std::optional<std::string>& transactionId) const {
  Orvex::Instance().ClaimContainersReward(ContainerProgressJson(containerList), reason, reasonDetails, location,
                                          transactionId);
}

void MissionDataHelper::ClaimMissionsReward(const MissionProgress& missionProgress,
                                            const std::optional<std::string>& reason,
                                            const std::optional<std::string>& reasonDetails,
                                            const std::optional<std::string>& location,
                                            const std::optional<std::string>& transactionId) const {
  ClaimMissionsReward(MissionProgressList{std::make_shared<MissionProgress>(missionProgress)}, reason,
                      reasonDetails, location, transactionId);
}

void MissionDataHelper::ClaimMissionsReward(const MissionProgressList& missionList,
                                            const std::optional<std::string>& reason,
                                            const std::optional<std::string>& reasonDetails,
                                            const std::optional<std::string>& location,
                                            const std::optional<std::string>& transactionId) const {
  Orvex::Instance().ClaimMissionsReward(MissionProgressJson(missionList), reason, reasonDetails, location,
                                        transactionId);
}

// ---- refresh -------------------------------------------------------------------------------

void MissionDataHelper::UpdateMissionData(const std::optional<std::string>& containerProgressValues,
                                          const std::optional<std::string>& missionProgressValues) {
  // Each half on its own: an unreadable container text (already logged by
  // JsonHelper) must not keep a good mission text from applying.
  Refresh refresh;
  // When ReadProgress throws, the assignment never happens, so this half of the refresh stays
  // nullopt and Install skips it.
  try {
    refresh.containers = ReadProgress<ContainerProgress, ContainerProgressData>(containerProgressValues);
  } catch (const JsonError&) {
  }
  // Runs whatever became of the containers: with a broken container text and "[]" for the
  // missions, the container list keeps its entries and the mission list is emptied.
  try {
    refresh.missions = ReadProgress<MissionProgress, MissionProgressData>(missionProgressValues);
  } catch (const JsonError&) {
  }
  Install(std::move(refresh));
}

// The all-or-nothing counterpart of UpdateMissionData. Nothing is caught here, so an unreadable
// mission text also discards the containers already built, and the caller gets the exception
// before it has anything to install.
MissionDataHelper::Refresh MissionDataHelper::ReadMissionData(
    const std::optional<std::string>& containerProgressValues,
    const std::optional<std::string>& missionProgressValues) {
  Refresh refresh;
  refresh.containers = ReadProgress<ContainerProgress, ContainerProgressData>(containerProgressValues);
  refresh.missions = ReadProgress<MissionProgress, MissionProgressData>(missionProgressValues);
  return refresh;
}

// Swaps the contents of the vectors, not the pointers, so everyone holding the list object sees
// the new entries. The old entries end up in the by-value parameter and are released with it,
// except those still held elsewhere. Iterators and element references taken from a list earlier do
// not survive its refresh, so code looping over the mirror must not trigger one.
void MissionDataHelper::Install(Refresh refresh) {
  if (refresh.containers) containerProgressList->swap(*refresh.containers);
  if (refresh.missions) missionProgressList->swap(*refresh.missions);
}

// ---- serialisation ------------------------------------------------------------------------

std::string MissionDataHelper::ContainerProgressJson(const ContainerProgressList& list) {
  // The record type cannot be deduced from the argument, so both types are spelled out.
  return ProgressJson<ContainerProgress, ContainerProgressData>(list);
}

std::string MissionDataHelper::MissionProgressJson(const MissionProgressList& list) {
  return ProgressJson<MissionProgress, MissionProgressData>(list);
}

}  // namespace orvex
