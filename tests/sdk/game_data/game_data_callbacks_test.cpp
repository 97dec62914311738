// The catalogue arriving as native messages, and catalogue images asked of
// the native side.

#include "sdk/callbacks/game_data_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/orvex_game_data_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::I;
using coretest::Null;
using coretest::S;
using Args = std::vector<bridge::JValue>;

// Catalogue() hands back a reference to the SDK's own helper, so a test that delivers a message
// and then reads through it sees the state that message left behind.
class GameDataCallbacksTest : public coretest::OrvexFixture {
 protected:
  void SetUp() override {
    // The base set-up must be called by hand, because this override replaces it and the test
    // framework calls only the override.
    OrvexFixture::SetUp();
    QuietReceiver();
  }
  OrvexGameDataHelper& Catalogue() { return Sdk().GameData(); }
};

TEST_F(GameDataCallbacksTest, ListenersSeeTheNewCatalogue) {
  std::vector<std::string> seen;
  // The listener reads the catalogue from inside the callback. Getting "first" and then "second"
  // shows that the new data is already in place when listeners run; raising the event before the
  // swap would give "none" and then "first".
  Sdk().GameDataCallbacks.OnOrvexGameDataAvailable.Add("t", [&] {
    auto item = Sdk().GameData().GetItem(7);
    seen.push_back(item ? item->Name().value_or("?") : "none");
  });
  Deliver("OrvexGameDataAvailable", R"({"items": [{"id": 7, "name": "first"}]})");
  Deliver("OrvexGameDataAvailable", R"({"items": [{"id": 7, "name": "second"}]})");
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameDataCallbacksTest, AnUnreadableDocumentKeepsTheCatalogueAndRaisesNothing) {
  Deliver("OrvexGameDataAvailable", R"({"items": [{"id": 7, "name": "kept"}]})");
  int raised = 0;
  Sdk().GameDataCallbacks.OnOrvexGameDataAvailable.Add("t", [&] { ++raised; });
  // The third text tells the most: its items array is readable and only bundles has the wrong
  // shape. Had the lists been replaced one by one, item 8 would have pushed out item 7 before the
  // failure.
  for (const char* text : {"", "{", R"({"items": [{"id": 8}], "bundles": {}})", R"({"items": [{"id": true}]})"}) {
    Deliver("OrvexGameDataAvailable", text);
    ASSERT_EQ(Catalogue().Items.size(), 1u) << text;
    EXPECT_EQ(Catalogue().GetItem(7)->Name(), "kept") << text;
  }
  EXPECT_EQ(raised, 0);
  // The JSON literal null changes nothing but is still announced.
  Deliver("OrvexGameDataAvailable", "null");
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Catalogue().GetItem(7)->Name(), "kept");
}

TEST_F(GameDataCallbacksTest, ErrorsAreRaisedWithTheirRecordAndKeepTheCatalogue) {
  // A currency is loaded first so that there is something the error messages could wrongly clear.
  Deliver("OrvexGameDataAvailable", R"({"currencies": [{"id": 25}]})");
  std::vector<std::string> errors;
  Sdk().GameDataCallbacks.OnOrvexGameDataError.Add("t", [&](const OrvexErrorMessage& e) {
    // Joining all three fields into one string lets a single comparison check their values, their
    // order and the number of calls; an absent field would show up as "-".
    errors.push_back(std::to_string(e.id) + " " + e.name.value_or("-") + " " + e.message.value_or("-"));
  });
  Deliver("OrvexGameDataError", R"({"id": 20, "name": "GameDataServerError", "message": "Error retrieving game data"})");
  Deliver("OrvexGameDataError", R"({"id": "twenty"})");  // unreadable: dropped
  EXPECT_EQ(errors, (std::vector<std::string>{"20 GameDataServerError Error retrieving game data"}));
  EXPECT_EQ(Catalogue().Currencies.size(), 1u);
}

TEST_F(GameDataCallbacksTest, GetImagePathRequestsTheImageOnEveryUncachedCall) {
  Catalogue().UpdateOrvexGameData(std::string(
      R"({"currencies": [{"id": 25, "imageUrl": "c.png"}], "items": [{"id": 7, "imageUrl": "i.png"}],
          "bundles": [{"id": 500, "imageUrl": "b.png"}, {"id": 501, "imageUrl": ""}]})"));
  // Not cached: each call asks once for the download and answers absent.
  EXPECT_EQ(Catalogue().GetItem(7)->GetImagePath(), std::nullopt);
  // Asking for item 7 twice is deliberate. It proves that an earlier request does not suppress a
  // later one, which is why i.png stands twice in the expected list.
  EXPECT_EQ(Catalogue().GetItem(7)->GetImagePath(), std::nullopt);
  EXPECT_EQ(Catalogue().GetCurrency(25)->GetImagePath(), std::nullopt);
  EXPECT_EQ(Catalogue().GetBundle(500)->GetImagePath(), std::nullopt);
  std::vector<Args> requests;
  // Filtering the recorded calls keeps their order, so the comparison covers sequence and count as
  // well as arguments.
  for (const auto& call : RanCalls())
    if (call.method == "requestImage") requests.push_back(call.args);
  EXPECT_EQ(requests, (std::vector<Args>{{S("i.png"), I(7), S("item")},
                                         {S("i.png"), I(7), S("item")},
                                         {S("c.png"), I(25), S("currency")},
                                         {S("b.png"), I(500), S("bundle")}}));
  // The path query carries the image URL alone, while the request also carries the id and a kind
  // word. Bundle 500 was asked last, hence b.png.
  EXPECT_EQ(LastArgs("getImagePath"), (Args{S("b.png")}));

  // Cached: the path, and no request.
  Java().Clear();
  // With the earlier calls cleared, the count of zero requests below speaks only for the cached
  // lookup that follows.
  Java().Script("getImagePath", bridge::JValue(std::string("/cache/i.png")));
  EXPECT_EQ(Catalogue().GetItem(7)->GetImagePath(), "/cache/i.png");
  EXPECT_EQ(Java().CallsTo("requestImage").size(), 0u);

  EXPECT_TRUE(Catalogue().GetItem(7)->HasImage());
  EXPECT_FALSE(Catalogue().GetBundle(501)->HasImage());
}

}  // namespace
}  // namespace orvex
