// The mission-configuration messages: what is loaded, what is raised, and
// what a bad payload leaves behind.

#include <gtest/gtest.h>

#include <string>

#include "sdk/callbacks/missions_callbacks.h"
#include "sdk/missions/missions_configuration_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::OrvexFixture;

// Sends the mission-configuration messages through MissionsCallbacks and checks both the events
// raised and what MissionsConfigurationHelper holds afterwards. An "available" payload carries two
// JSON documents as strings, and both are read before either is installed, and installed before
// the event is raised. The "not available" and error messages only raise events and leave the
// loaded configuration alone. This constant holds one container and one mission, so a size of 1
// below means it is still in place.
const char* kAvailable =
    R"({"containers": "[{\"containerId\": \"c1\"}]", "missions": "[{\"missionId\": \"m1\", \"containerId\": \"c1\"}]"})";

// Counts the events of each kind, so tests can also show that an event was not raised.
class MissionsCallbacksTest : public OrvexFixture {
 protected:
  void SetUp() override {
    OrvexFixture::SetUp();
    Callbacks().OnMissionConfigurationAvailable.Add("test", [this] { ++available; });
    Callbacks().OnMissionConfigurationNotAvailable.Add("test", [this] { ++notAvailable; });
    Callbacks().OnMissionConfigurationError.Add("test", [this](const OrvexErrorMessage& e) { errors.push_back(e); });
  }
  MissionsCallbacks& Callbacks() { return Sdk().MissionsCallbacks; }
  MissionsConfigurationHelper& Configuration() { return Sdk().MissionsConfiguration(); }

  int available = 0;
  int notAvailable = 0;
  std::vector<OrvexErrorMessage> errors;
};

TEST_F(MissionsCallbacksTest, AvailableLoadsBothDocumentsBeforeRaising) {
  std::size_t seen = 0;
  // Reads the size inside the handler, which proves that the missions were loaded before listeners
  // were told.
  Callbacks().OnMissionConfigurationAvailable.Add("seen", [&] { seen = Configuration().Missions->size(); });
  Callbacks().fireMissionConfigurationAvailable(kAvailable);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(Configuration().GetMissionContainer(std::string("c1"))->ContainerId(), "c1");
}

TEST_F(MissionsCallbacksTest, AvailableWithoutMissionsUpdatesTheContainersOnly) {
  Callbacks().fireMissionConfigurationAvailable(kAvailable);
  // An absent "missions" member keeps the loaded mission, while the empty "containers" list
  // replaces the old one.
  Callbacks().fireMissionConfigurationAvailable(R"({"containers": "[]"})");
  EXPECT_EQ(available, 2);
  EXPECT_TRUE(Configuration().MissionContainers->empty());
  EXPECT_EQ(Configuration().Missions->size(), 1u);
}

TEST_F(MissionsCallbacksTest, UnreadablePayloadsEndTheMessageWithoutEventOrChange) {
  Callbacks().fireMissionConfigurationAvailable(kAvailable);
  // Drops the count from the good message, so the final check covers the bad payloads alone.
  available = 0;
  // The last two rows pair a bad document with a good "[]". Applying the good half on its own
  // would empty one list, so both sizes staying at 1 shows that nothing is installed unless
  // everything can be read.
  const std::vector<std::string> bad = {
      "not json",
      "null",
      R"({"containers": 5})",
      R"({"containers": "[]", "missions": "[{\"missionId\": "})",
      R"({"containers": "{}", "missions": "[]"})",
  };
  for (const std::string& payload : bad) {
    SCOPED_TRACE(payload);
    EXPECT_THROW(Callbacks().fireMissionConfigurationAvailable(payload), JsonError);
    EXPECT_EQ(Configuration().MissionContainers->size(), 1u);
    EXPECT_EQ(Configuration().Missions->size(), 1u);
  }
  EXPECT_EQ(available, 0);
}

TEST_F(MissionsCallbacksTest, NotAvailableAndErrorKeepTheConfiguration) {
  Callbacks().fireMissionConfigurationAvailable(kAvailable);
  Callbacks().fireMissionConfigurationNotAvailable();
  Callbacks().fireMissionConfigurationError(
      R"({"id": 46, "name": "MissionConfigurationServerError", "message": "Error retrieving mission configuration."})");
  EXPECT_EQ(notAvailable, 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].id, 46);
  EXPECT_EQ(errors[0].name, "MissionConfigurationServerError");
  EXPECT_EQ(Configuration().Missions->size(), 1u);
  // An error payload that cannot be read throws before the event is raised, so the list keeps its
  // single entry.
  EXPECT_THROW(Callbacks().fireMissionConfigurationError("{"), JsonError);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace orvex
