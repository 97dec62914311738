/*
 * Checks the localization messages: one saying that a locale is available, one saying that none
 * is, and an error. The tests fire them at a callback object and record what its subscribers
 * receive. The availability and error texts are parsed as JSON before the event is raised, so
 * unreadable text throws and no subscriber runs.
 */
#include "sdk/callbacks/localization_callbacks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(LocalizationCallbacksTest, AvailabilityReadsLocaleAndDefaultFlag) {
  struct Case {
    std::string text;
    std::optional<std::string> locale;
    bool isDefault;
  };
  // A missing member and an explicit null read the same: an empty optional for the locale and
  // false for the flag. An empty object is therefore still a valid message and raises the event.
  const std::vector<Case> cases = {
      {R"({"locale":"de_DE","isDefaultLocale":false})", "de_DE", false},
      {R"({"isDefaultLocale":true,"locale":"en_US"})", "en_US", true},
      {R"({"locale":"fr_FR"})", "fr_FR", false},
      {R"({})", std::nullopt, false},
      {R"({"locale":null,"isDefaultLocale":null})", std::nullopt, false},
  };
  for (const Case& c : cases) {
    LocalizationCallbacks callbacks;
    std::vector<std::pair<std::optional<std::string>, bool>> got;
    callbacks.OnLocalizationAvailable.Add(
        "test", [&](const std::optional<std::string>& locale, bool isDefault) {
          got.emplace_back(locale, isDefault);
        });
    callbacks.fireLocalizationAvailable(c.text);
    // The event must be raised exactly once, and the checks below rely on that first entry being
    // there.
    ASSERT_EQ(got.size(), 1u) << c.text;
    EXPECT_EQ(got[0].first, c.locale) << c.text;
    EXPECT_EQ(got[0].second, c.isDefault) << c.text;
  }
}

TEST(LocalizationCallbacksTest, UnreadablePayloadsRaiseNothing) {
  LocalizationCallbacks callbacks;
  int raised = 0;
  callbacks.OnLocalizationAvailable.Add(
      "test", [&](const std::optional<std::string>&, bool) { ++raised; });
  callbacks.OnLocalizationError.Add("test", [&](const OrvexErrorMessage&) { ++raised; });
  // A bare locale name is not JSON, and values of the wrong type are not converted: neither the
  // number 1 as locale nor the quoted "true" as flag is accepted.
  for (const char* text : {"", "en_US", R"({"locale":1})", R"({"isDefaultLocale":"true"})"}) {
    EXPECT_THROW(callbacks.fireLocalizationAvailable(text), JsonError) << text;
  }
  EXPECT_THROW(callbacks.fireLocalizationError("{"), JsonError);
  EXPECT_EQ(raised, 0);
}

TEST(LocalizationCallbacksTest, NotAvailableAndError) {
  LocalizationCallbacks callbacks;
  std::vector<std::string> got;
  callbacks.OnLocalizationNotAvailable.Add("test", [&] { got.push_back("not available"); });
  callbacks.OnLocalizationError.Add("test", [&](const OrvexErrorMessage& e) {
    got.push_back("error " + e.name.value_or("-"));
  });
  callbacks.fireLocalizationNotAvailable();
  // Other members of the error object may be left out; the subscriber here reads just the name.
  callbacks.fireLocalizationError(R"({"id":1,"name":"LoadFailed"})");
  EXPECT_EQ(got, (std::vector<std::string>{"not available", "error LoadFailed"}));
}

}  // namespace
}  // namespace orvex
