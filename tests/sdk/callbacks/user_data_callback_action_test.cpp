/*
 * Tests the object that carries a caller's own handlers and the id by which answers find them.
 * Each new action gets its own CallbackId, and UserDataCallbacks files actions under that id in
 * callbackActions, where an id already taken keeps its first action.
 */
#include "sdk/callbacks/user_data_callback_action.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/callbacks/user_data_error_action.h"

namespace orvex {
namespace {

// 8-4-4-4-12 lower-case hexadecimal digits separated by dashes.
bool IsLowerCaseGuid(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

TEST(UserDataCallbackActionTest, CallbackIdIsAFreshLowerCaseGuid) {
  // Tries the helper itself first: the first sample is 38 characters long and fails on length, the
  // second has the right length but an upper-case A at index 7.
  EXPECT_FALSE(IsLowerCaseGuid("0123456789ab-cdef-0123-4567-89abcdef01"));
  EXPECT_FALSE(IsLowerCaseGuid("0123456A-89ab-cdef-0123-456789abcdef"));
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    UserDataCallbackAction action;
    EXPECT_TRUE(IsLowerCaseGuid(action.CallbackId)) << action.CallbackId;
    seen.insert(action.CallbackId);
  }
  EXPECT_EQ(seen.size(), 200u);
}

TEST(UserDataCallbackActionTest, ConstructorKeepsTheHandlersInOrder) {
  int errors = 0;
  // The parameters are positional: updated, error, new unique item. An empty or omitted one leaves
  // its handler unset.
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
  // New actions have different ids, so the clash must be forced by copying one.
  second.CallbackId = first.CallbackId;
  UserDataCallbackAction other;

  callbacks.AddCustomCallback(first);
  callbacks.AddCustomCallback(second);
  callbacks.AddCustomCallback(other);
  callbacks.AddCustomCallback(first);
  // Four registrations leave two entries, as `second` and the repeated `first` share one id.
  ASSERT_EQ(callbacks.callbackActions.size(), 2u);
  callbacks.callbackActions.at(first.CallbackId).UserDataErrorAction(UserDataErrorAction{});
  EXPECT_EQ(called, "first");
}

}  // namespace
}  // namespace orvex
