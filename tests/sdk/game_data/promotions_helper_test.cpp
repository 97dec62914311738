// Promotions: replacing the list, the shop's questions, validity windows and
// the three promotion messages.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "sdk/callbacks/promotions_callbacks.h"
#include "sdk/core/time_helper.h"
#include "sdk/game_data/entry.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/game_data/tab.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex {
namespace {

using coretest::OrvexFixture;

// Both promotions affect bundle 7, so a lookup by that id depends on list order. Id 3 is affected
// as an item in the first and id 8 as an item in the second, which the tests use to tell lookups
// by id alone from lookups by id and type. The second leaves out most members, so it also covers
// how absent ones are read.
const char* kPromotions = R"([
  {"id": 1, "name": "spring", "amountPurchased": 2, "maxPurchase": 5, "label": "Sale", "startDate": 100,
   "endDate": 9000000000000, "hasSplashscreen": true,
   "affectedEntities": [{"id": 3, "type": "ITEM"}, {"id": 7, "type": "BUNDLE"}],
   "extraEntities": [{"id": 25, "type": "CURRENCY", "amount": 10}, {"id": 100077, "type": "ITEM", "amount": 1}],
   "priceOverride": [{"id": 28, "type": "CURRENCY", "amount": 99}],
   "gameAssets": [{"name": "banner", "locale": "en_US", "position": "top", "type": "image",
                   "value": "https://example.invalid/banner.png"}]},
  {"id": 2, "name": "second", "affectedEntities": [{"id": 7, "type": "BUNDLE"}, {"id": 8, "type": "ITEM"}]}
])";

// The type goes in as text, so tests can pass a spelling such as "bundle" that converts to no
// known type.
Entry MakeEntry(int32_t id, const char* type) { return Entry(id, std::string(type), std::nullopt, 0, {}, {}); }

// GoogleTest builds a new fixture object for each test, so every test starts with its own helper
// and no promotions until it loads some.
class PromotionsHelperTest : public ::testing::Test {
 protected:
  PromotionsHelper helper;
  void Load() { helper.UpdatePromotions(std::string(kPromotions)); }
};

TEST_F(PromotionsHelperTest, BuildsPromotionsWithEntityListsInOrder) {
  Load();
  ASSERT_EQ(helper.Promotions.size(), 2u);
  const Promotion& p = *helper.Promotions[0];
  EXPECT_EQ(p.Id(), 1);
  EXPECT_EQ(p.Name(), "spring");
  EXPECT_EQ(p.AmountPurchased(), 2);
  EXPECT_EQ(p.MaxPurchase(), 5);
  EXPECT_EQ(p.Label(), "Sale");
  EXPECT_EQ(p.StartDate(), 100);
  // This value does not fit in 32 bits, so the end date has to stay 64-bit from parsing through to
  // the getter.
  EXPECT_EQ(p.EndDate(), 9000000000000);
  EXPECT_TRUE(p.HasSplashscreen());
  ASSERT_EQ(p.AffectedEntities.size(), 2u);
  EXPECT_EQ(p.AffectedEntities[1].Id(), 7);
  EXPECT_EQ(p.AffectedEntities[1].Type(), GameDataType::BUNDLE);
  ASSERT_EQ(p.ExtraEntities.size(), 2u);
  EXPECT_EQ(p.ExtraEntities[0].Type(), GameDataType::CURRENCY);
  EXPECT_EQ(p.ExtraEntities[1].Amount(), 1);
  ASSERT_EQ(p.PriceOverride.size(), 1u);
  EXPECT_EQ(p.PriceOverride[0].Id(), 28);
  EXPECT_EQ(p.PriceOverride[0].Amount(), 99);
  ASSERT_EQ(p.GameAssets.size(), 1u);
  EXPECT_EQ(p.GameAssets[0].Value(), "https://example.invalid/banner.png");
  EXPECT_EQ(p.GameAssets[0].Locale(), "en_US");
  // The second promotion has no "gameAssets" member; an absent list reads as an empty one, so
  // callers can loop over it without a check.
  EXPECT_TRUE(helper.Promotions[1]->GameAssets.empty());
}

TEST_F(PromotionsHelperTest, TypesAreConvertedOnEveryReadAndUnknownTextsAreUnknown) {
  // The first type differs from the known name in case alone, the second is absent. Both convert
  // to UNKNOWN, while TypeText still returns the text as it was received.
  helper.UpdatePromotions(std::string(R"([{"affectedEntities": [{"id": 1, "type": "bundle"}, {"id": 2}]}])"));
  EXPECT_EQ(helper.Promotions[0]->AffectedEntities[0].Type(), GameDataType::UNKNOWN);
  EXPECT_EQ(helper.Promotions[0]->AffectedEntities[0].TypeText(), "bundle");
  EXPECT_EQ(helper.Promotions[0]->AffectedEntities[1].Type(), GameDataType::UNKNOWN);
}

TEST_F(PromotionsHelperTest, BundleQuestions) {
  Load();
  // The comparison is between pointers, so the helper must hand out the very object in its list,
  // not an equal copy.
  EXPECT_EQ(helper.GetBundlePromotion(7), helper.Promotions[0]);  // both promote 7: the first wins
  EXPECT_EQ(helper.GetBundlePromotion(3), nullptr);               // 3 is an item
  EXPECT_TRUE(helper.HasBundlePromotion(3));                      // the type is not compared here
  EXPECT_TRUE(helper.HasBundlePromotion(8));
  EXPECT_FALSE(helper.HasBundlePromotion(9));
  EXPECT_EQ(helper.GetBundlePromotion(9), nullptr);
}

TEST_F(PromotionsHelperTest, EntriesAndTabsArePromotedOnlyThroughBundleEntries) {
  Load();
  struct Case {
    Entry entry;
    bool promoted;
  };
  const std::vector<Case> cases = {
      {MakeEntry(7, "BUNDLE"), true},
      {MakeEntry(3, "BUNDLE"), true},   // promoted as an item, asked as a bundle entry
      {MakeEntry(3, "ITEM"), false},    // an item entry is never promoted
      {MakeEntry(7, "ITEM"), false},
      {MakeEntry(9, "BUNDLE"), false},
      {MakeEntry(7, "bundle"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.entry.Id()) + " " + std::string(GameDataTypeName(c.entry.Type())));
    EXPECT_EQ(helper.HasActiveEntryPromotion(c.entry), c.promoted);
  }
  // Ids 7 and 3 are both affected by a promotion, yet the tab is not promoted because neither
  // entry is a bundle.
  EXPECT_FALSE(helper.HasActiveTabPromotion(Tab(std::string("items"), {MakeEntry(7, "ITEM"), MakeEntry(3, "ITEM")}, {}, {})));
  // The first entry does not qualify and the second does, so the search has to go past the first
  // entry. Id 8 is promoted as an item, but the entry's own type is what has to be BUNDLE.
  EXPECT_TRUE(helper.HasActiveTabPromotion(Tab(std::string("mixed"), {MakeEntry(7, "ITEM"), MakeEntry(8, "BUNDLE")}, {}, {})));
  EXPECT_FALSE(helper.HasActiveTabPromotion(Tab(std::string("empty"), {}, {}, {})));
}

TEST_F(PromotionsHelperTest, ReplacingTheList) {
  Load();
  // This copy of the pointer is held while the list is replaced further down, so the last check
  // can show that the object outlives its place in the list.
  auto kept = helper.Promotions[0];
  // No text and a JSON null both mean no change, unlike "[]" below, which empties the list.
  helper.UpdatePromotions(std::nullopt);
  EXPECT_EQ(helper.Promotions.size(), 2u);
  helper.UpdatePromotions(std::string("null"));
  EXPECT_EQ(helper.Promotions.size(), 2u);
  // In turn: an id given as text, an object where the list belongs, cut-off JSON, an object where
  // a nested list belongs, and a fractional end date. Since the old two promotions remain after
  // each, the new list must be read completely before the old one is given up.
  for (const char* bad : {"[{\"id\": \"one\"}]", "{\"id\": 1}", "[", "[{\"affectedEntities\": {}}]",
                          "[{\"endDate\": 1.5}]"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(helper.UpdatePromotions(std::string(bad)), JsonError);
    EXPECT_EQ(helper.Promotions.size(), 2u);
  }
  // A null element is skipped rather than kept as an empty promotion, so two elements give a list
  // of one.
  helper.UpdatePromotions(std::string(R"([null, {"id": 5}])"));
  ASSERT_EQ(helper.Promotions.size(), 1u);
  EXPECT_EQ(helper.Promotions[0]->Id(), 5);
  helper.UpdatePromotions(std::string("[]"));
  EXPECT_TRUE(helper.Promotions.empty());
  EXPECT_EQ(kept->Id(), 1);  // promotions handed out earlier stay valid
}

TEST(PromotionValidityTest, EndDateAndPurchaseLimit) {
  const int64_t now = 1'000'000;
  struct Case {
    int64_t endDate;
    int32_t maxPurchase;
    int32_t amountPurchased;
    bool valid;
  };
  // A promotion is valid while now is before the end date and, when maxPurchase is not 0,
  // amountPurchased is below it: with a limit of 3, 2 purchases pass while 3 and 4 fail. An end
  // date of 0 is not read as "no end"; it counts as long past.
  const std::vector<Case> cases = {
      {now + 1, 0, 12, true},   // unlimited
      {now + 1, 3, 3, false},   // limit reached
      {now + 1, 3, 2, true},
      {now + 1, 3, 4, false},
      {now, 0, 0, false},       // the end date itself has been reached
      {now - 1, 0, 0, false},
      {0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.endDate - now) + " " + std::to_string(c.maxPurchase) + "/" +
                 std::to_string(c.amountPurchased));
    OrvexPromotionData record;
    record.endDate = c.endDate;
    record.maxPurchase = c.maxPurchase;
    record.amountPurchased = c.amountPurchased;
    EXPECT_EQ(Promotion(record).IsValidAt(now), c.valid);
  }
}

TEST(PromotionValidityTest, IsValidUsesSecondsSinceTheEpoch) {
  OrvexPromotionData record;
  // The 60-second margin keeps the result steady between the two clock reads. A check in
  // milliseconds would compare a number about a thousand times larger and call this promotion
  // ended.
  record.endDate = TimeHelper::GetUnixTime() + 60;
  EXPECT_TRUE(Promotion(record).IsValid());
  record.endDate = TimeHelper::GetUnixTime() - 60;
  EXPECT_FALSE(Promotion(record).IsValid());
  record.endDate = 4102444800;  // 2100-01-01, as content/ writes it
  EXPECT_TRUE(Promotion(record).IsValid());
}

TEST(PromotionValidityTest, AmountPurchasedIsWritable) {
  OrvexPromotionData record;
  record.endDate = 10;
  record.maxPurchase = 1;
  Promotion promotion(record);
  EXPECT_TRUE(promotion.IsValidAt(0));
  // At time 0 the end date of 10 is still ahead, so the purchase limit alone decides: 0 of 1 is
  // valid, 1 of 1 is not. Validity is worked out from the current amount on each call.
  promotion.AmountPurchased(1);
  EXPECT_FALSE(promotion.IsValidAt(0));
}

// ---- messages ---------------------------------------------------------------------------------

class PromotionsCallbacksTest : public OrvexFixture {
 protected:
  void SetUp() override {
    OrvexFixture::SetUp();
    Callbacks().OnPromotionsAvailable.Add("test", [this] { ++available; });
    Callbacks().OnPromotionsNotAvailable.Add("test", [this] { ++notAvailable; });
    Callbacks().OnPromotionAmountBought.Add(
        "test", [this](int32_t id, int32_t amount, bool max) { bought.emplace_back(id, amount, max); });
  }
  PromotionsCallbacks& Callbacks() { return Sdk().PromotionsCallbacks; }
  PromotionsHelper& Promotions() { return Sdk().Promotions(); }

  int available = 0;
  int notAvailable = 0;
  std::vector<std::tuple<int32_t, int32_t, bool>> bought;
};

TEST_F(PromotionsCallbacksTest, AvailableReplacesTheListThenRaises) {
  std::size_t seen = 0;
  // Reading the size inside the listener proves the order; a check after the call would pass even
  // if the list were replaced after the event.
  Callbacks().OnPromotionsAvailable.Add("seen", [&] { seen = Promotions().Promotions.size(); });
  Callbacks().firePromotionsAvailable(kPromotions);
  EXPECT_EQ(available, 1);
  EXPECT_EQ(seen, 2u);
  // An empty list still raises the available event, not the other one.
  Callbacks().firePromotionsAvailable("[]");
  EXPECT_TRUE(Promotions().Promotions.empty());
  EXPECT_EQ(available, 2);
}

TEST_F(PromotionsCallbacksTest, InvalidAvailabilityKeepsTheListAndRaisesNothing) {
  Callbacks().firePromotionsAvailable(kPromotions);
  EXPECT_THROW(Callbacks().firePromotionsAvailable("[{"), JsonError);
  EXPECT_EQ(Promotions().Promotions.size(), 2u);
  EXPECT_EQ(available, 1);
}

TEST_F(PromotionsCallbacksTest, NotAvailableLeavesTheList) {
  Callbacks().firePromotionsAvailable(kPromotions);
  Callbacks().firePromotionsNotAvailable();
  EXPECT_EQ(notAvailable, 1);
  EXPECT_EQ(Promotions().Promotions.size(), 2u);
}

TEST_F(PromotionsCallbacksTest, AmountBoughtReloadsFromTheNativeListFirst) {
  // No list is loaded beforehand, so the promotion the listener sees comes from this scripted
  // answer.
  Java().Script("getAllPromotions", bridge::JValue(std::string(R"([{"id": 1, "amountPurchased": 3}])")));
  std::size_t seen = 0;
  int32_t seenAmount = 0;
  Callbacks().OnPromotionAmountBought.Add("seen", [&](int32_t, int32_t, bool) {
    seen = Promotions().Promotions.size();
    seenAmount = Promotions().Promotions[0]->AmountPurchased();
  });
  Callbacks().firePromotionAmountBought(R"({"promotionId": 1, "amountPurchased": 3, "maxAmountReached": true})");
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0], std::make_tuple(1, 3, true));
  EXPECT_EQ(seen, 1u);
  EXPECT_EQ(seenAmount, 3);
  EXPECT_EQ(NativeCalls(), std::vector<std::string>{"getAllPromotions"});
}

TEST_F(PromotionsCallbacksTest, AmountBoughtMissingAMemberRaisesNothing) {
  // A valid answer to the reload leaves the message itself as the cause of each JsonError.
  Java().Script("getAllPromotions", bridge::JValue(std::string("[]")));
  for (const char* data : {R"({"amountPurchased": 3, "maxAmountReached": true})",
                           R"({"promotionId": 1, "maxAmountReached": false})",
                           R"({"promotionId": 1, "amountPurchased": 3})",
                           R"({"promotionId": 1, "amountPurchased": 3, "maxAmountReached": null})",
                           R"({"promotionId": "1", "amountPurchased": 3, "maxAmountReached": true})", "[]"}) {
    SCOPED_TRACE(data);
    EXPECT_THROW(Callbacks().firePromotionAmountBought(data), JsonError);
  }
  EXPECT_TRUE(bought.empty());
}

TEST_F(PromotionsCallbacksTest, AmountBoughtWithNothingFromTheNativeListKeepsTheList) {
  Callbacks().firePromotionsAvailable(kPromotions);
  // No script: "getAllPromotions" answers nothing.
  Callbacks().firePromotionAmountBought(R"({"promotionId": 2, "amountPurchased": 1, "maxAmountReached": false})");
  // The empty answer neither clears the list nor stops the event, whose values come from the
  // message.
  EXPECT_EQ(Promotions().Promotions.size(), 2u);
  ASSERT_EQ(bought.size(), 1u);
  EXPECT_EQ(bought[0], std::make_tuple(2, 1, false));
}

}  // namespace
}  // namespace orvex
