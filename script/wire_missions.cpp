// Wire operations of missions: the mission-progress requests in their
// parameter order, the progress refresh and lookups, the mission
// configuration lookups. (The console prints the events of every callback
// object, these included, from wire_events.cpp.)
//
// Progress objects are JSON objects in their record form
// ({"containerId", "status", "lastCompleted"} and {"missionId", "status",
// "progress", "lastCompleted"}; statuses by name, "NULL" for none). A request
// that takes one object or a list takes either a JSON object (the one-entry
// form) or an array; null counts as an empty list.

#include <string>
#include <vector>

#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/missions_configuration_helper.h"
#include "script/wire_values.h"

namespace wire {
namespace {

using orvex::MissionDataHelper;
using orvex::MissionStatus;

// The helpers are fetched from Sdk() on each use, so no operation holds on to one between lines.
MissionDataHelper& Progress() { return Sdk().MissionData(); }
orvex::MissionsConfigurationHelper& Configuration() { return Sdk().MissionsConfiguration(); }

// Reads a list of container progress for a request. Null gives an empty list, and each record is
// wrapped in a new shared object, so the helper can keep entries after the operation ends.
MissionDataHelper::ContainerProgressList ContainerList(const OpCall& call, std::size_t i) {
  MissionDataHelper::ContainerProgressList list;
  if (call.Arg(i).is_null()) return list;
  // The whole array is converted to records before the first entry is wrapped, so a bad entry
  // raises its error before the request is made.
  for (const auto& record : call.Record<std::vector<orvex::ContainerProgressData>>(i))
    list.push_back(std::make_shared<orvex::ContainerProgress>(record));
  return list;
}

// Works like ContainerList for mission progress, except that each record is moved into its shared
// object. The records are not used again after the loop.
MissionDataHelper::MissionProgressList MissionList(const OpCall& call, std::size_t i) {
  MissionDataHelper::MissionProgressList list;
  if (call.Arg(i).is_null()) return list;
  for (auto& record : call.Record<std::vector<orvex::MissionProgressData>>(i))
    list.push_back(std::make_shared<orvex::MissionProgress>(std::move(record)));
  return list;
}

/// A status argument by name: "NULL" or one of the five received names.
MissionStatus StatusArg(const OpCall& call, std::size_t i) {
  const std::string name = call.RequiredText(i);
  // "NULL" has to be handled before parsing, because the parser's NULL_ is taken below to mean an
  // unknown name. Without this line a script asking for "NULL" would get the error meant for a
  // misspelled status.
  if (name == "NULL") return MissionStatus::NULL_;
  MissionStatus status = orvex::MissionStatusFromString(name);
  if (status == MissionStatus::NULL_)
    throw ArgError("argument " + std::to_string(i) + " of " + call.name + " must be a status name");
  return status;
}

/// Runs the one-entry form for an object argument and the list form otherwise.
template <class Single, class Many>
void OneOrMany(const OpCall& call, Single single, Many many) {
  // Argument 0 alone decides. An object such as {"containerId": "c1"} takes the one-entry form; an
  // array or null takes the list form, where null becomes an empty list. Other types also go there
  // and are left to the record reader. The chosen callable runs at once, so it may refer to the
  // handler's locals.
  if (call.Arg(0).is_object()) single();
  else many();
}

// The name is turned into a std::string so that it is stored as JSON text.
Json StatusJson(MissionStatus status) { return std::string(orvex::MissionStatusName(status)); }

// The keys are those of the record form that requests accept, so a printed entry can be pasted
// back as an argument. Keep both forms in step when changing a key.
Json ContainerJson(const orvex::ContainerProgress& progress) {
  return Json{{"containerId", ToJson(progress.ContainerId())},
              {"status", StatusJson(progress.Status())},
              {"lastCompleted", progress.LastCompleted()}};
}

// Mirrors ContainerJson with the mission's id and its progress value added, again in the form the
// mission requests read.
Json MissionProgressJson(const orvex::MissionProgress& progress) {
  return Json{{"missionId", ToJson(progress.MissionId())},
              {"status", StatusJson(progress.Status())},
              {"progress", ToJson(progress.Progress())},
              {"lastCompleted", progress.LastCompleted()}};
}

// Converts a list of pointers with the given form. A null entry becomes JSON null and keeps its
// place, so three entries print as three. Starting from an array matters for an empty list, which
// prints as [] and not as null.
template <class List, class Form>
Json ListJson(const List& list, Form form) {
  Json out = Json::array();
  for (const auto& entry : list) out.push_back(entry ? form(*entry) : Json());
  return out;
}

// Shared by activation costs, mission rewards and container rewards, so the three print with the
// same keys. The type is optional and passes through ToJson.
Json RewardJson(int32_t id, const std::optional<std::string>& type, int32_t amount) {
  return Json{{"id", id}, {"type", ToJson(type)}, {"amount", amount}};
}

// Flattens one configured mission. The nested lists are built first as arrays, so a mission
// without costs, objectives or rewards prints [] for them, and are then moved into the result to
// avoid copying.
Json MissionJson(const orvex::Mission& mission) {
  Json costs = Json::array();
  for (const auto& c : mission.ActivationCost()) costs.push_back(RewardJson(c.Id(), c.Type(), c.Amount()));
  Json objectives = Json::array();
  // Objectives have a type and data in place of an id and an amount, so RewardJson does not fit
  // them.
  for (const auto& o : mission.Objectives()) objectives.push_back(Json{{"type", ToJson(o.Type())}, {"data", ToJson(o.Data())}});
  Json rewards = Json::array();
  for (const auto& r : mission.Rewards()) rewards.push_back(RewardJson(r.Id(), r.Type(), r.Amount()));
  return Json{{"missionId", ToJson(mission.MissionId())},
              {"containerId", ToJson(mission.ContainerId())},
              {"missionPrerequisites", ToJson(mission.MissionPrerequisites())},
              {"missionUnlocks", ToJson(mission.MissionUnlocks())},
              {"gamePrerequisites", ToJson(mission.GamePrerequisites())},
              {"gameUnlocks", ToJson(mission.GameUnlocks())},
              {"activationCost", std::move(costs)},
              {"objectives", std::move(objectives)},
              {"rewards", std::move(rewards)},
              {"properties", ToJson(mission.Properties())}};
}

// Follows the layout of MissionJson for a container. Its rewards go through RewardJson too, so
// scripts can read container and mission rewards in the same way.
Json MissionContainerJson(const orvex::MissionContainer& container) {
  Json rewards = Json::array();
  for (const auto& r : container.Rewards()) rewards.push_back(RewardJson(r.Id(), r.Type(), r.Amount()));
  return Json{{"containerId", ToJson(container.ContainerId())},
              {"containerPrerequisites", ToJson(container.ContainerPrerequisites())},
              {"containerUnlocks", ToJson(container.ContainerUnlocks())},
              {"rewards", std::move(rewards)},
              {"properties", ToJson(container.Properties())}};
}

const OpRegistration kMissionProgress({
    {"MissionData.UpdateContainerAndMissionProgress",
     [](const OpCall& c) {
       // This request takes two lists, so its four texts are arguments 2 to 5, while the
       // single-list requests below have them at 1 to 4. A null list counts as empty: [null,
       // [...]] sends mission progress with no containers.
       Progress().UpdateContainerAndMissionProgress(ContainerList(c, 0), MissionList(c, 1), c.Text(2), c.Text(3),
                                                    c.Text(4), c.Text(5));
     }},
    {"MissionData.UpdateContainerProgress",
     [](const OpCall& c) {
       // The JSON shape of argument 0 picks the overload: an object calls the one taking a single
       // ContainerProgress, anything else the list one. The four texts are the same in both
       // branches and must stay in the same order.
       OneOrMany(
           c,
           [&] {
             Progress().UpdateContainerProgress(orvex::ContainerProgress(c.Record<orvex::ContainerProgressData>(0)),
                                                c.Text(1), c.Text(2), c.Text(3), c.Text(4));
           },
           [&] { Progress().UpdateContainerProgress(ContainerList(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); });
     }},
    {"MissionData.UpdateMissionProgress",
     [](const OpCall& c) {
       // Same choice as for containers, with mission records. A one-element array still uses the
       // list overload, so a script can exercise both overloads with the same data.
       OneOrMany(
           c,
           [&] {
             Progress().UpdateMissionProgress(orvex::MissionProgress(c.Record<orvex::MissionProgressData>(0)),
                                              c.Text(1), c.Text(2), c.Text(3), c.Text(4));
           },
           [&] { Progress().UpdateMissionProgress(MissionList(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); });
     }},
    {"MissionData.ClaimContainersReward",
     [](const OpCall& c) {
       // Claims take the same arguments as progress updates, so a script can reuse the object it
       // sent in an update.
       OneOrMany(
           c,
           [&] {
             Progress().ClaimContainersReward(orvex::ContainerProgress(c.Record<orvex::ContainerProgressData>(0)),
                                              c.Text(1), c.Text(2), c.Text(3), c.Text(4));
           },
           [&] { Progress().ClaimContainersReward(ContainerList(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); });
     }},
    {"MissionData.ClaimMissionsReward",
     [](const OpCall& c) {
       // The mission form of the claim. Both branches read argument 0 again for themselves, since
       // the object and the array convert to different record types.
       OneOrMany(
           c,
           [&] {
             Progress().ClaimMissionsReward(orvex::MissionProgress(c.Record<orvex::MissionProgressData>(0)), c.Text(1),
                                            c.Text(2), c.Text(3), c.Text(4));
           },
           [&] { Progress().ClaimMissionsReward(MissionList(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4)); });
     }},
    {"MissionData.UpdateMissionData", [](const OpCall& c) { Progress().UpdateMissionData(c.Text(0), c.Text(1)); }},
    {"MissionData.GetUserAllContainerProgress",
     [](const OpCall& c) { c.Result(ListJson(*Progress().GetUserAllContainerProgress(StatusArg(c, 0)), ContainerJson)); }},
    {"MissionData.GetUserAllMissionProgress",
     [](const OpCall& c) {
       // The getter's result is dereferenced within this one statement, so a temporary it returns
       // stays alive while ListJson reads the list. StatusArg runs first and stops an unknown
       // status name before the lookup.
       c.Result(ListJson(*Progress().GetUserAllMissionProgress(StatusArg(c, 0)), MissionProgressJson));
     }},
    {"MissionData.GetContainerProgress",
     [](const OpCall& c) {
       // A lookup that finds nothing prints null and raises no error, so a script can test for
       // absence.
       auto found = Progress().GetContainerProgress(c.Text(0));
       c.Result(found ? ContainerJson(*found) : Json());
     }},
    {"MissionData.GetMissionProgress",
     [](const OpCall& c) {
       auto found = Progress().GetMissionProgress(c.Text(0));
       c.Result(found ? MissionProgressJson(*found) : Json());
     }},
});

// Both this table and the one above are filled during static initialization. Configuration() is
// called inside the handlers because the SDK is needed when an operation runs, not when it is
// registered.
const OpRegistration kMissionConfiguration({
    {"Missions.UpdateMissionConfigurationData",
     [](const OpCall& c) { Configuration().UpdateMissionConfigurationData(c.Text(0), c.Text(1)); }},
    {"Missions.GetContainersConfiguration",
     [](const OpCall& c) { c.Result(ListJson(*Configuration().GetContainersConfiguration(), MissionContainerJson)); }},
    {"Missions.GetMissionContainer",
     [](const OpCall& c) {
       // An unknown container prints null, as in the progress lookups.
       auto found = Configuration().GetMissionContainer(c.Text(0));
       c.Result(found ? MissionContainerJson(*found) : Json());
     }},
    {"Missions.GetMissionsConfiguration",
     [](const OpCall& c) { c.Result(ListJson(*Configuration().GetMissionsConfiguration(c.Text(0)), MissionJson)); }},
    {"Missions.GetMissionsConfigurationWithPrerequisites",
     [](const OpCall& c) {
       // TextList keeps null apart from []: null arrives as an absent list, [] as a list with no
       // ids. This getter's result goes to ListJson directly, without the dereference used for
       // GetMissionsConfiguration.
       c.Result(ListJson(Configuration().GetMissionsConfigurationWithPrerequisites(c.TextList(0)), MissionJson));
     }},
    {"Missions.GetMissionsConfigurationWithUnlocks",
     [](const OpCall& c) {
       c.Result(ListJson(Configuration().GetMissionsConfigurationWithUnlocks(c.TextList(0)), MissionJson));
     }},
    {"Missions.GetMissionConfiguration",
     [](const OpCall& c) {
       // The result is tested before it is dereferenced, so an id without a configured mission
       // prints null.
       auto found = Configuration().GetMissionConfiguration(c.Text(0));
       c.Result(found ? MissionJson(*found) : Json());
     }},
});

}  // namespace
}  // namespace wire
