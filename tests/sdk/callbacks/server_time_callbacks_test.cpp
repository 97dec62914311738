/*
 * Checks how the text of a server time answer becomes a signed 64-bit number, and how its failure
 * message becomes an error record. Each test subscribes to an event of its own
 * ServerTimeCallbacks, passes raw text to the matching fire method and compares what the
 * subscriber received. Unreadable text must throw JsonError without the subscriber having run.
 */
#include "sdk/callbacks/server_time_callbacks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(ServerTimeCallbacksTest, SuccessParsesASigned64BitDecimal) {
  struct Case {
    std::string text;
    int64_t expected;
  };
  // Surrounding whitespace and a leading plus sign are accepted, and both ends of the int64_t
  // range must arrive exactly.
  const std::vector<Case> cases = {
      {"1700000000", 1700000000},
      {"1700000000123", 1700000000123},
      {" 42\n", 42},
      {"+7", 7},
      {"-5", -5},
      {"0", 0},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
  };
  for (const Case& c : cases) {
    ServerTimeCallbacks callbacks;
    std::vector<int64_t> got;
    callbacks.OnServerTimeRequestSuccess.Add("test", [&](int64_t t) { got.push_back(t); });
    callbacks.fireServerTimeRequestSuccess(c.text);
    EXPECT_EQ(got, std::vector<int64_t>{c.expected}) << "text \"" << c.text << "\"";
  }
}

TEST(ServerTimeCallbacksTest, TextThatIsNotAnIntegerRaisesNothing) {
  ServerTimeCallbacks callbacks;
  int raised = 0;
  callbacks.OnServerTimeRequestSuccess.Add("test", [&](int64_t) { ++raised; });
  // The two 19-digit texts lie one beyond either end of int64_t, so they must throw rather than
  // wrap or clamp.
  for (const char* text : {"", " ", "12a", "1.5", "1e9", "0x10", "+-1", "--1", "- 1",
                           "9223372036854775808", "-9223372036854775809", "\"17\""}) {
    EXPECT_THROW(callbacks.fireServerTimeRequestSuccess(text), JsonError) << text;
  }
  EXPECT_EQ(raised, 0);
}

TEST(ServerTimeCallbacksTest, FailureCarriesTheParsedError) {
  ServerTimeCallbacks callbacks;
  std::vector<int32_t> got;
  callbacks.OnServerTimeRequestFailed.Add("test", [&](const OrvexErrorMessage& e) { got.push_back(e.id); });
  callbacks.fireServerTimeRequestFailed(R"({"id":24,"name":"ServerTimeRequestError"})");
  EXPECT_THROW(callbacks.fireServerTimeRequestFailed("24"), JsonError);
  EXPECT_EQ(got, std::vector<int32_t>{24});
}

}  // namespace
}  // namespace orvex
