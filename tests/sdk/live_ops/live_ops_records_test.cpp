// Tiered-event records and deep-link parameters.

#include <gtest/gtest.h>

#include "engine/log_capture.h"
#include "sdk/core/json_helper.h"
#include "sdk/live_ops/deep_link_params.h"
#include "sdk/live_ops/tiered_event_records.h"

namespace orvex {
namespace {

// Members are matched by name, so their order in the text is free: here "tiers" comes before "id".
// The dates are far above the 32-bit limit of 2147483647 and must be held in a wider type.
TEST(TieredEventRecordsTest, EventsTiersAndRewardsReadByName) {
  const auto events = JsonHelper::getObjectFromJson<std::vector<TieredEvent>>(R"([
    {"tiers":[{"rewards":[{"amount":5,"type":"CURRENCY","imageUrl":"r.png","id":25}],"id":1,"name":"Bronze",
               "entityId":25,"entityType":"CURRENCY","entityTierStart":0,"entityTierEnd":100,"imageUrl":"t.png",
               "properties":{"color":"bronze","nested":{"a":[1,2]}}}],
     "id":9,"name":"Spring","type":"spend","startDate":1700000000000,"endDate":1800000000000,"imageUrl":"e.png"}])");
  ASSERT_EQ(events.size(), 1u);
  const TieredEvent& event = events[0];
  EXPECT_EQ(event.id, 9);
  EXPECT_EQ(event.endDate, 1800000000000);
  // No "properties" member: an empty map, not an absent one.
  EXPECT_TRUE(event.properties.empty());
  ASSERT_EQ(event.tiers.size(), 1u);
  EXPECT_EQ(event.tiers[0].entityTierEnd, 100);
  // Property values stay JSON of any shape, so nested ones can be walked: index 1 of `[1,2]` is 2.
  EXPECT_EQ(event.tiers[0].properties.at("nested")["a"][1], 2);
  ASSERT_EQ(event.tiers[0].rewards.size(), 1u);
  EXPECT_EQ(event.tiers[0].rewards[0].amount, 5);
  EXPECT_EQ(event.tiers[0].rewards[0].imageUrl, "r.png");
}

// The progress members stand in the same flat JSON object as the answer's own, not in a nested
// one, and both kinds of answer read them.
TEST(TieredEventRecordsTest, ProgressAnswersCarryTheProgressMembers) {
  const auto show = JsonHelper::getObjectFromJson<ShowProgressResponse>(
      R"({"url":"https://events.example/9","tieredEventId":9,"claimableTiers":[2,3],"completed":true})");
  EXPECT_EQ(show.url, "https://events.example/9");
  EXPECT_EQ(show.tieredEventId, 9);
  EXPECT_EQ(show.claimableTiers, (std::vector<int32_t>{2, 3}));
  EXPECT_TRUE(show.completed);

  // `completedTiers` lists bare ids, while `tiers` holds full records with their rewards. Members
  // left out of the text, such as a tier's name, cause no error.
  const auto claim = JsonHelper::getObjectFromJson<ClaimRewardData>(
      R"({"tieredEventId":9,"currentAmount":120,"previousAmount":90,"completedTiers":[1],
          "tiers":[{"id":1,"rewards":[{"id":25,"type":"CURRENCY","amount":5},{"id":100077,"type":"ITEM","amount":1}]}]})");
  EXPECT_EQ(claim.currentAmount, 120);
  EXPECT_EQ(claim.previousAmount, 90);
  ASSERT_EQ(claim.tiers.size(), 1u);
  ASSERT_EQ(claim.tiers[0].rewards.size(), 2u);
  EXPECT_EQ(claim.tiers[0].rewards[1].id, 100077);
  // Written back with every member, the base's first.
  EXPECT_EQ(JsonHelper::getJSONFromObject(JsonHelper::getObjectFromJson<ShowProgressResponse>(R"({"url":"u"})")),
            R"({"tieredEventId":0,"currentTierId":0,"previousAmount":0,"currentAmount":0,"completed":false,)"
            R"("completedTiers":[],"claimableTiers":[],"url":"u"})");
}

// Lists become maps keyed by id, so a repeated id keeps one entry and the later one wins: events
// 4, 2 and 4 give two entries, and id 4 is named "C". Progress is keyed by the event it belongs
// to. Without data both maps are empty.
TEST(TieredEventRecordsTest, TheOverviewIndexesEventsAndProgressById) {
  EXPECT_TRUE(TieredEventsOverview().tieredEvents.empty());
  EXPECT_TRUE(TieredEventsOverview().progress.empty());
  const auto data = JsonHelper::getObjectFromJson<TieredEventsResponseData>(
      R"({"tieredEvents":[{"id":4,"name":"A"},{"id":2,"name":"B"},{"id":4,"name":"C"}],
          "progress":[{"tieredEventId":2,"currentAmount":7}]})");
  const TieredEventsOverview overview(data);
  ASSERT_EQ(overview.tieredEvents.size(), 2u);
  EXPECT_EQ(overview.tieredEvents.at(4).name, "C");
  EXPECT_EQ(overview.progress.at(2).currentAmount, 7);
}

// In values, `%20` becomes a space and `%2B` a plus, but a bare `+` stays a plus, unlike in form
// encoding. Broken escapes such as `%zz` are kept as written. A part with no `=` or with an empty
// name is dropped, while `empty=` is kept with an empty value.
TEST(DeepLinkParamsTest, ParametersAreFoundAndPercentDecoded) {
  struct Case {
    std::string link;
    std::vector<std::pair<std::string, std::string>> params;
  };
  const std::vector<Case> cases = {
      // The game turns "://" into "://&" when a link has no query.
      {"skyhop://&token=abc123&reward=1", {{"token", "abc123"}, {"reward", "1"}}},
      {"https://skyhop.example/open?token=a%20b%2Bc&reward=gold#frag", {{"token", "a b+c"}, {"reward", "gold"}}},
      {"skyhop://open?token=x#reward=1", {{"token", "x"}}},
      {"skyhop://open?a+b=c+d&empty=&=novalue&noequals", {{"a+b", "c+d"}, {"empty", ""}}},
      {"skyhop://open?token=%zz%4", {{"token", "%zz%4"}}},
      {"skyhop://open?t%6Fken=1&token=2", {{"token", "2"}}},
      {"skyhop://open", {}},
      // A fragment is the page's own, even when it looks like a query.
      {"skyhop://open#?token=x", {}},
      {"skyhop://open?a=1#frag&token=2", {{"a", "1"}}},
      // Text that is not UTF-8 holds no parameters.
      {"skyhop://open?token=\xff\xfe&b=1", {}},
      {"skyhop://open?n\xc3\xa4me=v\xc3\xa4lue&b=1", {{"n\xc3\xa4me", "v\xc3\xa4lue"}, {"b", "1"}}},
  };
  for (const Case& c : cases) {
    const OrderedMap<std::string> params = DeepLinkParams::GetParams(c.link);
    // Copying into a vector makes the comparison cover the order too: parameters must come out as
    // they stand in the link.
    std::vector<std::pair<std::string, std::string>> got(params.begin(), params.end());
    EXPECT_EQ(got, c.params) << c.link;
  }
}

TEST(DeepLinkParamsTest, LongLinksAreReadUpToTheCapAndRefusedPastIt) {
  std::string link = "skyhop://open?";
  // Each round adds at most 9 bytes here, for example `k1234=` with a two-byte letter and `&`.
  // Stopping while 16 bytes are still free keeps the link under the cap, with roughly 7400
  // parameters in it.
  for (int i = 0; link.size() + 16 < DeepLinkParams::kMaxLinkBytes; ++i) link += "k" + std::to_string(i) + "=\xc3\xa4&";
  const OrderedMap<std::string> params = DeepLinkParams::GetParams(link);
  ASSERT_GT(params.size(), 4000u);
  EXPECT_EQ(params.at("k0"), "\xc3\xa4");
  // Names count from 0, so the last one is the size minus one. Finding it shows that the end of
  // the link was read too and that the trailing `&` added no entry.
  EXPECT_EQ(params.at("k" + std::to_string(params.size() - 1)), "\xc3\xa4");
  engine::LogCapture log;
  // A link over the cap is refused as a whole rather than cut: the result is empty although its
  // front part is the link that was read just before. Appending a full cap's worth of bytes puts
  // it past the limit whatever length the loop reached.
  EXPECT_TRUE(DeepLinkParams::GetParams(link + std::string(DeepLinkParams::kMaxLinkBytes, 'x')).empty());
  EXPECT_TRUE(log.Contains("longer than 65536"));
}

}  // namespace
}  // namespace orvex
