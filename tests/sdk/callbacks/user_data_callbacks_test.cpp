/*
 * Exercises UserDataCallbacks on a live SDK object: JSON messages go in through the fire methods,
 * and the tests watch both the events raised and the SDK's mirror of wallet, inventory, containers
 * and missions. An answer with a callback id goes to the action registered under it, one without
 * goes to the general events. The mirror is refreshed before handlers run, so they can read the
 * new state from the SDK. Depending on the message, a bad part either drops it whole or leaves
 * just that part of the mirror as it was.
 */
#include "sdk/callbacks/user_data_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/callbacks/merge_conflict.h"
#include "sdk/callbacks/player_data_new_unique_item_action.h"
#include "sdk/callbacks/player_data_updated_action.h"
#include "sdk/callbacks/user_data_error_action.h"
#include "sdk/core/json_helper.h"
#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/mission_data_updated_data.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/player_data_new_unique_item_info.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "tests/sdk/callbacks/sdk_test_fixture.h"

namespace orvex {
namespace {

using nlohmann::ordered_json;

// A wallet document in the form it has inside a message: JSON held in a string, which the receiver
// must parse a second time. Once installed, it makes Stars() return 120.
const char* kWallet = R"({"currencies":[{"id":25,"name":"Stars","currentBalance":120,"delta":-30}]})";
const char* kInventory =
    R"({"items":[{"id":100077,"name":"Tappers","amount":3}],)"
    R"("uniqueItems":[{"id":49,"name":"Blue","uniqueId":"skin-1","amount":1,"status":"NONE"}]})";

/// A "PlayerDataUpdated" payload carrying the two documents above.
std::string PlayerDataUpdated(std::optional<std::string> callbackId = std::nullopt) {
  ordered_json j;
  j["reason"] = "Item Bought";
  j["bundleId"] = 7;
  // `currencies` is a real JSON array, whereas `wallet` and `inventory` are assigned as strings,
  // so dump() escapes them and they arrive as text within the JSON.
  j["currencies"] = ordered_json::parse(R"([{"id":25,"name":"Stars","currentBalance":120,"delta":-30}])");
  j["wallet"] = kWallet;
  j["inventory"] = kInventory;
  // With nullopt the member is left out altogether, but an empty string is still written.
  // EmptyCallbackIdCountsAsNone depends on that difference.
  if (callbackId) j["callbackId"] = *callbackId;
  return j.dump();
}

// Builds an error message with the record under `error` and the callback id beside it, not inside
// it.
std::string UserDataError(int id, std::optional<std::string> callbackId = std::nullopt) {
  ordered_json j;
  j["error"] = {{"id", id}, {"name", "X"}, {"message", "m"}};
  if (callbackId) j["callbackId"] = *callbackId;
  return j.dump();
}

// Builds a new-item message. Unlike the wallet text above, newUniqueItemJSON holds a nested object
// and not a string.
std::string NewUniqueItem(std::optional<std::string> callbackId = std::nullopt) {
  ordered_json j;
  if (callbackId) j["callbackId"] = *callbackId;
  j["newUniqueItemJSON"] = ordered_json::parse(
      R"({"uniqueItem":{"id":52,"name":"Green","uniqueId":"u-52","amount":1,"delta":1,)"
      R"("status":"NONE","uniqueProperties":{"speed":1.5}},"bundleId":9,"gachaId":0,"tierId":3,)"
      R"("reason":"Item Bought"})");
  return j.dump();
}

// Counts what reached the general events and the per-call handlers.
struct Deliveries {
  // One line per delivery, in order of arrival. Lines start with "event" for the general events
  // and "action" for per-call handlers, so a single comparison shows both route and order.
  std::vector<std::string> log;

  // The handlers capture `this`, so no message may be fired at these callbacks once this object is
  // gone, and it must not be moved in between.
  void Subscribe(UserDataCallbacks& callbacks) {
    callbacks.OnPlayerDataUpdated.Add(
        "test", [this](const std::optional<std::string>& reason, const PlayerDataUpdatedData& data) {
          log.push_back("event updated " + reason.value_or("-") + " " + std::to_string(data.bundleId));
        });
    callbacks.OnUserDataError.Add("test", [this](const OrvexErrorMessage& e) {
      log.push_back("event error " + std::to_string(e.id));
    });
    callbacks.OnPlayerDataNewUniqueItem.Add("test", [this](const PlayerDataNewUniqueItemInfo& info) {
      log.push_back("event unique " + info.uniquePlayerItem->UniqueId().value_or("-"));
    });
  }

  // Builds an action with just the chosen handlers; the others stay empty functions. The handlers
  // log into this object, which therefore has to outlive their use.
  UserDataCallbackAction Action(bool updated, bool error, bool unique) {
    UserDataCallbackAction action;
    if (updated) {
      action.PlayerDataUpdatedAction = [this](const PlayerDataUpdatedAction& a) {
        log.push_back("action updated " + a.Reason.value_or("-") + " " +
                      std::to_string(a.PlayerDataUpdatedData.bundleId));
      };
    }
    if (error) {
      action.UserDataErrorAction = [this](const UserDataErrorAction& a) {
        log.push_back("action error " + std::to_string(a.ErrorMessage.id));
      };
    }
    if (unique) {
      action.PlayerDataNewUniqueItemAction = [this](const PlayerDataNewUniqueItemAction& a) {
        log.push_back("action unique " + a.UniquePlayerItemInfo.uniquePlayerItem->UniqueId().value_or("-"));
      };
    }
    return action;
  }
};

class UserDataCallbacksTest : public test::SdkFixture {
 protected:
  UserDataCallbacks& Callbacks() { return Sdk().UserDataCallbacks; }
  // Reads the balance of currency 25 from the mirror. The result is -2 while no wallet is
  // installed, which keeps that state apart from the -1 that MirrorIsRefreshedBeforeTheHandlerRuns
  // uses for a handler that has not run.
  int32_t Stars() {
    auto wallet = Sdk().PlayerData().Wallet;
    return wallet ? wallet->GetCurrencyBalance(25) : -2;
  }
};

TEST_F(UserDataCallbacksTest, AnswersRouteByCallbackId) {
  struct Case {
    const char* name;
    bool registered;   // an action with the id is registered
    bool updated, error, unique;  // which handlers it has
    bool sendId;       // the messages carry the id
    std::vector<std::string> expected;
  };
  // An id in the message shuts out the general events completely. If the action lacks the handler,
  // or the id is unknown, the answer is met with silence and does not fall back to an event, hence
  // the empty lists in the last two cases.
  const std::vector<Case> cases = {
      {"no id: general events even while actions exist", true, true, true, true, false,
       {"event updated Item Bought 7", "event error 38", "event unique u-52"}},
      {"registered id with every handler", true, true, true, true, true,
       {"action updated Item Bought 7", "action error 38", "action unique u-52"}},
      {"registered id, only the error handler", true, false, true, false, true,
       {"action error 38"}},
      {"registered id, no handler at all", true, false, false, false, true, {}},
      {"id never registered", false, true, true, true, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest sets the fixture up once per test, not per case. Without this restart, a case
    // would inherit the previous one's subscriptions, registered action and wallet, and the
    // Stars() check could pass on old data.
    TearDown();
    SetUp();
    Deliveries d;
    d.Subscribe(Callbacks());
    // Created even when it will not be registered, because the last case still needs a well-formed
    // id to send.
    UserDataCallbackAction action = d.Action(c.updated, c.error, c.unique);
    if (c.registered) Callbacks().AddCustomCallback(action);
    const std::optional<std::string> id =
        c.sendId ? std::optional<std::string>(action.CallbackId) : std::nullopt;

    Callbacks().firePlayerDataUpdated(PlayerDataUpdated(id));
    Callbacks().fireUserDataError(UserDataError(38, id));
    Callbacks().firePlayerDataNewUniqueItem(NewUniqueItem(id));
    EXPECT_EQ(d.log, c.expected);
    // The mirror is refreshed whoever (if anyone) hears of the update.
    EXPECT_EQ(Stars(), 120);
  }
}

TEST_F(UserDataCallbacksTest, MirrorIsRefreshedBeforeTheHandlerRuns) {
  // A value no reading of Stars() gives here: it would be 120 after the refresh and -2 with no
  // wallet, so -1 can only mean that the handler did not run.
  int32_t seenByEvent = -1;
  int32_t seenByAction = -1;
  Callbacks().OnPlayerDataUpdated.Add(
      "test", [&](const std::optional<std::string>&, const PlayerDataUpdatedData&) { seenByEvent = Stars(); });
  UserDataCallbackAction action([&](const PlayerDataUpdatedAction&) { seenByAction = Stars(); });
  Callbacks().AddCustomCallback(action);

  Callbacks().firePlayerDataUpdated(PlayerDataUpdated());
  EXPECT_EQ(seenByEvent, 120);
  // Empties the mirror, so that the second reading of 120 must come from the second message and
  // cannot be left over from the first.
  Sdk().PlayerData().Wallet.reset();
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated(action.CallbackId));
  EXPECT_EQ(seenByAction, 120);
}

// An answer does not use up the registration: two updates and an error reach the same action, and
// its entry is still there afterwards.
TEST_F(UserDataCallbacksTest, ActionStaysRegisteredForLaterAnswers) {
  Deliveries d;
  UserDataCallbackAction action = d.Action(true, true, false);
  Callbacks().AddCustomCallback(action);
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated(action.CallbackId));
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated(action.CallbackId));
  Callbacks().fireUserDataError(UserDataError(7, action.CallbackId));
  EXPECT_EQ(d.log, (std::vector<std::string>{"action updated Item Bought 7",
                                             "action updated Item Bought 7", "action error 7"}));
  EXPECT_EQ(Callbacks().callbackActions.size(), 1u);
}

TEST_F(UserDataCallbacksTest, EmptyCallbackIdCountsAsNone) {
  Deliveries d;
  d.Subscribe(Callbacks());
  UserDataCallbackAction action = d.Action(true, true, true);
  // The action is handed over under an empty id and has all three handlers, yet messages with an
  // empty callbackId must still go to the general events.
  action.CallbackId = "";
  Callbacks().AddCustomCallback(action);
  Callbacks().fireUserDataError(UserDataError(5, std::string()));
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated(std::string()));
  EXPECT_EQ(d.log, (std::vector<std::string>{"event error 5", "event updated Item Bought 7"}));
}

TEST_F(UserDataCallbacksTest, HandlerMayRegisterAnotherActionWhileItRuns) {
  std::vector<UserDataCallbackAction> later;
  int calls = 0;
  UserDataCallbackAction action([&](const PlayerDataUpdatedAction&) {
    ++calls;
    // Adds fifty entries while a handler taken from the same collection is running. Dispatch must
    // therefore not rely on a position in callbackActions that such growth could make invalid.
    for (int i = 0; i < 50; ++i) {
      later.emplace_back();
      Callbacks().AddCustomCallback(later.back());
    }
  });
  Callbacks().AddCustomCallback(action);
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated(action.CallbackId));
  EXPECT_EQ(calls, 1);
  // The running action plus the fifty added by its handler, each of which has an id of its own.
  EXPECT_EQ(Callbacks().callbackActions.size(), 51u);
}

TEST_F(UserDataCallbacksTest, UnreadablePlayerDataLeavesMirrorAndRaisesNothing) {
  // Fired before subscribing, so it sets the balance to 120 without leaving a line in the log.
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated());
  Deliveries d;
  d.Subscribe(Callbacks());
  // The outer message stays valid and just the balance inside the wallet text has the wrong type.
  // This covers a failure in the second parse, which must also leave the mirror alone and raise
  // nothing.
  ordered_json badWallet = ordered_json::parse(PlayerDataUpdated());
  badWallet["wallet"] = R"({"currencies":[{"id":25,"currentBalance":"lots"}]})";
  const std::vector<std::string> texts = {
      "", "{", "null", " null ", R"({"bundleId":"seven"})", R"({"callbackId":5})", R"({"items":{}})",
      badWallet.dump(),
  };
  for (const std::string& text : texts) {
    EXPECT_THROW(Callbacks().firePlayerDataUpdated(text), JsonError) << text;
  }
  EXPECT_TRUE(d.log.empty());
  EXPECT_EQ(Stars(), 120);
}

TEST_F(UserDataCallbacksTest, PlayerDataUpdatedWithoutInventoryRaisesAndKeepsTheMirror) {
  Callbacks().firePlayerDataUpdated(PlayerDataUpdated());
  ordered_json j = ordered_json::parse(PlayerDataUpdated());
  // A balance of 1 would show up in Stars() if the wallet were installed by itself. Without an
  // inventory next to it the wallet is not taken over, so 120 remains, although the event is still
  // raised.
  j["wallet"] = R"({"currencies":[{"id":25,"currentBalance":1}]})";
  j.erase("inventory");
  Deliveries d;
  d.Subscribe(Callbacks());
  Callbacks().firePlayerDataUpdated(j.dump());
  EXPECT_EQ(d.log, (std::vector<std::string>{"event updated Item Bought 7"}));
  EXPECT_EQ(Stars(), 120);
}

TEST_F(UserDataCallbacksTest, UserDataErrorWithoutItsErrorRecordDeliversAnEmptyOne) {
  Deliveries d;
  d.Subscribe(Callbacks());
  // A missing record and a null one are treated alike: the event is raised with a default error
  // whose id is 0.
  Callbacks().fireUserDataError("{}");
  Callbacks().fireUserDataError(R"({"error":null})");
  EXPECT_EQ(d.log, (std::vector<std::string>{"event error 0", "event error 0"}));
  EXPECT_THROW(Callbacks().fireUserDataError(R"({"error":"38"})"), JsonError);
  // The error record is readable here, but a callback id that is not text makes the whole message
  // unreadable, so it is not passed to the general event either.
  EXPECT_THROW(Callbacks().fireUserDataError(R"({"error":{"id":38},"callbackId":[]})"), JsonError);
  EXPECT_EQ(d.log.size(), 2u);
}

TEST_F(UserDataCallbacksTest, NewUniqueItemNoticeIsBuiltFromItsMembers) {
  std::vector<PlayerDataNewUniqueItemInfo> got;
  Callbacks().OnPlayerDataNewUniqueItem.Add(
      "test", [&](const PlayerDataNewUniqueItemInfo& info) { got.push_back(info); });
  Callbacks().firePlayerDataNewUniqueItem(NewUniqueItem());
  ASSERT_EQ(got.size(), 1u);
  const PlayerDataNewUniqueItemInfo& info = got[0];
  ASSERT_TRUE(info.uniquePlayerItem);
  EXPECT_EQ(info.uniquePlayerItem->UniqueId(), "u-52");
  EXPECT_EQ(info.uniquePlayerItem->Amount(), 1);
  EXPECT_EQ(info.uniquePlayerItem->Delta(), 1);
  EXPECT_EQ(info.uniquePlayerItem->Status(), "NONE");
  EXPECT_EQ(info.uniquePlayerItem->UniqueProperties().at("speed"), 1.5);
  EXPECT_EQ(info.bundleId, 9);
  EXPECT_EQ(info.gachaId, 0);
  EXPECT_EQ(info.tierId, 3);
  EXPECT_EQ(info.reason, "Item Bought");

  // Where the item came from is optional; the item itself is not.
  Callbacks().firePlayerDataNewUniqueItem(R"({"newUniqueItemJSON":{"uniqueItem":{"id":52}}})");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].bundleId, 0);
  EXPECT_EQ(got[1].tierId, 0);
  EXPECT_FALSE(got[1].reason.has_value());

  // The item is missing at successive depths: no notice, a null notice, a notice without an item,
  // a null item, and finally an item whose id is text instead of a number.
  for (const char* text : {"{}", R"({"newUniqueItemJSON":null})", R"({"newUniqueItemJSON":{"bundleId":9}})",
                           R"({"newUniqueItemJSON":{"uniqueItem":null}})",
                           R"({"newUniqueItemJSON":{"uniqueItem":{"id":"52"}}})"}) {
    EXPECT_THROW(Callbacks().firePlayerDataNewUniqueItem(text), JsonError) << text;
  }
  EXPECT_EQ(got.size(), 2u);
}

TEST_F(UserDataCallbacksTest, UserDataAvailableRefreshesEverythingEvenWithoutSubscribers) {
  ordered_json j;
  j["wallet"] = kWallet;
  j["inventory"] = kInventory;
  // Containers and missions also travel as text, each holding an array. The checks below look
  // their entries up by id.
  j["containers"] = R"([{"containerId":"c1","status":"IN_PROGRESS","lastCompleted":5}])";
  j["missions"] = R"([{"missionId":"m1","status":"COMPLETED","progress":{"taps":10}}])";
  Callbacks().fireUserDataAvailable(j.dump());

  EXPECT_EQ(Stars(), 120);
  ASSERT_TRUE(Sdk().PlayerData().Inventory);
  EXPECT_EQ(Sdk().PlayerData().Inventory->GetItemAmount(100077), 3);
  EXPECT_TRUE(Sdk().PlayerData().Inventory->InventoryHasUniquePlayerItem(std::string("skin-1")));
  ASSERT_TRUE(Sdk().MissionData().GetContainerProgress(std::string("c1")));
  ASSERT_TRUE(Sdk().MissionData().GetMissionProgress(std::string("m1")));
  EXPECT_EQ(Sdk().MissionData().GetMissionProgress(std::string("m1"))->Progress().at("taps"), 10);

  // The merge-successful message refreshes the same way and raises its own event.
  int available = 0;
  int merged = 0;
  Callbacks().OnUserDataAvailable.Add("test", [&] { ++available; });
  Callbacks().OnUserDataMergeSuccessful.Add("test", [&] {
    ++merged;
    // Checked inside the handler, because a check after the fire call could not tell a refresh
    // before the event from one after it.
    EXPECT_EQ(Stars(), 7);  // already refreshed
  });
  // The other three documents stay as they were; the new balance of 7 tells this refresh from the
  // earlier one, which gave 120.
  j["wallet"] = R"({"currencies":[{"id":25,"currentBalance":7}]})";
  Callbacks().fireUserDataMergeSuccessful(j.dump());
  // The first message was fired before this subscription, and a merge raises just its own event,
  // so the count stays at 0.
  EXPECT_EQ(available, 0);
  EXPECT_EQ(merged, 1);
}

TEST_F(UserDataCallbacksTest, UserDataAvailableWithAnUnreadableDocumentRaisesNothing) {
  int available = 0;
  Callbacks().OnUserDataAvailable.Add("test", [&] { ++available; });
  ordered_json j;
  j["wallet"] = "{not json";
  j["inventory"] = kInventory;
  EXPECT_THROW(Callbacks().fireUserDataAvailable(j.dump()), JsonError);
  // Here `wallet` is an object and not a string holding one, and the message is expected to be
  // refused.
  EXPECT_THROW(Callbacks().fireUserDataAvailable(R"({"wallet":{"currencies":[]}})"), JsonError);
  EXPECT_EQ(available, 0);
  // No message succeeded in this test, so the wallet was never installed.
  EXPECT_FALSE(Sdk().PlayerData().Wallet);
}

// A message dropped for any one unreadable part installs none of the others:
// a good wallet next to a bad mission or container text stays out.
TEST_F(UserDataCallbacksTest, DroppedUserDataInstallsNothing) {
  ordered_json good;
  good["wallet"] = R"({"currencies":[{"id":25,"currentBalance":10}]})";
  good["inventory"] = kInventory;
  good["containers"] = R"([{"containerId":"c1"}])";
  good["missions"] = R"([{"missionId":"m1"}])";
  Callbacks().fireUserDataAvailable(good.dump());
  ASSERT_EQ(Stars(), 10);
  // Kept as the reference for the comparisons after each dropped message.
  const auto wallet = Sdk().PlayerData().Wallet;
  const auto inventory = Sdk().PlayerData().Inventory;
  int raised = 0;
  Callbacks().OnUserDataAvailable.Add("test", [&] { ++raised; });
  Callbacks().OnUserDataMergeSuccessful.Add("test", [&] { ++raised; });
  for (const char* part : {"missions", "containers", "inventory"}) {
    // Starts from a readable message and gives it new, recognisable contents (500, m2, c2), any of
    // which would be noticed if it reached the mirror. The spoiled part has to be written last, or
    // the lines for missions and containers would overwrite it.
    ordered_json bad = good;
    bad["wallet"] = R"({"currencies":[{"id":25,"currentBalance":500}]})";
    bad["missions"] = R"([{"missionId":"m2"}])";
    bad["containers"] = R"([{"containerId":"c2"}])";
    // One text serves for the three parts: as missions its progress is an array, as containers it
    // has a numeric containerId, and as an inventory it is an array where an object is needed.
    bad[part] = R"([{"missionId":"m3","progress":[1]},{"containerId":7}])";
    // Both messages install the same four documents and must drop them in the same way.
    for (bool merge : {false, true}) {
      SCOPED_TRACE(std::string(part) + (merge ? " merge" : " available"));
      if (merge) {
        EXPECT_THROW(Callbacks().fireUserDataMergeSuccessful(bad.dump()), JsonError);
      } else {
        EXPECT_THROW(Callbacks().fireUserDataAvailable(bad.dump()), JsonError);
      }
      EXPECT_EQ(Sdk().PlayerData().Wallet, wallet);
      EXPECT_EQ(Sdk().PlayerData().Inventory, inventory);
      EXPECT_TRUE(Sdk().MissionData().GetContainerProgress(std::string("c1")));
      EXPECT_FALSE(Sdk().MissionData().GetContainerProgress(std::string("c2")));
      EXPECT_TRUE(Sdk().MissionData().GetMissionProgress(std::string("m1")));
      EXPECT_FALSE(Sdk().MissionData().GetMissionProgress(std::string("m2")));
    }
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Stars(), 10);
}

TEST_F(UserDataCallbacksTest, MissionDataUpdatedRefreshesThenRaises) {
  std::vector<std::string> log;
  // Looks m2 up in the mirror while the handler runs, so "mirrored" appears only if the refresh
  // came before the event.
  Callbacks().OnMissionDataUpdated.Add(
      "test", [&](const std::optional<std::string>& reason, const MissionDataUpdatedData& data) {
        log.push_back(reason.value_or("-") + " " + std::to_string(data.missionProgress.size()) + " " +
                      (Sdk().MissionData().GetMissionProgress(std::string("m2")) ? "mirrored" : "missing"));
      });
  ordered_json j;
  j["reason"] = "Level Complete";
  // The message names the mission twice: the `missionProgress` array fills the record given to
  // subscribers, and the `missions` text refreshes the mirror.
  j["missionProgress"] = ordered_json::parse(R"([{"missionId":"m2","status":"IN_PROGRESS"}])");
  j["missions"] = R"([{"missionId":"m2","status":"IN_PROGRESS"}])";
  Callbacks().fireMissionDataUpdated(j.dump());
  EXPECT_EQ(log, (std::vector<std::string>{"Level Complete 1 mirrored"}));
  EXPECT_THROW(Callbacks().fireMissionDataUpdated(R"({"missionProgress":{}})"), JsonError);
  EXPECT_EQ(log.size(), 1u);
}

// A null payload is no update: like an unreadable one, the message ends with
// nothing refreshed and no event (it used to raise with an all-default record).
TEST_F(UserDataCallbacksTest, NullMissionDataPayloadIsDropped) {
  // Fills the mirror directly instead of through a message, giving one container and one mission
  // whose survival can be checked below.
  Sdk().MissionData().UpdateMissionData(std::string(R"([{"containerId":"c1"}])"),
                                        std::string(R"([{"missionId":"m1"}])"));
  int raised = 0;
  Callbacks().OnMissionDataUpdated.Add(
      "test", [&](const std::optional<std::string>&, const MissionDataUpdatedData&) { ++raised; });
  for (const char* text : {"null", "\tnull\n"}) {
    EXPECT_THROW(Callbacks().fireMissionDataUpdated(text), JsonError) << text;
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Sdk().MissionData().missionProgressList->size(), 1u);
  EXPECT_EQ(Sdk().MissionData().containerProgressList->size(), 1u);
}

// The container and mission halves are refreshed independently: a bad
// container text keeps the containers while the good mission text applies,
// and the event is raised.
TEST_F(UserDataCallbacksTest, MissionDataUpdatedRefreshesItsHalvesIndependently) {
  Sdk().MissionData().UpdateMissionData(std::string(R"([{"containerId":"c1"}])"),
                                        std::string(R"([{"missionId":"m1"}])"));
  std::vector<std::string> log;
  Callbacks().OnMissionDataUpdated.Add(
      "test", [&](const std::optional<std::string>& reason, const MissionDataUpdatedData&) {
        log.push_back(reason.value_or("-"));
      });
  ordered_json j;
  j["reason"] = "Level Complete";
  // The numeric status makes the container text unreadable, so c1 stays and c2 does not appear.
  // The mission text is good and replaces the old list instead of adding to it, which is why m1 is
  // gone afterwards.
  j["containers"] = R"([{"containerId":"c2","status":5}])";
  j["missions"] = R"([{"missionId":"m2"}])";
  Callbacks().fireMissionDataUpdated(j.dump());
  EXPECT_TRUE(Sdk().MissionData().GetContainerProgress(std::string("c1")));
  EXPECT_FALSE(Sdk().MissionData().GetContainerProgress(std::string("c2")));
  EXPECT_FALSE(Sdk().MissionData().GetMissionProgress(std::string("m1")));
  EXPECT_TRUE(Sdk().MissionData().GetMissionProgress(std::string("m2")));
  // The reverse case: c3 is taken over, while the cut-off mission text leaves m2 from the first
  // round in place. The event is raised again with its reason.
  j["containers"] = R"([{"containerId":"c3"}])";
  j["missions"] = "{";
  Callbacks().fireMissionDataUpdated(j.dump());
  EXPECT_TRUE(Sdk().MissionData().GetContainerProgress(std::string("c3")));
  EXPECT_TRUE(Sdk().MissionData().GetMissionProgress(std::string("m2")));
  EXPECT_EQ(log, (std::vector<std::string>{"Level Complete", "Level Complete"}));
}

TEST_F(UserDataCallbacksTest, MergeConflictDeliversBothSides) {
  std::vector<MergeConflictData> got;
  Callbacks().OnUserDataMergeConflict.Add(
      "test", [&](const MergeConflictData& local, const MergeConflictData& remote) {
        // Both sides go into one list, so got[0] is the local side and got[1] the remote one.
        got.push_back(local);
        got.push_back(remote);
      });
  Callbacks().fireUserDataMergeConflict(
      R"({"localData":{"metaData":{"clientTime":1700000000123,"deviceModel":"Pixel","timezoneOffset":-60},)"
      R"("gameState":{"gameStates":[{"access":"private","data":"{\"HighScore\":12}"}]},)"
      R"("playerData":{"wallet":{"currencies":[{"id":25,"currentBalance":3}]}},)"
      R"("missionData":{"missionProgress":[{"missionId":"m1","status":"COMPLETED"}]}},)"
      R"("remoteData":{"metaData":{"clientTime":5,"deviceModel":"Tablet"}}})");
  ASSERT_EQ(got.size(), 2u);
  const MergeConflictData& local = got[0];
  EXPECT_EQ(local.metaData.clientTime, 1700000000123);
  EXPECT_EQ(local.metaData.deviceModel, "Pixel");
  EXPECT_EQ(local.metaData.timezoneOffset, -60);
  ASSERT_EQ(local.gameState.gameStates.size(), 1u);
  EXPECT_EQ(local.gameState.gameStates[0].access, "private");
  // The state is itself JSON in a string. One level of escaping is removed and the content is
  // handed on as text, not parsed.
  EXPECT_EQ(local.gameState.gameStates[0].data, R"({"HighScore":12})");
  ASSERT_TRUE(local.playerData.wallet.currencies);
  EXPECT_EQ(local.playerData.wallet.currencies->at(0).currentBalance, 3);
  ASSERT_EQ(local.missionData.missionProgress.size(), 1u);
  EXPECT_EQ(local.missionData.missionProgress[0].missionId, "m1");
  EXPECT_EQ(got[1].metaData.clientTime, 5);
  // The remote side came with metaData alone; its other parts are left at their empty defaults.
  EXPECT_TRUE(got[1].gameState.gameStates.empty());

  // A side written back for "mergeUserData" reads back the same.
  const std::string text = JsonHelper::getJSONFromObject(local);
  const auto again = JsonHelper::getObjectFromJson<MergeConflictData>(text);
  // Compares the written texts and not the objects, so a member lost or changed on the way through
  // would show as a difference.
  EXPECT_EQ(JsonHelper::getJSONFromObject(again), text);

  EXPECT_THROW(Callbacks().fireUserDataMergeConflict(R"({"localData":{"metaData":{"clientTime":"now"}}})"),
               JsonError);
  // The unreadable conflict did not reach the handler, which would have added two more entries.
  EXPECT_EQ(got.size(), 2u);
  EXPECT_STREQ(MergeConflict::Local, "local");
  EXPECT_STREQ(MergeConflict::Remote, "remote");
  EXPECT_STREQ(MergeConflict::Merge, "merge");
}

TEST_F(UserDataCallbacksTest, MergeFailedTakesItsTwoMembers) {
  struct Case {
    std::string text;
    std::optional<std::string> mergeData, mergeType;
  };
  // mergeData may come as text, whose content is delivered as it is, or as an object, which is
  // delivered as compact JSON text. A null member counts as absent, just like a missing one.
  const std::vector<Case> cases = {
      {"{}", std::nullopt, std::nullopt},
      {R"({"mergeData":"{\"a\":1}","mergeType":"merge"})", R"({"a":1})", "merge"},
      {R"({"mergeType":"local"})", std::nullopt, "local"},
      {R"({"mergeData":{"b":[1,2]},"mergeType":null})", R"({"b":[1,2]})", std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> got;
    // The SDK object is shared by the cases, and the previous case's handler refers to a `got`
    // that no longer exists. It has to be removed before the next message is fired.
    Callbacks().OnUserDataMergeFailed.Clear();
    Callbacks().OnUserDataMergeFailed.Add(
        "test", [&](const std::optional<std::string>& data, const std::optional<std::string>& type) {
          got.emplace_back(data, type);
        });
    Callbacks().fireUserDataMergeFailed(c.text);
    ASSERT_EQ(got.size(), 1u) << c.text;
    EXPECT_EQ(got[0].first, c.mergeData) << c.text;
    EXPECT_EQ(got[0].second, c.mergeType) << c.text;
  }
  EXPECT_THROW(Callbacks().fireUserDataMergeFailed("merge"), JsonError);
}

TEST_F(UserDataCallbacksTest, OtherUsersGameStatesKeepTheirOrder) {
  std::vector<std::string> got;
  Callbacks().OnOtherUsersGameStateDataLoaded.Add("test", [&](const OtherUsersGameStateData& data) {
    // Walks the users in the order of the message: "zed" comes before "amy" in the expected list,
    // so a container that sorts by key would fail here.
    for (const auto& [user, state] : data.data) got.push_back(user + "=" + state);
    got.push_back("provider " + data.provider.value_or("-"));
  });
  Callbacks().fireOtherUsersGameStateLoaded(
      R"({"data":{"zed":"{\"HighScore\":3}","amy":"{\"HighScore\":9}"},"provider":"facebook"})");
  EXPECT_EQ(got, (std::vector<std::string>{R"(zed={"HighScore":3})", R"(amy={"HighScore":9})",
                                           "provider facebook"}));
  EXPECT_THROW(Callbacks().fireOtherUsersGameStateLoaded(R"({"data":["zed"]})"), JsonError);
}

TEST_F(UserDataCallbacksTest, TextAndPlainNotifications) {
  std::vector<std::string> log;
  Callbacks().OnUserDataHandleMerge.Add("test", [&](const std::string& t) { log.push_back("merge " + t); });
  Callbacks().OnGameStateUpdated.Add("test", [&](const std::string& a) { log.push_back("state " + a); });
  Callbacks().OnUserDataSyncError.Add("test", [&] { log.push_back("sync"); });
  Callbacks().OnUserDataLockError.Add("test", [&] { log.push_back("lock"); });
  Callbacks().OnPlayerDataEmptyGacha.Add("test", [&] { log.push_back("empty gacha"); });
  // The argument is a bare word, which is not valid JSON, and it is delivered as given. These
  // messages are therefore passed on without parsing.
  Callbacks().fireUserDataHandleMerge("remote");
  Callbacks().fireGameStateUpdated("public");
  Callbacks().fireUserDataSyncError();
  Callbacks().fireUserDataLockError();
  Callbacks().firePlayerDataEmptyGacha();
  EXPECT_EQ(log, (std::vector<std::string>{"merge remote", "state public", "sync", "lock", "empty gacha"}));
}

}  // namespace
}  // namespace orvex
