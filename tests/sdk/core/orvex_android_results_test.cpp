// The Android SDK object's results: conversions of the returned texts, the
// custom-event forms and the unique-item requests (the call mechanism and the
// call table are in orvex_android_implementation_test.cpp).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/java_exception.h"
#include "engine/log_capture.h"
#include "sdk/core/json_helper.h"
#include "sdk/live_ops/tiered_event.h"
#include "sdk/callbacks/tiered_event_progress.h"
#include "sdk/live_ops/daily_bonus.h"
#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/unique_player_item_data.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex::coretest {
namespace {

using Args = std::vector<bridge::JValue>;
using Impl = OrvexAndroidImplementation;

// ---- result conversions ---------------------------------------------------------------------

struct ConversionCase {
  // Becomes the test's name, so it must be unique in the suite and made of letters, digits or
  // underscores.
  const char* label;
  // The native method whose result is scripted. If it does not match what the getter calls, the
  // getter sees no result and gives its default, so a case that expects a default would still pass
  // with a wrong name here.
  const char* method;
  std::optional<std::string> returned;  // absent: a Java null
  // Calls the getter and turns its value into text, which lets bool, integer, double and string
  // getters share one table.
  std::function<std::string(Impl&)> read;
  // Compared as text, so it must follow the formatting used by read: std::to_string writes a
  // double with six decimals, which makes 1.25 appear as "1.250000".
  std::string expected;
};

class ResultConversionTest : public OrvexFixture, public ::testing::WithParamInterface<ConversionCase> {};

// Scripts the raw text first, then reads it through the getter, so the case covers the whole path
// from the Java result to the C++ value.
TEST_P(ResultConversionTest, ConvertsTheReturnedText) {
  const ConversionCase& c = GetParam();
  Java().Script(c.method, bridge::JValue(c.returned));
  EXPECT_EQ(c.read(Sdk()), c.expected);
}

// Gives flags readable words; std::to_string on a bool would print 1 or 0.
std::string Text(bool value) { return value ? "true" : "false"; }

// Flags ignore case ("True", "FALSE"), and anything else, such as "yes" or null, is false. Numbers
// must be readable as a whole: "3x" gives 0 and not 3, though spaces around a number are allowed,
// so " 42 " gives 42. The feature version 9000000000 lies above the 32-bit maximum of 2147483647,
// so a narrower type on the way would change it.
INSTANTIATE_TEST_SUITE_P(
    Getters, ResultConversionTest,
    ::testing::Values(
        ConversionCase{"LoggedInTrueCapital", "isLoggedIn", "True", [](Impl& s) { return Text(s.IsLoggedIn()); }, "true"},
        ConversionCase{"LoggedInFalseUpper", "isLoggedIn", "FALSE", [](Impl& s) { return Text(s.IsLoggedIn()); }, "false"},
        ConversionCase{"LoggedInNull", "isLoggedIn", std::nullopt, [](Impl& s) { return Text(s.IsLoggedIn()); }, "false"},
        ConversionCase{"LoggedInGarbage", "isLoggedIn", "yes", [](Impl& s) { return Text(s.IsLoggedIn()); }, "false"},
        ConversionCase{"PrivValue", "getPrivValue", "3", [](Impl& s) { return std::to_string(s.GetPrivValue()); }, "3"},
        ConversionCase{"PrivValueNegative", "getPrivValue", "-1", [](Impl& s) { return std::to_string(s.GetPrivValue()); }, "-1"},
        ConversionCase{"PrivValueNull", "getPrivValue", std::nullopt,
                       [](Impl& s) { return std::to_string(s.GetPrivValue()); }, "0"},
        ConversionCase{"PrivValueGarbage", "getPrivValue", "3x", [](Impl& s) { return std::to_string(s.GetPrivValue()); }, "0"},
        ConversionCase{"FeatureVersion", "getFeatureVersionId", "9000000000",
                       [](Impl& s) { return std::to_string(s.GetFeaturesVersionId("f")); }, "9000000000"},
        ConversionCase{"LongConfig", "getLongFirebaseRemoteConfig", " 42 ",
                       [](Impl& s) { return std::to_string(s.GetLongFirebaseRemoteConfig("k", "n")); }, "42"},
        ConversionCase{"DoubleConfig", "getDoubleFirebaseRemoteConfig", "1.25",
                       [](Impl& s) { return std::to_string(s.GetDoubleFirebaseRemoteConfig("k", "n")); }, "1.250000"},
        ConversionCase{"BoolConfig", "getBooleanFirebaseRemoteConfig", "true",
                       [](Impl& s) { return Text(s.GetBooleanFirebaseRemoteConfig("k", "n")); }, "true"},
        ConversionCase{"StringConfig", "getStringFirebaseRemoteConfig", "blue",
                       [](Impl& s) { return s.GetStringFirebaseRemoteConfig("k", "n").value_or("<none>"); }, "blue"},
        ConversionCase{"ConfigAll", "getConfigAll", R"({"a":1})",
                       [](Impl& s) { return s.GetConfigAll(true).value_or("<none>"); }, R"({"a":1})"}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.label); });

TEST_F(ResultConversionTest, TieredEventsAreReadAsRecordsOrAbsent) {
  // Nothing is scripted yet, so the result must be absent and not an empty list.
  EXPECT_FALSE(Sdk().GetAllTieredEvents().has_value());
  Java().Script("getAllTieredEvents",
                bridge::JValue(std::string(R"([{"id":4,"name":"Spring","tiers":[{"id":1,"rewards":[{"id":25,"amount":5}]}]}])")));
  std::optional<std::vector<TieredEvent>> events = Sdk().GetAllTieredEvents();
  ASSERT_TRUE(events.has_value());
  ASSERT_EQ(events->size(), 1u);
  EXPECT_EQ((*events)[0].name, std::optional<std::string>("Spring"));
  // The scripted record has no "properties" member; a missing map reads as empty and is not an
  // error.
  EXPECT_TRUE((*events)[0].properties.empty());
  ASSERT_EQ((*events)[0].tiers.size(), 1u);
  EXPECT_EQ((*events)[0].tiers[0].rewards.at(0).amount, 5);

  Java().Script("getTieredEventProgress", bridge::JValue(std::string(R"({"tieredEventId":4,"claimableTiers":[2,3]})")));
  std::optional<TieredEventProgress> progress = Sdk().GetTieredEventProgress(4);
  ASSERT_TRUE(progress.has_value());
  EXPECT_EQ(progress->claimableTiers, (std::vector<int32_t>{2, 3}));
  // The event id must reach Java as the only argument, since the scripted answer would come back
  // whatever id was sent.
  EXPECT_EQ(LastArgs("getTieredEventProgress"), Args{I(4)});
}

TEST_F(ResultConversionTest, DailyBonusConfigurationIsCopiedDayByDay) {
  // With nothing returned, the result is a null pointer, so callers have to check it before use.
  EXPECT_EQ(Sdk().GetDailyBonusConfig(), nullptr);
  Java().Script("getDailyBonusConfig",
                bridge::JValue(std::string(R"({"url":"file:///b.zip","type":"assetBundle","days":[)"
                                           R"({"day":1,"status":"collected","collectibles":[{"id":25,"type":"CURRENCY","amount":10}]},)"
                                           R"({"day":2,"status":"collectible","collectibles":[]}]})")));
  // Days and collectibles must keep their order and count. The second day has an empty
  // collectibles list, which must not stop it from being copied.
  std::shared_ptr<DailyBonus> bonus = Sdk().GetDailyBonusConfig();
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->Type(), std::optional<std::string>("assetBundle"));
  ASSERT_EQ(bonus->Days.size(), 2u);
  EXPECT_EQ(bonus->Days[0].Status(), std::optional<std::string>("collected"));
  ASSERT_EQ(bonus->Days[0].Collectibles.size(), 1u);
  EXPECT_EQ(bonus->Days[0].Collectibles[0].Amount(), 10);
  EXPECT_EQ(bonus->Days[1].Day(), 2);
}

// What the header promises: null for nothing or a JSON null, JsonError for
// a text that cannot be read.
TEST_F(ResultConversionTest, DailyBonusConfigurationIsNullOrThrowsAsDocumented) {
  Java().Script("getDailyBonusConfig", bridge::JValue(std::string("null")));
  EXPECT_EQ(Sdk().GetDailyBonusConfig(), nullptr);
  // Three ways to be unreadable: broken JSON, a text where the day number belongs, and an array
  // where an object is expected. All must surface as JsonError, so callers need to handle only one
  // exception type.
  for (const char* text : {"{", R"({"days":[{"day":"one"}]})", R"([])"}) {
    Java().Script("getDailyBonusConfig", bridge::JValue(std::string(text)));
    EXPECT_THROW(Sdk().GetDailyBonusConfig(), JsonError) << text;
  }
}

// ---- custom events ----------------------------------------------------------------------------

class CustomEventTest : public OrvexFixture {
 protected:
  // A small map with number values, used as wallet and inventory. The expected texts below list
  // "25" before "28", in the order added here.
  static Dict Nested() {
    Dict wallet;
    wallet.emplace("25", int32_t{100});
    wallet.emplace("28", int32_t{3});
    return wallet;
  }
};

// For this event name, nested maps are flattened to text before the whole map is written, while
// plain values such as level stay numbers. The expected text also fixes the order wallet,
// inventory, level, which is the order of insertion and not alphabetical.
TEST_F(CustomEventTest, UpdatePlayerDataSendsWalletAndInventoryAsEscapedJsonTexts) {
  Dict dict;
  dict.emplace("wallet", Nested());
  dict.emplace("inventory", Nested());
  dict.emplace("level", int32_t{4});
  Sdk().SendCustomEventInternal("updatePlayerData", dict);
  Args args = LastArgs("trackEvent");
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0], S("updatePlayerData"));
  // Each nested map became a string member whose text has backslash-escaped
  // quotes, which the JSON writer escapes once more.
  EXPECT_EQ(args[1].AsString(),
            R"({"wallet":"{\\\"25\\\":100,\\\"28\\\":3}","inventory":"{\\\"25\\\":100,\\\"28\\\":3}","level":4})");
  // Parsing removes one layer of escaping. What remains is a string, not an object, and its quotes
  // still carry a backslash each.
  nlohmann::json parsed = nlohmann::json::parse(args[1].AsString());
  EXPECT_EQ(parsed["wallet"], R"({\"25\":100,\"28\":3})");
}

// The same wallet map as above, under another event name, stays a real JSON object. The special
// treatment depends on the name "updatePlayerData" alone, not on the key "wallet".
TEST_F(CustomEventTest, AnyOtherEventSendsNestedMapsAsNestedObjects) {
  Dict dict;
  dict.emplace("wallet", Nested());
  Sdk().SendCustomEventInternal("levelUp", dict);
  EXPECT_EQ(LastArgs("trackEvent"), (Args{S("levelUp"), S(R"({"wallet":{"25":100,"28":3}})")}));
}

TEST_F(CustomEventTest, AnAbsentMapIsAJavaNullAndAnAbsentNameSendsNothing) {
  Sdk().SendCustomEventInternal("opened", std::nullopt);
  EXPECT_EQ(LastArgs("trackEvent"), (Args{S("opened"), Null()}));
  Java().Clear();
  // The map is present but empty, so it is the missing name alone that stops the call.
  Sdk().SendCustomEventInternal(std::nullopt, Dict{});
  EXPECT_EQ(Java().Count(), 0u);
}

// Only nested maps are turned into escaped text. A value that is already a string passes through
// unchanged and is not escaped a second time.
TEST_F(CustomEventTest, UpdatePlayerDataWithPlainValuesLeavesThemAlone) {
  Dict dict;
  dict.emplace("wallet", "already text");
  Sdk().SendCustomEventInternal("updatePlayerData", dict);
  EXPECT_EQ(LastArgs("trackEvent"), (Args{S("updatePlayerData"), S(R"({"wallet":"already text"})")}));
}

}  // namespace
}  // namespace orvex::coretest

namespace orvex::coretest {
namespace {

// ---- unique items ------------------------------------------------------------------------------

class UniqueItemCallTest : public OrvexFixture {
 protected:
  void SetUp() override {
    OrvexFixture::SetUp();
    // Gives the SDK object a catalogue with one unique item, id 49. The base set-up must come
    // first, because it provides the fresh SDK object that this fills.
    Sdk().GameData().UpdateOrvexGameData(
        std::string(R"({"items":[{"id":49,"name":"RedPlane","type":1,"isUnique":true,"properties":{"speed":1.5}}]})"));
  }

  // Builds an instance with no name or properties of its own, so those can reach a request only
  // from the catalogue. The id decides whether the catalogue lookup succeeds: 49 is found, other
  // ids are not.
  static UniquePlayerItem Instance(int32_t id) {
    UniquePlayerItemData record;
    record.id = id;
    record.uniqueId = "u-7";
    record.amount = 1;
    record.delta = 1;
    record.status = "REMOVE";
    record.uniqueProperties["color"] = "red";
    return UniquePlayerItem(record);
  }
};

TEST_F(UniqueItemCallTest, RequestsSendTheCatalogueRecordWithTheInstanceFieldsLaidOver) {
  Sdk().AddUniquePlayerItemToInventory(Instance(49), "ItemBought", "Shop", "d", "t", "cb");
  Args args = LastArgs("addUniqueItemToInventory");
  ASSERT_EQ(args.size(), 6u);
  // The record is parsed and checked by member, so the order in which the two sources are merged
  // into the text does not matter.
  nlohmann::json record = nlohmann::json::parse(args[0].AsString());
  EXPECT_EQ(record["id"], 49);
  EXPECT_EQ(record["name"], "RedPlane");  // from the catalogue
  EXPECT_EQ(record["properties"]["speed"], 1.5);
  EXPECT_EQ(record["uniqueId"], "u-7");   // from the instance
  EXPECT_EQ(record["status"], "REMOVE");
  EXPECT_EQ(record["uniqueProperties"]["color"], "red");
  EXPECT_EQ((Args{args.begin() + 1, args.end()}), (Args{S("ItemBought"), S("Shop"), S("d"), S("t"), S("cb")}));

  // The update and remove forms are checked by native name only. The list starts with the add call
  // from above because the recorder is not cleared in between.
  Sdk().UpdateUniquePlayerItemFromInventory(Instance(49), "r", "l", "d", "t", "c");
  Sdk().RemoveUniquePlayerItemFromInventory(Instance(49), "r", "l", "d", "t", "c");
  EXPECT_EQ(NativeCalls(), (std::vector<std::string>{"addUniqueItemToInventory", "updateUniqueItemFromInventory",
                                                     "removeUniqueItemFromInventory"}));
}

// A request needs the catalogue record as its base, so an unknown id cannot be sent. The call
// returns without throwing, and one log line naming the id is the only sign of it.
TEST_F(UniqueItemCallTest, WithoutACatalogueItemNothingIsSent) {
  engine::LogCapture log;
  Sdk().AddUniquePlayerItemToInventory(Instance(12345), "r", "l", "d", "t", "c");
  EXPECT_EQ(Java().Count(), 0u);
  EXPECT_EQ(log.Count("no catalogue item with id 12345"), 1u);
}

// A missing result and an unreadable one both give a null pointer. Unlike GetDailyBonusConfig(),
// which throws JsonError on a bad text, this call must not throw on "not json".
TEST_F(UniqueItemCallTest, CreateBuildsTheItemFromTheReturnedRecordOrGivesNull) {
  EXPECT_EQ(Sdk().CreateUniquePlayerItem(49, "u-1"), nullptr);  // nothing returned
  Java().Script("createUniqueItem", bridge::JValue(std::string(R"({"id":49,"name":"RedPlane","uniqueId":"u-1","amount":1,"status":"NONE"})")));
  std::shared_ptr<UniquePlayerItem> item = Sdk().CreateUniquePlayerItem(49, "u-1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Id(), 49);
  EXPECT_EQ(item->UniqueId(), std::optional<std::string>("u-1"));
  EXPECT_EQ(item->Amount(), 1);
  Java().Script("createUniqueItem", bridge::JValue(std::string("not json")));
  EXPECT_EQ(Sdk().CreateUniquePlayerItem(49, "u-2"), nullptr);
}

}  // namespace
}  // namespace orvex::coretest
