// Mission progress: status names, the mirror's refresh and lookups, and the
// progress and claim requests as they reach the native side.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/mission_data_updated_data.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::Null;
using coretest::OrvexFixture;
using coretest::S;
using coretest::Show;
using Json = nlohmann::ordered_json;
using Status = MissionDataHelper::Status;

// Exercises the mission-progress mirror: two lists, one of containers and one of missions, that
// the SDK keeps from JSON texts sent by the native side. UpdateMissionData refreshes each list on
// its own, while ReadMissionData followed by Install reads everything before changing anything.
// Lookups hand out shared pointers to the mirror's entries, so a game's edits show in later
// lookups and requests until the next refresh builds new objects. Requests turn entries back into
// JSON arrays for the native side. The last tests reach the mirror through the user-data messages.
const char* kContainers = R"([
  {"containerId": "c1", "status": "IN_PROGRESS", "lastCompleted": 1700000000000},
  {"containerId": "c2", "status": "COMPLETED", "lastCompleted": 5},
  {"containerId": "c3", "status": "IN_PROGRESS"}
])";
// "m1" appears twice so that lookups can show which entry wins, and "completed" is lower case so
// that it is not read as a status.
const char* kMissions = R"([
  {"missionId": "m1", "status": "PENDING_COLLECTION", "progress": {"flights": 3, "best": {"score": 12}}},
  {"missionId": "m2", "status": "completed"},
  {"missionId": "m1", "status": "INACTIVE"}
])";

// Matching is exact: another case, a leading space, an empty or an absent text all read as NULL_.
// The text "NULL" gives NULL_ too, so reading never fails and unknown names cannot be told from a
// missing status.
TEST(MissionStatusTest, ReadsOnlyTheFiveReceivedNamesExactly) {
  const std::vector<std::pair<std::optional<std::string>, MissionStatus>> cases = {
      {"INACTIVE", MissionStatus::INACTIVE},
      {"PENDING_ACTIVATION", MissionStatus::PENDING_ACTIVATION},
      {"IN_PROGRESS", MissionStatus::IN_PROGRESS},
      {"PENDING_COLLECTION", MissionStatus::PENDING_COLLECTION},
      {"COMPLETED", MissionStatus::COMPLETED},
      {"NULL", MissionStatus::NULL_},
      {"completed", MissionStatus::NULL_},
      {" COMPLETED", MissionStatus::NULL_},
      {"", MissionStatus::NULL_},
      {std::nullopt, MissionStatus::NULL_},
  };
  for (const auto& [text, status] : cases) {
    // Absent text gets a visible label, so a failure message can tell it from the empty string.
    SCOPED_TRACE(text.value_or("<absent>"));
    EXPECT_EQ(MissionStatusFromString(text), status);
  }
  EXPECT_EQ(MissionStatusName(MissionStatus::NULL_), "NULL");
  EXPECT_EQ(MissionStatusName(MissionStatus::PENDING_ACTIVATION), "PENDING_ACTIVATION");
  // A value outside the enum is written as "NULL" instead of failing.
  EXPECT_EQ(MissionStatusName(static_cast<MissionStatus>(42)), "NULL");
}

// Works on the SDK's own helper, so tests that fire messages and tests that call the helper
// directly see the same mirror.
class MissionDataHelperTest : public OrvexFixture {
 protected:
  MissionDataHelper& Helper() { return Sdk().MissionData(); }
  // Leaves three containers and three missions in the mirror; the size checks below start from
  // these counts.
  void Load() { Helper().UpdateMissionData(std::string(kContainers), std::string(kMissions)); }
};

TEST_F(MissionDataHelperTest, RefreshBuildsEntriesWithStatusesRead) {
  Load();
  const auto& containers = *Helper().containerProgressList;
  ASSERT_EQ(containers.size(), 3u);
  EXPECT_EQ(containers[0]->ContainerId(), "c1");
  EXPECT_EQ(containers[0]->Status(), Status::IN_PROGRESS);
  EXPECT_EQ(containers[0]->LastCompleted(), 1700000000000);
  // "c3" has no lastCompleted member, which reads as 0.
  EXPECT_EQ(containers[2]->LastCompleted(), 0);
  const auto& missions = *Helper().missionProgressList;
  ASSERT_EQ(missions.size(), 3u);
  EXPECT_EQ(missions[0]->Status(), Status::PENDING_COLLECTION);
  // Progress values stay JSON, so a nested object survives unchanged beside plain numbers.
  EXPECT_EQ(missions[0]->Progress().at("best").dump(), R"({"score":12})");
  EXPECT_EQ(missions[1]->Status(), Status::NULL_);  // "completed" is not a status name
  EXPECT_TRUE(missions[1]->Progress().empty());
}

TEST_F(MissionDataHelperTest, LookupsByStatusAndId) {
  Load();
  // NULL_ works as "no filter" here and returns the mirror's own list, not a copy, which is why
  // the pointers are equal.
  auto all = Helper().GetUserAllContainerProgress(Status::NULL_);
  EXPECT_EQ(all.get(), Helper().containerProgressList.get());
  EXPECT_EQ(Helper().GetUserAllMissionProgress(Status::NULL_).get(), Helper().missionProgressList.get());
  auto inProgress = Helper().GetUserAllContainerProgress(Status::IN_PROGRESS);
  // A real status builds a new list on each call, so changing that list does not change the
  // mirror's list. Its entries are still the shared ones.
  EXPECT_NE(inProgress.get(), Helper().GetUserAllContainerProgress(Status::IN_PROGRESS).get());
  ASSERT_EQ(inProgress->size(), 2u);
  // Matches keep the mirror's order: c1 and c3 are in progress, so index 1 is c3.
  EXPECT_EQ(inProgress->at(1)->ContainerId(), "c3");
  EXPECT_TRUE(Helper().GetUserAllMissionProgress(Status::COMPLETED)->empty());
  // Of the two "m1" entries the first is returned, PENDING_COLLECTION rather than INACTIVE. Ids
  // are case-sensitive, so "M1" finds nothing and gives a null pointer.
  EXPECT_EQ(Helper().GetMissionProgress(std::string("m1"))->Status(), Status::PENDING_COLLECTION);
  EXPECT_EQ(Helper().GetMissionProgress(std::string("M1")), nullptr);
  EXPECT_EQ(Helper().GetContainerProgress(std::string("c2"))->LastCompleted(), 5);
  EXPECT_EQ(Helper().GetContainerProgress(std::nullopt), nullptr);
}

TEST_F(MissionDataHelperTest, MirrorEntriesAreLiveUntilTheNextRefresh) {
  Load();
  auto m1 = Helper().GetMissionProgress(std::string("m1"));
  // Changes the mirror's entry itself, since the lookup returned a shared pointer to it.
  m1->Status(Status::COMPLETED);
  m1->Progress()["flights"] = 4;
  // No mission is COMPLETED in the loaded data, so the one match is the entry just edited.
  EXPECT_EQ(Helper().GetUserAllMissionProgress(Status::COMPLETED)->size(), 1u);
  EXPECT_EQ(Helper().missionProgressList->at(0)->Progress().at("flights"), 4);
  // The refresh builds new entry objects, which discards the game's edits in the mirror. A pointer
  // held from before stays valid but no longer belongs to the mirror.
  Load();
  EXPECT_EQ(Helper().GetMissionProgress(std::string("m1"))->Status(), Status::PENDING_COLLECTION);
  EXPECT_EQ(m1->Status(), Status::COMPLETED);  // the old object keeps its values
}

TEST_F(MissionDataHelperTest, RefreshReplacesOnlyTheHalvesItCarries) {
  Load();
  // Holds on to the mirror's own list across the refreshes, to show later that the same list
  // object is reused.
  auto ownMissions = Helper().GetUserAllMissionProgress(Status::NULL_);
  Helper().UpdateMissionData(std::string(R"([{"containerId": "only"}])"), std::nullopt);
  EXPECT_EQ(Helper().containerProgressList->size(), 1u);
  EXPECT_EQ(Helper().missionProgressList->size(), 3u);
  // The text "null" counts as nothing received and keeps the one container, while "[]" is a real,
  // empty list and clears the missions.
  Helper().UpdateMissionData(std::string("null"), std::string("[]"));
  EXPECT_EQ(Helper().containerProgressList->size(), 1u);
  EXPECT_TRUE(Helper().missionProgressList->empty());
  EXPECT_TRUE(ownMissions->empty());  // the own list is refilled, not replaced
}

TEST_F(MissionDataHelperTest, NullElementsAreSkipped) {
  // Null array elements are dropped, not stored as null pointers, so code walking the mirror need
  // not expect them from a refresh.
  Helper().UpdateMissionData(std::string(R"([null])"), std::string(R"([null, {"missionId": "m"}])"));
  EXPECT_TRUE(Helper().containerProgressList->empty());
  ASSERT_EQ(Helper().missionProgressList->size(), 1u);
  EXPECT_EQ(Helper().missionProgressList->at(0)->MissionId(), "m");
}

// Each half is refreshed on its own: an unreadable text keeps its list, the
// other half's good text still applies, and nothing is thrown.
TEST_F(MissionDataHelperTest, UnreadableHalfKeepsItsListWhileTheOtherApplies) {
  // The counts are list sizes after the update: 3 means the loaded list was kept, and any other
  // number means the new text was applied.
  struct Case {
    const char* containers;
    const char* missions;
    std::size_t containersAfter;
    std::size_t missionsAfter;
  };
  // Unreadable covers more than bad syntax: progress given as an array, a numeric containerId, a
  // lastCompleted of "soon", and a JSON string where an array belongs. In the first row the empty
  // container list is applied (0) while the missions stay at 3; in the last row both halves are
  // bad and both stay.
  const Case cases[] = {
      {"[]", "[{\"missionId\": \"m\", \"progress\": [1]}]", 0, 3},
      {"[{\"containerId\": 1}]", "[{\"missionId\": \"m\"}]", 3, 1},
      {"[]", "{", 0, 3},
      {"[{\"containerId\": \"c\", \"lastCompleted\": \"soon\"}]", "[]", 3, 0},
      {"\"[]\"", "{", 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.containers) + " / " + c.missions);
    // Reloads all entries for each row, so that no count depends on what the row before left
    // behind.
    Load();
    EXPECT_NO_THROW(Helper().UpdateMissionData(std::string(c.containers), std::string(c.missions)));
    EXPECT_EQ(Helper().containerProgressList->size(), c.containersAfter);
    EXPECT_EQ(Helper().missionProgressList->size(), c.missionsAfter);
  }
}

// The all-or-nothing form, for messages read completely before anything is
// installed: a bad half throws and nothing is read into the mirror.
TEST_F(MissionDataHelperTest, ReadMissionDataThrowsForEitherBadHalfAndInstallsNothing) {
  Load();
  // The containers text is good here and the missions text is bad; the next line swaps them, so
  // either half alone is enough to throw.
  EXPECT_THROW(MissionDataHelper::ReadMissionData(std::string("[]"), std::string("{")), JsonError);
  EXPECT_THROW(MissionDataHelper::ReadMissionData(std::string("[{\"containerId\": 1}]"), std::string("[]")), JsonError);
  EXPECT_EQ(Helper().containerProgressList->size(), 3u);
  EXPECT_EQ(Helper().missionProgressList->size(), 3u);
  // Reading and installing are separate steps, and an absent half passes through both: the
  // containers keep their three entries while the missions become the single "x".
  Helper().Install(MissionDataHelper::ReadMissionData(std::nullopt, std::string(R"([{"missionId": "x"}])")));
  EXPECT_EQ(Helper().containerProgressList->size(), 3u);
  ASSERT_EQ(Helper().missionProgressList->size(), 1u);
  EXPECT_EQ(Helper().missionProgressList->at(0)->MissionId(), "x");
}

// ---- requests -----------------------------------------------------------------------------------

TEST_F(MissionDataHelperTest, RequestsSendTheListsAndTheStringsInWireOrder) {
  // A NULL_ status is not left out when sent; it goes over the wire as the text "NULL".
  auto c = std::make_shared<ContainerProgress>(std::string("c1"), Status::NULL_, 7);
  PropertyMap progress;
  progress["flights"] = 2;
  auto m = std::make_shared<MissionProgress>(std::string("m1"), Status::IN_PROGRESS, progress, 0);
  // Member order matters, because the requests are compared as text: id, status, progress for
  // missions, then lastCompleted.
  const std::string cJson = R"([{"containerId":"c1","status":"NULL","lastCompleted":7}])";
  const std::string mJson = R"([{"missionId":"m1","status":"IN_PROGRESS","progress":{"flights":2},"lastCompleted":0}])";
  auto strings = [](std::vector<bridge::JValue> head) {
    // The wire order differs from the C++ parameter order: callers pass reason, details, location,
    // transaction, but location is sent before details. Distinct texts are used so that a swap
    // cannot go unnoticed.
    for (auto v : {S("reason"), S("location"), S("details"), S("tx")}) head.push_back(v);
    return head;
  };
  struct Case {
    const char* method;
    std::function<void(MissionDataHelper&)> call;
    std::vector<bridge::JValue> args;
  };
  // After the combined call, each request is made once with a single object and once with a
  // one-element list. Both forms must reach the same native method with the same JSON array, so
  // the native side only has to read arrays.
  const std::vector<Case> cases = {
      {"updateContainerAndMissionProgress",
       [&](MissionDataHelper& h) { h.UpdateContainerAndMissionProgress({c}, {m}, "reason", "details", "location", "tx"); },
       strings({S(cJson.c_str()), S(mJson.c_str())})},
      {"updateContainerProgress",
       [&](MissionDataHelper& h) { h.UpdateContainerProgress(*c, "reason", "details", "location", "tx"); },
       strings({S(cJson.c_str())})},
      {"updateContainerProgress",
       [&](MissionDataHelper& h) {
         // Naming the list type selects the list overload.
         h.UpdateContainerProgress(MissionDataHelper::ContainerProgressList{c}, "reason", "details", "location", "tx");
       },
       strings({S(cJson.c_str())})},
      {"updateMissionProgress",
       [&](MissionDataHelper& h) { h.UpdateMissionProgress(*m, "reason", "details", "location", "tx"); },
       strings({S(mJson.c_str())})},
      {"updateMissionProgress",
       [&](MissionDataHelper& h) {
         h.UpdateMissionProgress(MissionDataHelper::MissionProgressList{m}, "reason", "details", "location", "tx");
       },
       strings({S(mJson.c_str())})},
      {"claimContainersReward",
       [&](MissionDataHelper& h) { h.ClaimContainersReward(*c, "reason", "details", "location", "tx"); },
       strings({S(cJson.c_str())})},
      {"claimContainersReward",
       [&](MissionDataHelper& h) {
         h.ClaimContainersReward(MissionDataHelper::ContainerProgressList{c}, "reason", "details", "location", "tx");
       },
       strings({S(cJson.c_str())})},
      {"claimMissionsReward",
       [&](MissionDataHelper& h) { h.ClaimMissionsReward(*m, "reason", "details", "location", "tx"); },
       strings({S(mJson.c_str())})},
      {"claimMissionsReward",
       [&](MissionDataHelper& h) {
         h.ClaimMissionsReward(MissionDataHelper::MissionProgressList{m}, "reason", "details", "location", "tx");
       },
       strings({S(mJson.c_str())})},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.method);
    // Forgets the calls of the row before, so the next check proves that each request makes
    // exactly one native call.
    Java().Clear();
    cs.call(Helper());
    EXPECT_EQ(NativeCalls(), std::vector<std::string>{cs.method});
    EXPECT_EQ(Show(LastArgs(cs.method)), Show(cs.args));
  }
}

TEST_F(MissionDataHelperTest, EmptyListsAndNullEntriesAndAbsentStrings) {
  // The null pointer at the front must be skipped; the JSON then holds only "m", with no null
  // element.
  MissionDataHelper::MissionProgressList withNull{nullptr,
                                                  std::make_shared<MissionProgress>(std::string("m"), Status::COMPLETED,
                                                                                    PropertyMap{}, 3)};
  Helper().UpdateContainerAndMissionProgress({}, withNull, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  // An empty list is sent as "[]", while absent strings are sent as real nulls rather than empty
  // texts.
  EXPECT_EQ(Show(LastArgs("updateContainerAndMissionProgress")),
            Show({S("[]"), S(R"([{"missionId":"m","status":"COMPLETED","progress":{},"lastCompleted":3}])"), Null(),
                  Null(), Null(), Null()}));
}

TEST_F(MissionDataHelperTest, LiveMirrorEntriesAreSentWithTheGamesChanges) {
  Load();
  auto c3 = Helper().GetContainerProgress(std::string("c3"));
  // Edits the mirror's own entry; the claim must then carry PENDING_COLLECTION and not the
  // IN_PROGRESS that was loaded.
  c3->Status(Status::PENDING_COLLECTION);
  Helper().ClaimContainersReward(*c3, "claim", std::nullopt, "Missions", std::nullopt);
  const auto args = LastArgs("claimContainersReward");
  // One JSON array plus four strings. The location "Missions" sits at index 2, ahead of the absent
  // details, although it is passed after them in the call.
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(Json::parse(args[0].AsString())[0]["status"], "PENDING_COLLECTION");
  EXPECT_EQ(args[2].AsString(), "Missions");
}

// ---- the MissionDataUpdated message (routed by the user-data callbacks) ------------------------

TEST_F(MissionDataHelperTest, MissionDataUpdatedRefreshesTheMirrorBeforeRaising) {
  Load();
  // Filled in by the handler, so it records the mirror's size at the moment the event is raised,
  // not after the message has finished.
  std::size_t mirrorSizeSeen = 0;
  std::optional<std::string> reasonSeen;
  std::vector<std::string> changed;
  Sdk().UserDataCallbacks.OnMissionDataUpdated.Add(
      "test", [&](const std::optional<std::string>& reason, const MissionDataUpdatedData& data) {
        reasonSeen = reason;
        mirrorSizeSeen = Helper().missionProgressList->size();
        // Dereferences the optional id unchecked, so the payload below must give each mission a
        // missionId.
        for (const auto& m : data.missionProgress) changed.push_back(*m->MissionId() + ":" +
                                                                     std::string(MissionStatusName(m->Status())));
      });
  // The two mission members differ in form and purpose. "missionProgress" is a real array of the
  // changed entries and goes to the listener; "missions" is JSON text inside a string and replaces
  // the mirror's list.
  Sdk().UserDataCallbacks.fireMissionDataUpdated(
      R"({"reason": "progress", "missionProgress": [{"missionId": "m9", "status": "COMPLETED"},)"
      R"( {"missionId": "m8", "status": "done"}], "missions": "[{\"missionId\": \"m9\", \"status\": \"COMPLETED\"}]"})");
  EXPECT_EQ(reasonSeen, "progress");
  // The mirror held three missions after Load and already shows the single "m9" here, so listeners
  // can query the helper from within the event.
  EXPECT_EQ(mirrorSizeSeen, 1u);
  // "m8" reaches the listener although it is not in the mirror, and its unknown status "done"
  // reads as NULL.
  EXPECT_EQ(changed, (std::vector<std::string>{"m9:COMPLETED", "m8:NULL"}));
  EXPECT_EQ(Helper().containerProgressList->size(), 3u);  // no "containers": kept
}

TEST_F(MissionDataHelperTest, MissionDataUpdatedWithoutMissionsTextKeepsTheMirrorButRaises) {
  Load();
  int raised = 0;
  Sdk().UserDataCallbacks.OnMissionDataUpdated.Add(
      "test", [&](const std::optional<std::string>&, const MissionDataUpdatedData& data) {
        // Counted because the checks in this handler run only if the event is raised; without the
        // count a silent message would pass.
        ++raised;
        EXPECT_EQ(data.missionProgress.size(), 1u);
        EXPECT_TRUE(data.containerProgress.empty());
      });
  Sdk().UserDataCallbacks.fireMissionDataUpdated(R"({"reason": "r", "missionProgress": [{"missionId": "m1"}]})");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Helper().missionProgressList->size(), 3u);
  // The "m1" in the payload has no status. Had it been merged into the mirror, this entry could
  // not still be PENDING_COLLECTION.
  EXPECT_EQ(Helper().missionProgressList->at(0)->Status(), Status::PENDING_COLLECTION);
}

TEST_F(MissionDataHelperTest, UserDataAvailableRefreshesMissionProgress) {
  // Both members are JSON text inside strings, the same form UpdateMissionData takes, so the
  // general user-data message fills the mirror as well.
  Sdk().UserDataCallbacks.fireUserDataAvailable(
      R"({"containers": "[{\"containerId\": \"c\", \"status\": \"INACTIVE\"}]", "missions": "[]"})");
  ASSERT_EQ(Helper().containerProgressList->size(), 1u);
  EXPECT_EQ(Helper().containerProgressList->at(0)->Status(), Status::INACTIVE);
  EXPECT_TRUE(Helper().missionProgressList->empty());
}

}  // namespace
}  // namespace orvex
