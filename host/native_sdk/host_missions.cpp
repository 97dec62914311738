// Mission containers and missions: progress from play, the game's progress
// reports, reward claims and resets.

#include <set>

#include <algorithm>
#include <climits>

#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_sdk.h"

namespace host {

using nlohmann::json;

namespace {

// ReadProgressList accepts a reported status only if it is in this set. "NULL" belongs here
// because the game may send it, and ApplyReport then leaves the stored status alone.
const std::set<std::string> kStatuses = {"NULL", "INACTIVE", "PENDING_ACTIVATION", "IN_PROGRESS", "PENDING_COLLECTION",
                                         "COMPLETED"};

// Returns a pointer into `list`, so callers edit the stored entry in place; the pointer holds as
// long as the list does not grow. The first entry with the id wins, and nullptr means there is
// none.
json* FindEntry(json& list, const char* key, const std::string& id) {
  for (json& entry : list) {
    if (entry[key] == id) return &entry;
  }
  return nullptr;
}

/// True when every objective of `mission` is met by `progress`.
bool ObjectivesMet(const json& mission, const json& progress) {
  // One counter serves the whole mission and is compared with each target on its own. With earned
  // at 30, a target of 20 is met but a target of 50 is not, so the mission stays open.
  int64_t earned = progress.value("earned", int64_t{0});
  for (const json& objective : mission.value("objectives", json::array())) {
    // An objective without data or amount gets the target 0 and is met at once, as is a mission
    // without objectives.
    int64_t target = objective.contains("data") ? objective["data"].value("amount", int64_t{0}) : 0;
    if (earned < target) return false;
  }
  return true;
}

}  // namespace

namespace {
/// Stored mission and container progress: a list of objects.
bool ValidProgressList(const json& list) {
  // Checks the shape alone: an empty array passes, and neither ids nor statuses are looked at.
  return list.is_array() && std::all_of(list.begin(), list.end(), [](const json& entry) { return entry.is_object(); });
}
}  // namespace

// Builds the starting list from the content. A container without prerequisites is open from the
// start; the others wait as INACTIVE until ClaimEntries starts them through the unlocks of a
// claimed container.
json HostSdk::InitialContainerProgress(const Content& content) {
  json list = json::array();
  for (const json& container : content.Document("missions")["containers"]) {
    bool open = container.value("containerPrerequisites", json::array()).empty();
    list.push_back({{"containerId", container["containerId"]},
                    {"status", open ? "IN_PROGRESS" : "INACTIVE"},
                    {"lastCompleted", 0}});
  }
  return list;
}

// Same rule as for containers, plus the "earned" counter, which starts at 0 and is raised by
// FollowEarnings.
json HostSdk::InitialMissionProgress(const Content& content) {
  json list = json::array();
  for (const json& mission : content.Document("missions")["missions"]) {
    bool open = mission.value("missionPrerequisites", json::array()).empty();
    list.push_back({{"missionId", mission["missionId"]},
                    {"status", open ? "IN_PROGRESS" : "INACTIVE"},
                    {"progress", {{"earned", 0}}},
                    {"lastCompleted", 0}});
  }
  return list;
}

json HostSdk::ContainerProgress() {
  // The initial list is the fallback when the store gives no value. It is not written back here;
  // the first SaveProgress does that. The argument of value_or is evaluated on each call, so the
  // fallback is built even when it is not used.
  return store_.JsonPlayerValue(Player(), "containerProgress", ValidProgressList).value_or(InitialContainerProgress(content_));
}

json HostSdk::MissionProgress() {
  return store_.JsonPlayerValue(Player(), "missionProgress", ValidProgressList).value_or(InitialMissionProgress(content_));
}

// Both lists are written together, so a caller that changed one must also pass the other as it was
// loaded. The keys must match those read by ContainerProgress and MissionProgress.
void HostSdk::SaveProgress(const json& containers, const json& missions) {
  store_.SetPlayerValue(Player(), "containerProgress", containers.dump());
  store_.SetPlayerValue(Player(), "missionProgress", missions.dump());
}

namespace {

void SendMissionData(Outbox& out, const std::string& reason, const json& changedContainers, const json& changedMissions,
                     const json& containers, const json& missions) {
  // The changed entries travel as JSON arrays, but the full lists are dumped to strings first, so
  // the receiver has to parse "containers" and "missions" a second time.
  out.Send("MissionDataUpdated", json{{"reason", reason},
                                      {"containerProgress", changedContainers},
                                      {"missionProgress", changedMissions},
                                      {"containers", containers.dump()},
                                      {"missions", missions.dump()}}
                                     .dump());
}

/// Opens containers whose missions are all completed for collection.
void CompleteContainers(const Content& content, json& containers, const json& missions, json& changed) {
  for (json& container : containers) {
    // Containers already waiting for collection or completed are passed over, so a later claim
    // cannot open them for collection again.
    if (container["status"] != "IN_PROGRESS") continue;
    // `all` starts true and would stay true for a container without missions; `any` keeps such a
    // container from completing by itself.
    bool any = false, all = true;
    for (const json& mission : content.Document("missions")["missions"]) {
      if (mission["containerId"] != container["containerId"]) continue;
      any = true;
      for (const json& progress : missions) {
        if (progress["missionId"] == mission["missionId"] && progress["status"] != "COMPLETED") all = false;
      }
    }
    if (any && all) {
      // The status is set before the copy goes to `changed`, so the game receives the new state.
      container["status"] = "PENDING_COLLECTION";
      changed.push_back(container);
    }
  }
}

}  // namespace

void HostSdk::FollowEarnings(const PlayerChanges& changes, const std::string& reason, Outbox& out) {
  // Changes made for these three reasons do not count as earnings, for missions or for tiered
  // events.
  if (reason == "Reset" || reason == "Initial Value" || reason == "Merge") return;
  // Gives the gain for one entity in this change, or 0 if it did not change. Losses are cut to 0,
  // so spending does not undo progress: a delta of 50 counts 50, a delta of -30 counts 0. A type
  // other than "CURRENCY" is looked up among the items.
  auto earned = [&](const std::string& type, int64_t id) -> int64_t {
    if (type == "CURRENCY") {
      auto found = changes.currencies.find(id);
      return found == changes.currencies.end() ? 0 : std::max<int64_t>(0, found->second.delta);
    }
    auto found = changes.items.find(id);
    return found == changes.items.end() ? 0 : std::max<int64_t>(0, found->second.delta);
  };
  // missions
  json missions = MissionProgress();
  json changedMissions = json::array();
  for (json& progress : missions) {
    if (progress["status"] != "IN_PROGRESS") continue;
    const json* mission = content_.Mission(progress["missionId"].get<std::string>());
    // Stored progress may name a mission the content does not have; it stays in the list
    // untouched.
    if (!mission) continue;
    // Gains of all objectives go into one sum. A mission that counts currency 1 and item 7 gains
    // 12 when the change brings 10 of the one and 2 of the other.
    int64_t gained = 0;
    for (const json& objective : mission->value("objectives", json::array())) {
      // The conditional yields a temporary object, which the const reference keeps alive until the
      // end of the loop body.
      const json& data = objective.contains("data") ? objective["data"] : json::object();
      if (objective["type"] == "earnCurrency") gained += earned("CURRENCY", data.value("currencyId", int64_t{0}));
      if (objective["type"] == "earnItem") gained += earned("ITEM", data.value("itemId", int64_t{0}));
    }
    if (gained == 0) continue;
    // Stored progress that is null or of another type is replaced, because setting "earned" by key
    // on such a value would throw.
    if (!progress["progress"].is_object()) progress["progress"] = json::object();
    // The sum is formed in 64 bits and then capped: 2147483600 plus 100 is stored as 2147483647.
    progress["progress"]["earned"] = std::min<int64_t>(INT32_MAX, progress["progress"].value("earned", int64_t{0}) + gained);
    // Meeting the objectives makes the mission ready for collection, no more. The rewards are
    // granted later, when ClaimEntries handles the claim.
    if (ObjectivesMet(*mission, progress["progress"])) progress["status"] = "PENDING_COLLECTION";
    changedMissions.push_back(progress);
  }
  if (!changedMissions.empty()) {
    // Containers are loaded because SaveProgress and the message need both lists. None can
    // complete here, since CompleteContainers asks for COMPLETED missions and this step goes no
    // further than PENDING_COLLECTION.
    json containers = ContainerProgress();
    SaveProgress(containers, missions);
    SendMissionData(out, reason, json::array(), changedMissions, containers, missions);
  }
  // tiered events follow what their tiers count
  for (const json& event : ActiveTieredEvents()) {
    if (event["tiers"].empty()) continue;
    // The first tier decides which entity the event counts; the entities of later tiers are not
    // consulted.
    const json& tier = event["tiers"][0];
    int64_t gained = earned(tier["entityType"].get<std::string>(), tier["entityId"].get<int64_t>());
    if (gained == 0) continue;
    int64_t id = event["id"].get<int64_t>();
    std::string key = "tiered." + std::to_string(id);
    json state = TieredState(id);
    // The old total must be kept before the points are raised. With 40 points and a gain of 25,
    // "previous" becomes 40 and "points" 65.
    state["previous"] = state["points"];
    // Points are held where the wallet holds balances: a total past the
    // 32-bit range would make the whole progress unreadable to the game.
    state["points"] = std::min<int64_t>(INT32_MAX, state["points"].get<int64_t>() + gained);
    // The new state is stored before TieredProgress is asked for the message.
    store_.SetPlayerValue(Player(), key, state.dump());
    out.Send("TieredEventUpdated", TieredProgress(id).dump());
  }
}

namespace {

struct ProgressArgs {
  json containers = json::array();
  json missions = json::array();
  ChangeContext context;
};

}  // namespace

// Reads "[{...}]" lists: `kind` "container" or "mission". Throws on bad input.
static json ReadProgressList(HostSdk& sdk, const std::optional<std::string>& text, bool containers, int errorId) {
  // The checks below rely on this not returning: each later line uses the value that the check
  // before it has accepted.
  auto fail = [&](const std::string& why) { sdk.FailUserData(errorId, sdk.currentMethod_, why, sdk.ids_); };
  // An absent list is no error; it means there are no reports of this kind.
  if (!text) return json::array();
  if (text->size() > 256 * 1024) fail("the progress list is too long");
  // With exceptions turned off, malformed text gives a discarded value, which the next line turns
  // into an ordinary request failure.
  json list = json::parse(*text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) fail("the progress list is not a JSON array");
  const char* key = containers ? "containerId" : "missionId";
  for (const json& entry : list) {
    // The object test must come first, since value() throws on anything that is not an object.
    if (!entry.is_object() || !entry.value(key, json()).is_string()) fail(std::string("an entry has no ") + key);
    std::string id = entry[key].get<std::string>();
    // ClaimEntries dereferences the content lookup without a null check and depends on this test.
    if (containers ? !sdk.content_.Container(id) : !sdk.content_.Mission(id)) fail("unknown id " + id);
    if (entry.contains("status") && (!entry["status"].is_string() || !kStatuses.count(entry["status"].get<std::string>()))) {
      fail("unknown status for " + id);
    }
    // A null progress is let through, and ApplyReport ignores it. For containers the member is not
    // checked, because it is not used.
    if (!containers && entry.contains("progress") && !entry["progress"].is_null() && !entry["progress"].is_object()) {
      fail("the progress of " + id + " is not an object");
    }
  }
  return list;
}

namespace {

// Reads four consecutive arguments starting at `first`: 2 when two lists come before them, 1 when
// there is a single list.
ChangeContext MissionContext(const bridge::JArgs& args, std::size_t first) {
  return ChangeContext{OptString(args, first), OptString(args, first + 1), OptString(args, first + 2),
                       OptString(args, first + 3)};
}

/// Applies the game's report on one entry: statuses the host owns
/// (collection and completion) are only accepted when earned.
bool ApplyReport(const json& report, json& stored, const json* mission) {
  bool changed = false;
  if (report.contains("status")) {
    std::string status = report["status"].get<std::string>();
    bool hostOwned = status == "PENDING_COLLECTION" || status == "COMPLETED";
    // "NULL" or a repeat of the stored status asks for no change and is accepted, even when that
    // status is one the host owns.
    if (status != "NULL" && status != stored["status"]) {
      // A move to COMPLETED is refused here, as that is left to a claim. PENDING_COLLECTION passes
      // for a mission whose stored progress meets its objectives. Containers are passed with a
      // null `mission`, so they get neither.
      if (hostOwned && !(mission && status == "PENDING_COLLECTION" && ObjectivesMet(*mission, stored["progress"]))) {
        return false;
      }
      stored["status"] = status;
      changed = true;
    }
  }
  // Reported keys are merged into the stored progress; keys the report leaves out keep their
  // values.
  if (mission && report.contains("progress") && report["progress"].is_object()) {
    for (const auto& [key, value] : report["progress"].items()) {
      if (key == "earned") continue;  // counted by the host from what was earned
      stored["progress"][key] = value;
      changed = true;
    }
  }
  (void)changed;
  return true;
}

}  // namespace

void HostSdk::UpdateContainerAndMissionProgress(const bridge::JArgs& args, Outbox& out) {
  ChangeContext context = MissionContext(args, 2);
  // Must be set before the lists are read, because ReadProgressList puts `ids_` into its failures.
  ids_ = {context.transactionId, std::nullopt};
  json containerReports = ReadProgressList(*this, OptString(args, 0), true, error::ContainerOperation);
  json missionReports = ReadProgressList(*this, OptString(args, 1), false, error::MissionOperation);
  // All reports are applied to these local copies and saved after the last one is accepted, so one
  // refused report leaves the stored progress as it was.
  json containers = ContainerProgress(), missions = MissionProgress();
  json changedContainers = json::array(), changedMissions = json::array();
  for (const json& report : containerReports) {
    json* stored = FindEntry(containers, "containerId", report["containerId"].get<std::string>());
    // An id can be known to the content and still be absent from the player's stored list; that is
    // refused like a status that is not allowed.
    if (!stored || !ApplyReport(report, *stored, nullptr)) {
      FailUserData(error::ContainerOperation, currentMethod_, "status not allowed for " + report["containerId"].get<std::string>(), ids_);
    }
    changedContainers.push_back(*stored);
  }
  for (const json& report : missionReports) {
    std::string id = report["missionId"].get<std::string>();
    json* stored = FindEntry(missions, "missionId", id);
    if (!stored || !ApplyReport(report, *stored, content_.Mission(id))) {
      FailUserData(error::MissionOperation, currentMethod_, "status not allowed for " + id, ids_);
    }
    changedMissions.push_back(*stored);
  }
  SaveProgress(containers, missions);
  SendMissionData(out, context.reason.value_or(""), changedContainers, changedMissions, containers, missions);
}

void HostSdk::UpdateContainerProgress(const bridge::JArgs& args, Outbox& out) {
  // An empty mission list is slipped in at position 1, which moves the four context arguments to
  // positions 2 to 5, where the combined method reads them.
  bridge::JArgs full = {args[0], bridge::JValue("[]"), args[1], args[2], args[3], args[4]};
  UpdateContainerAndMissionProgress(full, out);
}

void HostSdk::UpdateMissionProgress(const bridge::JArgs& args, Outbox& out) {
  // Here the empty list takes position 0, the place of the containers, and the other arguments
  // move up by one.
  bridge::JArgs full = {bridge::JValue("[]"), args[0], args[1], args[2], args[3], args[4]};
  UpdateContainerAndMissionProgress(full, out);
}

namespace {

/// One of the two lists a claim works on: how its entries are named and found.
struct ClaimList {
  const char* idKey;       // "missionId", "containerId"
  const char* unlocksKey;  // what an entry starts when completed
  const char* noun;        // in the failure text
  int errorId;
  // A member pointer, so that ClaimEntries can look up either kind with the same code.
  const json* (Content::*find)(const std::string& id) const;
};
constexpr ClaimList kMissionClaims{"missionId", "missionUnlocks", "mission", error::MissionOperation, &Content::Mission};
constexpr ClaimList kContainerClaims{"containerId", "containerUnlocks", "container", error::ContainerOperation,
                                     &Content::Container};

/// Claims the reported entries of `entries`: each must wait for collection;
/// its rewards are granted, it is completed, and the inactive entries it
/// unlocks start. Changed entries go to `changed`; returns the claimed ids.
json ClaimEntries(HostSdk& sdk, const ClaimList& list, const json& reports, json& entries, json& changed,
                  const ChangeContext& context, PlayerChanges& changes) {
  json claimed = json::array();
  for (const json& report : reports) {
    std::string id = report[list.idKey].get<std::string>();
    json* stored = FindEntry(entries, list.idKey, id);
    // This also refuses an id listed twice in one claim: the first pass has set it to COMPLETED by
    // the time the second looks.
    if (!stored || (*stored)["status"] != "PENDING_COLLECTION") {
      sdk.FailUserData(list.errorId, sdk.currentMethod_,
                       std::string(list.noun) + " " + id + " is not ready for collection", sdk.ids_);
    }
    // The lookup cannot be null here, because ReadProgressList has checked each reported id
    // against the same content.
    const json& entry = *(sdk.content_.*list.find)(id);
    for (const json& reward : entry.value("rewards", json::array())) {
      sdk.GrantEntity(reward["type"].get<std::string>(), reward["id"].get<int64_t>(), reward["amount"].get<int64_t>(),
                      context, changes);
    }
    (*stored)["status"] = "COMPLETED";
    (*stored)["lastCompleted"] = sdk.store_.Now();
    changed.push_back(*stored);
    claimed.push_back(id);
    for (const json& unlock : entry.value(list.unlocksKey, json::array())) {
      json* next = FindEntry(entries, list.idKey, unlock.get<std::string>());
      // Entries already running, waiting or completed are left alone, so an unlock does not
      // restart them. One that starts here is IN_PROGRESS and cannot be claimed later in the same
      // list.
      if (next && (*next)["status"] == "INACTIVE") {
        (*next)["status"] = "IN_PROGRESS";
        changed.push_back(*next);
      }
    }
  }
  return claimed;
}

}  // namespace

void HostSdk::ClaimMissionsReward(const bridge::JArgs& args, Outbox& out) {
  ChangeContext context = MissionContext(args, 1);
  ids_ = {context.transactionId, std::nullopt};
  json reports = ReadProgressList(*this, OptString(args, 0), false, error::MissionOperation);
  json containers = ContainerProgress(), missions = MissionProgress();
  json changedMissions = json::array(), changedContainers = json::array();
  PlayerChanges changes;
  json claimed = ClaimEntries(*this, kMissionClaims, reports, missions, changedMissions, context, changes);
  // Must follow ClaimEntries: a container opens for collection once its missions are COMPLETED,
  // and the claim above is what sets that status.
  CompleteContainers(content_, containers, missions, changedContainers);
  SaveProgress(containers, missions);
  SendMissionData(out, context.reason.value_or(""), changedContainers, changedMissions, containers, missions);
  SendPlayerData(out, context.reason.value_or(""), changes, ids_, json{{"claimedMissions", claimed}});
}

void HostSdk::ClaimContainersReward(const bridge::JArgs& args, Outbox& out) {
  ChangeContext context = MissionContext(args, 1);
  ids_ = {context.transactionId, std::nullopt};
  json reports = ReadProgressList(*this, OptString(args, 0), true, error::ContainerOperation);
  // The missions are loaded just to be saved and sent along; claiming a container changes no
  // mission, hence the empty list of changed missions below.
  json containers = ContainerProgress(), missions = MissionProgress();
  json changedContainers = json::array();
  PlayerChanges changes;
  json claimed = ClaimEntries(*this, kContainerClaims, reports, containers, changedContainers, context, changes);
  SaveProgress(containers, missions);
  SendMissionData(out, context.reason.value_or(""), changedContainers, json::array(), containers, missions);
  SendPlayerData(out, context.reason.value_or(""), changes, ids_, json{{"claimedContainers", claimed}});
}

void HostSdk::ResetMissionData(const bridge::JArgs&, Outbox& out) {
  // Starts from the content without reading what is stored. Both lists are then sent as changed
  // and as full, since each entry may differ from what the game holds.
  json containers = InitialContainerProgress(content_), missions = InitialMissionProgress(content_);
  SaveProgress(containers, missions);
  SendMissionData(out, "Reset", containers, missions, containers, missions);
}

}  // namespace host
