/*
 * Checks the deep link messages: a received link with its free-form payload, and the reward token
 * steps of receiving, claiming and failing to claim. Each test fires JSON text at a callback
 * object and compares the parsed arguments its subscribers get. Missing members arrive as empty
 * optionals or empty lists, whereas wrong types and malformed JSON throw before any event is
 * raised.
 */
#include "sdk/callbacks/deep_link_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

// One recorded raise. Both members are optional, so a link without a url or payload can be told
// apart from one with an empty text.
struct Link {
  std::optional<std::string> url;
  std::optional<nlohmann::ordered_json> payload;
};

TEST(DeepLinkCallbacksTest, DeepLinkCarriesUrlAndPayloadAsParsed) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> url;
    std::optional<std::string> payloadDump;  // compact form of the expected payload
  };
  // The payload may be any JSON value, not just an object. An explicit null counts the same as a
  // missing payload, but a null nested inside is kept. In the first row "b" must still come before
  // "a", because the ordered JSON type keeps the order of the message.
  const std::vector<Case> cases = {
      {"nested object kept unchanged",
       R"({"url":"skyhop://open?x=1","payload":{"b":{"z":[1,2,{"q":null}]},"a":"s"}})",
       "skyhop://open?x=1", R"({"b":{"z":[1,2,{"q":null}]},"a":"s"})"},
      {"payload missing", R"({"url":"skyhop://x"})", "skyhop://x", std::nullopt},
      {"payload null", R"({"url":"skyhop://x","payload":null})", "skyhop://x", std::nullopt},
      {"payload a text", R"({"url":"u","payload":"abc"})", "u", R"("abc")"},
      {"url missing", R"({"payload":[1]})", std::nullopt, "[1]"},
  };
  for (const Case& c : cases) {
    DeepLinkCallbacks callbacks;
    std::vector<Link> got;
    callbacks.OnDeepLinkReceived.Add(
        "test", [&](const std::optional<std::string>& url,
                    const std::optional<nlohmann::ordered_json>& payload) {
          got.push_back({url, payload});
        });
    callbacks.fireDeepLinkReceived(c.text);
    // The checks below index the first entry, so the case has to stop here if the event was not
    // raised.
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0].url, c.url) << c.name;
    // The payload is dereferenced below, so the two sides must first agree on whether there is
    // one.
    ASSERT_EQ(got[0].payload.has_value(), c.payloadDump.has_value()) << c.name;
    if (c.payloadDump) {
      EXPECT_EQ(got[0].payload->dump(), *c.payloadDump) << c.name;
    }
  }
}

TEST(DeepLinkCallbacksTest, UnreadableDeepLinkRaisesNothing) {
  DeepLinkCallbacks callbacks;
  int raised = 0;
  callbacks.OnDeepLinkReceived.Add(
      "test", [&](const std::optional<std::string>&, const std::optional<nlohmann::ordered_json>&) {
        ++raised;
      });
  // The list covers empty text, a bare link that is not JSON, a number as url, a cut-off object,
  // and an array where an object is needed.
  for (const char* text : {"", "skyhop://x", R"({"url":5})", R"({"url":"u","payload":{)", "[]"}) {
    EXPECT_THROW(callbacks.fireDeepLinkReceived(text), JsonError) << text;
  }
  EXPECT_EQ(raised, 0);
}

TEST(DeepLinkCallbacksTest, RewardTokenFlowDeliversRewardsInOrder) {
  DeepLinkCallbacks callbacks;
  std::vector<std::string> got;
  // Writes each reward as one bracketed group with "-" for absent texts, so an empty list gives an
  // empty string.
  auto describe = [](const std::vector<RewardObject>& rewards) {
    std::string out;
    for (const RewardObject& r : rewards) {
      out += "[" + std::to_string(r.id) + " " + r.externalId.value_or("-") + " " +
             r.type.value_or("-") + " " + std::to_string(r.amount) + "]";
    }
    return out;
  };
  callbacks.OnRewardTokenReceived.Add(
      "test", [&](const std::optional<std::string>& token, const std::vector<RewardObject>& reward,
                  const std::optional<std::string>& type) {
        got.push_back("received " + token.value_or("-") + " " + describe(reward) + " " +
                      type.value_or("-"));
      });
  callbacks.OnRewardTokenClaimed.Add(
      "test", [&](const std::vector<RewardObject>& reward, const std::optional<std::string>& type) {
        got.push_back("claimed " + describe(reward) + " " + type.value_or("-"));
      });
  callbacks.OnRewardTokenClaimFailed.Add(
      "test", [&](const std::optional<std::string>& type, const std::optional<OrvexErrorMessage>& e) {
        got.push_back("failed " + type.value_or("-") + " " +
                      (e ? std::to_string(e->id) : std::string("no error")));
      });

  // This reward has no externalId, so it is described as [25 - CURRENCY 5].
  callbacks.fireRewardTokenReceived(
      R"({"token":"T1","rewardType":"DEEPLINK","reward":[{"id":25,"type":"CURRENCY","amount":5}]})");
  // The token in this message is not part of the claimed event, which passes on just the rewards
  // and the type. Both rewards must keep their order.
  callbacks.fireRewardTokenClaimed(
      R"({"token":"T1","rewardType":"DEEPLINK","reward":[)"
      R"({"id":25,"externalId":"ext-a","type":"CURRENCY","amount":5},)"
      R"({"id":100077,"externalId":"ext-b","type":"ITEM","amount":1}]})");
  callbacks.fireRewardTokenClaimFailed(R"({"rewardType":"DEEPLINK","error":{"id":18}})");
  // A failure without an error member is still raised, with an empty optional, so subscribers must
  // test the error before reading it.
  callbacks.fireRewardTokenClaimFailed(R"({"rewardType":"DEEPLINK"})");
  // An empty object is a valid message: no rewards and no type. The expected "claimed  -" has two
  // spaces because the empty list adds nothing between them.
  callbacks.fireRewardTokenClaimed(R"({})");
  EXPECT_EQ(got, (std::vector<std::string>{
                     "received T1 [25 - CURRENCY 5] DEEPLINK",
                     "claimed [25 ext-a CURRENCY 5][100077 ext-b ITEM 1] DEEPLINK",
                     "failed DEEPLINK 18",
                     "failed DEEPLINK no error",
                     "claimed  -",
                 }));

  // A single reward object is not accepted in place of a list, and a quoted amount is not
  // converted. The count stays at five, so neither message was raised.
  EXPECT_THROW(callbacks.fireRewardTokenClaimed(R"({"reward":{"id":1}})"), JsonError);
  EXPECT_THROW(callbacks.fireRewardTokenReceived(R"({"reward":[{"amount":"5"}]})"), JsonError);
  EXPECT_EQ(got.size(), 5u);
}

}  // namespace
}  // namespace orvex
