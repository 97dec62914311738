#include "sdk/callbacks/user_data_callback_action.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/callbacks/user_data_error_action.h"

namespace orvex {
namespace {

TEST(UserDataCallbackActionTest, CallbackIdIsAFreshLowerCaseGuid) {
  const std::regex guid("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    UserDataCallbackAction action;
    EXPECT_TRUE(std::regex_match(action.CallbackId, guid)) << action.CallbackId;
    seen.insert(action.CallbackId);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(UserDataCallbackActionTest, ConstructorKeepsTheHandlersInOrder) {
  int errors = 0;
  UserDataCallbackAction onlyError({}, [&](const UserDataErrorAction&) { ++errors; });
  EXPECT_FALSE(onlyError.PlayerDataUpdatedAction);
  ASSERT_TRUE(onlyError.UserDataErrorAction);
  EXPECT_FALSE(onlyError.PlayerDataNewUniqueItemAction);
  onlyError.UserDataErrorAction(UserDataErrorAction{});
  EXPECT_EQ(errors, 1);
}

TEST(UserDataCallbackActionTest, AddCustomCallbackKeepsTheFirstRegistrationOfAnId) {
  UserDataCallbacks callbacks;
  std::string called;
  UserDataCallbackAction first({}, [&](const UserDataErrorAction&) { called += "first"; });
  UserDataCallbackAction second({}, [&](const UserDataErrorAction&) { called += "second"; });
  second.CallbackId = first.CallbackId;
  UserDataCallbackAction other;

  callbacks.AddCustomCallback(first);
  callbacks.AddCustomCallback(second);
  callbacks.AddCustomCallback(other);
  callbacks.AddCustomCallback(first);
  ASSERT_EQ(callbacks.callbackActions.size(), 2u);
  callbacks.callbackActions.at(first.CallbackId).UserDataErrorAction(UserDataErrorAction{});
  EXPECT_EQ(called, "first");
}

}  // namespace
}  // namespace orvex
