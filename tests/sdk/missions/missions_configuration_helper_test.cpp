// Mission configuration: loading the two documents, replacing halves, keeping
// the previous configuration on bad input, and the lookups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/missions/missions_configuration_helper.h"

namespace orvex {
namespace {

// Three containers chosen for the edge cases below: the first has every field, the second only an
// id, and the third repeats "c1" with a "duplicate" property, so a lookup that returns the wrong
// one of the pair can be told apart.
const char* kContainers = R"([
  {"containerId": "c1", "containerPrerequisites": ["c0"], "containerUnlocks": ["c2", "c3"],
   "rewards": [{"id": 25, "type": "CURRENCY", "amount": 100}], "properties": {"color": "red", "tier": 2}},
  {"containerId": "c2"},
  {"containerId": "c1", "properties": {"duplicate": true}}
])";

// "m1" lists its prerequisites as "b", "a" on purpose, out of alphabetical order, so that any
// sorting would show. "m1" and "m3" share container "c1", which gives the container filter two
// results, and "m3" has nothing but its ids, which covers absent fields.
const char* kMissions = R"([
  {"missionId": "m1", "containerId": "c1", "missionPrerequisites": ["b", "a"], "missionUnlocks": ["m2"],
   "gamePrerequisites": {"level": 3}, "gameUnlocks": {"skin": 49},
   "activationCost": [{"id": 28, "type": "CURRENCY", "amount": 5}],
   "objectives": [{"type": "collect", "data": {"item": 100077, "count": 10}}, {"type": "fly"}],
   "rewards": [{"id": 100088, "type": "ITEM", "amount": 1}, {"id": 25, "type": "CURRENCY", "amount": 50}],
   "properties": {"hidden": false}},
  {"missionId": "m2", "containerId": "c2", "missionPrerequisites": ["a"], "missionUnlocks": ["m3", "m1"]},
  {"missionId": "m3", "containerId": "c1"}
])";

// Reduces a mission list to its ids in list order, so that order and repeats can be compared in
// one expectation. A mission without an id shows up as "<absent>" instead of being dropped or
// throwing.
std::vector<std::string> Ids(const MissionsConfigurationHelper::MissionList& missions) {
  std::vector<std::string> ids;
  for (const auto& mission : missions) ids.push_back(mission->MissionId().value_or("<absent>"));
  return ids;
}

class MissionsConfigurationHelperTest : public ::testing::Test {
 protected:
  MissionsConfigurationHelper helper;
  // Puts the helper in the known state of three containers and three missions. Tests that change
  // the configuration in a loop call it again on each pass, so no case depends on the one before.
  void Load() { helper.UpdateMissionConfigurationData(std::string(kContainers), std::string(kMissions)); }
};

TEST_F(MissionsConfigurationHelperTest, LoadsEveryFieldInOrder) {
  Load();
  ASSERT_EQ(helper.MissionContainers->size(), 3u);
  // The reference does not keep the container alive, so the configuration must not be reloaded
  // while it is in use. The size assertion above has to stay fatal, because the at() calls rely on
  // it.
  const MissionContainer& c1 = *helper.MissionContainers->at(0);
  EXPECT_EQ(c1.ContainerId(), "c1");
  EXPECT_EQ(c1.ContainerPrerequisites(), std::vector<std::string>{"c0"});
  EXPECT_EQ(c1.ContainerUnlocks(), (std::vector<std::string>{"c2", "c3"}));
  ASSERT_EQ(c1.Rewards().size(), 1u);
  EXPECT_EQ(c1.Rewards()[0].Id(), 25);
  EXPECT_EQ(c1.Rewards()[0].Type(), "CURRENCY");
  EXPECT_EQ(c1.Rewards()[0].Amount(), 100);
  EXPECT_EQ(c1.Properties().at("tier"), 2);
  // "color" comes first both in the text and alphabetically, so this expectation holds for either
  // way of ordering the keys.
  EXPECT_EQ(c1.Properties().begin()->first, "color");

  ASSERT_EQ(helper.Missions->size(), 3u);
  const Mission& m1 = *helper.Missions->at(0);
  EXPECT_EQ(m1.MissionId(), "m1");
  EXPECT_EQ(m1.ContainerId(), "c1");
  // The document's own order is kept: a sorted list would give "a", "b" and fail here.
  EXPECT_EQ(m1.MissionPrerequisites(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(m1.MissionUnlocks(), std::vector<std::string>{"m2"});
  EXPECT_EQ(m1.GamePrerequisites().at("level"), 3);
  EXPECT_EQ(m1.GameUnlocks().at("skin"), 49);
  ASSERT_EQ(m1.ActivationCost().size(), 1u);
  EXPECT_EQ(m1.ActivationCost()[0].Id(), 28);
  EXPECT_EQ(m1.ActivationCost()[0].Amount(), 5);
  ASSERT_EQ(m1.Objectives().size(), 2u);
  EXPECT_EQ(m1.Objectives()[0].Type(), "collect");
  EXPECT_EQ(m1.Objectives()[0].Data().at("count"), 10);
  // The second objective is written without "data", and that reads as an empty map, so callers can
  // look into it without testing for absence.
  EXPECT_TRUE(m1.Objectives()[1].Data().empty());
  ASSERT_EQ(m1.Rewards().size(), 2u);
  EXPECT_EQ(m1.Rewards()[0].Type(), "ITEM");
  EXPECT_EQ(m1.Rewards()[1].Amount(), 50);
}

TEST_F(MissionsConfigurationHelperTest, AbsentArraysAndMapsAreEmpty) {
  Load();
  // Position 2 is "m3", the mission that carries only its two ids, so each collection checked here
  // is absent from the text.
  const Mission& m3 = *helper.Missions->at(2);
  EXPECT_TRUE(m3.MissionPrerequisites().empty());
  EXPECT_TRUE(m3.MissionUnlocks().empty());
  EXPECT_TRUE(m3.GamePrerequisites().empty());
  EXPECT_TRUE(m3.ActivationCost().empty());
  EXPECT_TRUE(m3.Objectives().empty());
  EXPECT_TRUE(m3.Rewards().empty());
  EXPECT_TRUE(m3.Properties().empty());
  const MissionContainer& c2 = *helper.MissionContainers->at(1);
  EXPECT_TRUE(c2.Rewards().empty());
  EXPECT_TRUE(c2.ContainerUnlocks().empty());
}

// The two texts are handled independently: an absent text, or the JSON literal null, leaves its
// half as it was, while an array replaces it completely. An empty array is still an array, so it
// clears the half and does not keep it.
TEST_F(MissionsConfigurationHelperTest, EachHalfIsReplacedOnlyWhenItsTextIsAnArray) {
  struct Case {
    const char* label;
    std::optional<std::string> containers;
    std::optional<std::string> missions;
    std::size_t containerCount;
    std::size_t missionCount;
  };
  // Load() leaves 3 and 3, so a 3 in these rows means "kept" and any other number is the length of
  // the new array. In the third row the containers text is null and stays at 3, while the
  // one-element missions array brings that half to 1.
  const std::vector<Case> cases = {
      {"missions absent: containers only", R"([{"containerId": "x"}])", std::nullopt, 1, 3},
      {"containers absent: missions only", std::nullopt, R"([])", 3, 0},
      {"null literal keeps a half", "null", R"([{"missionId": "y"}])", 3, 1},
      {"both absent", std::nullopt, std::nullopt, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Restores both halves before the update under test; otherwise the first row's single
    // container would still be there in the second row, which expects 3.
    Load();
    helper.UpdateMissionConfigurationData(c.containers, c.missions);
    EXPECT_EQ(helper.MissionContainers->size(), c.containerCount);
    EXPECT_EQ(helper.Missions->size(), c.missionCount);
  }
}

// A null in the outer array produces no record and leaves no gap, so [null, c, null] gives a list
// of size 1 with "c" at position 0. Code walking the lists therefore meets no null pointer that
// comes from the document.
TEST_F(MissionsConfigurationHelperTest, NullElementsAreSkipped) {
  helper.UpdateMissionConfigurationData(std::string(R"([null, {"containerId": "c"}, null])"),
                                        std::string(R"([{"missionId": "m"}, null])"));
  ASSERT_EQ(helper.MissionContainers->size(), 1u);
  EXPECT_EQ(helper.MissionContainers->at(0)->ContainerId(), "c");
  ASSERT_EQ(helper.Missions->size(), 1u);
}

// An update is all or nothing: both texts have to be read successfully before either list is
// replaced. Installing the containers as soon as they parse would break this test.
TEST_F(MissionsConfigurationHelperTest, UnreadableInputFailsAndChangesNeitherHalf) {
  // The first pair is the telling one: its containers text is good and holds one element, so a
  // count of 3 afterwards proves that the good half was not installed beside the failed one. In
  // most of the other pairs the containers are an empty array, which would show up as a count of
  // 0.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"[{\"containerId\": \"x\"}]", "[{\"missionId\": "},            // truncated missions
      {"{\"containerId\": \"x\"}", "[]"},                              // an object, not an array
      {"[]", "[{\"missionId\": 5}]"},                                   // wrong member type
      {"[]", "[{\"missionId\": \"m\", \"objectives\": {\"type\": 1}}]"},  // objectives not an array
      {"[]", "[{\"missionId\": \"m\", \"rewards\": [{\"amount\": 1e40}]}]"},  // out of range
      {"[1, 2]", "[]"},                                                 // elements not records
  };
  for (const auto& [containers, missions] : bad) {
    SCOPED_TRACE(containers + " / " + missions);
    Load();
    // Taken before the failing call, this is the helper's own list and not a copy, so its size of
    // 3 also shows that the list was not emptied on the way to the exception.
    auto ownList = helper.GetMissionsConfiguration(std::nullopt);
    EXPECT_THROW(helper.UpdateMissionConfigurationData(containers, missions), JsonError);
    EXPECT_EQ(helper.MissionContainers->size(), 3u);
    ASSERT_EQ(helper.Missions->size(), 3u);
    EXPECT_EQ(helper.Missions->at(0)->MissionId(), "m1");
    EXPECT_EQ(ownList->size(), 3u);
  }
}

// A mission handed out is a shared object that outlives a reload, while the unfiltered list is the
// live one. Callers who need a stable set must hold the missions themselves and not that list.
TEST_F(MissionsConfigurationHelperTest, ObjectsHandedOutKeepTheOldConfiguration) {
  Load();
  auto m1 = helper.GetMissionConfiguration(std::string("m1"));
  auto own = helper.GetMissionsConfiguration(std::nullopt);
  // Only the missions half is replaced, by a single mission, so the old "m1" is no longer in the
  // helper and lives on through the pointer held here.
  helper.UpdateMissionConfigurationData(std::nullopt, std::string(R"([{"missionId": "new"}])"));
  EXPECT_EQ(m1->MissionId(), "m1");
  EXPECT_EQ(m1->Objectives().size(), 2u);
  // The list returned without copying is the helper's: it shows the reload.
  ASSERT_EQ(own->size(), 1u);
  EXPECT_EQ(own->at(0)->MissionId(), "new");
}

TEST_F(MissionsConfigurationHelperTest, OwnListsAreTheSameObjectFilteredListsAreNew) {
  Load();
  // Addresses are compared, not contents: asking for everything costs no copy, and each call gives
  // the very list the helper's public member points to.
  EXPECT_EQ(helper.GetMissionsConfiguration(std::nullopt).get(), helper.GetMissionsConfiguration(std::nullopt).get());
  EXPECT_EQ(helper.GetMissionsConfiguration(std::nullopt).get(), helper.Missions.get());
  EXPECT_EQ(helper.GetContainersConfiguration().get(), helper.MissionContainers.get());
  // Both results are kept in variables so that they are alive together. If the first were released
  // before the second was built, the new list could land at the same address and the comparison
  // below would mean nothing.
  auto a = helper.GetMissionsConfiguration(std::string("c1"));
  auto b = helper.GetMissionsConfiguration(std::string("c1"));
  EXPECT_NE(a.get(), b.get());
  // The filter keeps the configuration's order, and "m2" drops out because its container is "c2".
  // The next check shows that the comparison is case-sensitive and that no match gives an empty
  // list, not a null one.
  EXPECT_EQ(Ids(*a), (std::vector<std::string>{"m1", "m3"}));
  EXPECT_TRUE(helper.GetMissionsConfiguration(std::string("C1"))->empty());
}

TEST_F(MissionsConfigurationHelperTest, LookupsReturnTheFirstExactMatchOrNull) {
  Load();
  auto c1 = helper.GetMissionContainer(std::string("c1"));
  ASSERT_NE(c1, nullptr);
  // Only the second "c1" record has this property, so its absence proves that the search stops at
  // the first match.
  EXPECT_TRUE(c1->Properties().find("duplicate") == c1->Properties().end());
  EXPECT_EQ(helper.GetMissionContainer(std::string("C1")), nullptr);
  EXPECT_EQ(helper.GetMissionContainer(std::nullopt), nullptr);
  EXPECT_EQ(helper.GetMissionConfiguration(std::string("m2"))->ContainerId(), "c2");
  // "m" is a prefix of all three mission ids, so a null result shows that whole ids are compared.
  EXPECT_EQ(helper.GetMissionConfiguration(std::string("m")), nullptr);
  EXPECT_EQ(helper.GetMissionConfiguration(std::nullopt), nullptr);
}

// An absent id is compared like any value: it equals another absent id and nothing else. With the
// usual documents, where each record has an id, the same call returns null.
TEST_F(MissionsConfigurationHelperTest, AnAbsentIdMatchesOnlyAnAbsentId) {
  helper.UpdateMissionConfigurationData(std::string(R"([{"containerPrerequisites": []}, {"containerId": "x"}])"),
                                        std::string(R"([{"missionId": "m"}, {"containerId": "c"}])"));
  // Shared pointers are compared, so the lookup must return the very object in the list. The
  // record without an id stands first among the containers and second among the missions, which
  // shows that position plays no part.
  EXPECT_EQ(helper.GetMissionContainer(std::nullopt), helper.MissionContainers->at(0));
  EXPECT_EQ(helper.GetMissionConfiguration(std::nullopt), helper.Missions->at(1));
}

// The walks go through the missions in configuration order and add a mission once for each given
// id found in its list. The result can therefore hold the same mission several times, and a caller
// who wants a set has to remove the repeats.
TEST_F(MissionsConfigurationHelperTest, PrerequisiteAndUnlockWalksRepeatAMissionPerMatchingId) {
  Load();
  struct Case {
    const char* label;
    bool unlocks;
    std::optional<std::vector<std::string>> ids;
    std::vector<std::string> expected;
  };
  // For "a", "b" the mission "m1" lists both and is added twice, then "m2" lists "a" and is added
  // once: m1, m1, m2. Looping over the ids on the outside would give m1, m2, m1 instead. Passing
  // "a" twice counts twice for each of the two missions.
  const std::vector<Case> cases = {
      {"two given ids listed by m1", false, std::vector<std::string>{"a", "b"}, {"m1", "m1", "m2"}},
      {"one id", false, std::vector<std::string>{"b"}, {"m1"}},
      {"an id given twice", false, std::vector<std::string>{"a", "a"}, {"m1", "m1", "m2", "m2"}},
      {"no match", false, std::vector<std::string>{"z"}, {}},
      {"empty", false, std::vector<std::string>{}, {}},
      {"absent", false, std::nullopt, {}},
      {"unlocks", true, std::vector<std::string>{"m1", "m2"}, {"m1", "m2"}},
      {"unlocks, case-sensitive", true, std::vector<std::string>{"M2"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto found = c.unlocks ? helper.GetMissionsConfigurationWithUnlocks(c.ids)
                           : helper.GetMissionsConfigurationWithPrerequisites(c.ids);
    EXPECT_EQ(Ids(found), c.expected);
  }
}

// The fixture's helper is used without Load() here. Its lists exist from construction, so the
// getters can be dereferenced before the first update, and only the lookups of a single record
// give null.
TEST_F(MissionsConfigurationHelperTest, LookupsOnAnEmptyConfigurationReturnNothing) {
  EXPECT_TRUE(helper.GetContainersConfiguration()->empty());
  EXPECT_TRUE(helper.GetMissionsConfiguration(std::nullopt)->empty());
  EXPECT_TRUE(helper.GetMissionsConfiguration(std::string("c1"))->empty());
  EXPECT_EQ(helper.GetMissionConfiguration(std::string("m1")), nullptr);
  EXPECT_TRUE(helper.GetMissionsConfigurationWithPrerequisites(std::vector<std::string>{"a"}).empty());
}

// A null element of an id list names nothing: it is left out, so it never
// matches an empty id (it used to read as "" and match one).
TEST_F(MissionsConfigurationHelperTest, NullElementsOfIdListsAreLeftOut) {
  // Nulls are dropped inside the id lists, so [null, "c0"] becomes one id and [null] an empty
  // list, while ["", null] keeps its empty string.
  helper.UpdateMissionConfigurationData(
      std::string(R"([{"containerId": "c", "containerPrerequisites": [null, "c0"], "containerUnlocks": [null]}])"),
      std::string(R"([{"missionId": "m", "missionPrerequisites": [null, "a"], "missionUnlocks": ["", null]}])"));
  const MissionContainer& container = *helper.MissionContainers->at(0);
  EXPECT_EQ(container.ContainerPrerequisites(), std::vector<std::string>{"c0"});
  EXPECT_TRUE(container.ContainerUnlocks().empty());
  const Mission& mission = *helper.Missions->at(0);
  EXPECT_EQ(mission.MissionPrerequisites(), std::vector<std::string>{"a"});
  EXPECT_EQ(mission.MissionUnlocks(), std::vector<std::string>{""});
  // The mission's prerequisites text was [null, "a"]. Had the null been kept as an empty string,
  // this search would find the mission.
  EXPECT_TRUE(helper.GetMissionsConfigurationWithPrerequisites(std::vector<std::string>{""}).empty());
  EXPECT_EQ(helper.GetMissionsConfigurationWithPrerequisites(std::vector<std::string>{"a"}).size(), 1u);
  // A real empty id is an id like any other.
  EXPECT_EQ(helper.GetMissionsConfigurationWithUnlocks(std::vector<std::string>{""}).size(), 1u);
}

}  // namespace
}  // namespace orvex
