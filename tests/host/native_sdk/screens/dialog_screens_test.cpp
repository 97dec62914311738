// The native dialogs: every button of every dialog call, with the answer it
// sends or the native call it makes.

#include <gtest/gtest.h>

#include "screen_fixture.h"

namespace host::screens::testing {
namespace {

// One button of one dialog: the call that opens it, the screen and button names, and what a press
// must cause. An empty replies or calls list is itself checked, meaning that nothing of that kind
// may happen.
struct DialogCase {
  const char* label;
  const char* method;
  // The first two arguments must be present and hold strings, because the test reads them back as
  // the title and the message.
  bridge::JArgs args;
  const char* screen;
  const char* button;
  std::vector<std::pair<std::string, std::string>> replies;
  std::vector<RecordedCall> calls;
};

class DialogButtons : public ScreenTest, public ::testing::WithParamInterface<DialogCase> {};

// Opens the dialog, checks its texts and its silence, then presses the button once. Replies to the
// game and native calls are compared in full, so an extra one of either kind fails the case.
TEST_P(DialogButtons, ButtonClosesTheDialogAndAnswers) {
  const DialogCase& c = GetParam();
  Invoke(c.method, c.args);
  ASSERT_TRUE(IsOpen(c.screen));
  EXPECT_EQ(app_.TextOf("dialogTitle"), c.args.at(0).AsString());
  EXPECT_EQ(app_.TextOf("dialogMessage"), c.args.at(1).AsString());
  EXPECT_TRUE(context_.replies.empty()) << "nothing is answered before a button is pressed";

  // Checked before the rest because a button that was not hit would make the checks below fail
  // without saying why.
  ASSERT_TRUE(app_.Click(c.button));
  EXPECT_FALSE(IsOpen(c.screen));
  EXPECT_EQ(context_.replies, c.replies);
  EXPECT_EQ(context_.calls, c.calls);
}

// Title and message, then the button texts for local, remote and merge in that order.
const bridge::JArgs kMerge{bridge::JValue("Merge Conflict"), bridge::JValue("Local time: 1"), bridge::JValue("Local"),
                           bridge::JValue("Remote"), bridge::JValue("Merge")};
// Title and message, then the texts of the login button and the guest button.
const bridge::JArgs kUnauthorized{bridge::JValue("Unauthorized"), bridge::JValue("The account is not valid."),
                                  bridge::JValue("Re-login"), bridge::JValue("Play as Guest")};

// showSyncErrorDialog appears with two shapes. With three arguments it opens syncErrorDialog,
// whose button requests the user data. With five it opens mergeFailedDialog, whose button passes
// the last two arguments, the data and "local", on to mergeUserData. The last case passes null
// button texts and still expects a guest button that works.
INSTANTIATE_TEST_SUITE_P(
    EveryDialog, DialogButtons,
    ::testing::Values(
        DialogCase{"notice", "showNativeDialog",
                   {bridge::JValue("Forced update"), bridge::JValue("Visit the store."), bridge::JValue("Ok")},
                   "nativeDialog", "nativeDialogButton", {}, {}},
        DialogCase{"mergeLocal", "showMergeConflictDialog", kMerge, "mergeConflictDialog", "mergeConflictLocalButton",
                   {{"UserDataHandleMerge", "local"}}, {}},
        DialogCase{"mergeRemote", "showMergeConflictDialog", kMerge, "mergeConflictDialog", "mergeConflictRemoteButton",
                   {{"UserDataHandleMerge", "remote"}}, {}},
        DialogCase{"mergeMerge", "showMergeConflictDialog", kMerge, "mergeConflictDialog", "mergeConflictMergeButton",
                   {{"UserDataHandleMerge", "merge"}}, {}},
        DialogCase{"syncError", "showSyncErrorDialog",
                   {bridge::JValue("Sync Error"), bridge::JValue("Please merge."), bridge::JValue("Start merging process")},
                   "syncErrorDialog", "syncErrorStartMergeButton", {}, {{"requestUserData", {}}}},
        DialogCase{"mergeFailed", "showSyncErrorDialog",
                   {bridge::JValue("Merge Failed"), bridge::JValue("Please try again!"), bridge::JValue("Try Again"),
                    bridge::JValue("{\"playerData\":{}}"), bridge::JValue("local")},
                   "mergeFailedDialog", "mergeFailedRetryButton", {},
                   {{"mergeUserData", {"{\"playerData\":{}}", "local"}}}},
        DialogCase{"relogin", "showUnauthorizedDialog", kUnauthorized, "unauthorizedDialog", "unauthorizedLoginButton",
                   {{"RequestLogin", ""}}, {}},
        DialogCase{"guest", "showUnauthorizedDialog", kUnauthorized, "unauthorizedDialog", "unauthorizedGuestButton", {},
                   {{"userPlayAsGuest", {}}}},
        DialogCase{"unauthorizedNullTexts", "showUnauthorizedDialog",
                   {bridge::JValue(""), bridge::JValue(""), bridge::JValue(), bridge::JValue()}, "unauthorizedDialog",
                   "unauthorizedGuestButton", {}, {{"userPlayAsGuest", {}}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScreenTest, BackKeyClosesANoticeButNotAQuestion) {
  Invoke("showMergeConflictDialog", kMerge);
  app_.PressKey(engine::Key::Escape);
  EXPECT_TRUE(IsOpen("mergeConflictDialog")) << "a merge conflict needs an answer";
  // Answers the conflict so that it is gone before the notice opens; the next Escape is then meant
  // for the notice alone.
  app_.Click("mergeConflictLocalButton");

  Invoke("showNativeDialog", {bridge::JValue("Lock Error"), bridge::JValue("Try later."), bridge::JValue("Ok")});
  app_.PressKey(engine::Key::Escape);
  EXPECT_FALSE(IsOpen("nativeDialog"));
}

TEST_F(ScreenTest, NullTextsStillGiveAButtonToPress) {
  Invoke("showNativeDialog", {bridge::JValue(), bridge::JValue(), bridge::JValue()});
  // "OK" is the dialog's own text for a null argument; the other tests pass "Ok" themselves.
  EXPECT_EQ(app_.TextOf("nativeDialogButton"), "OK");
  EXPECT_TRUE(app_.Click("nativeDialogButton"));
  EXPECT_FALSE(IsOpen("nativeDialog"));
}

// Clicks go to whatever is on top at a button's position, not to the object that was named, and
// this test depends on that.
TEST_F(ScreenTest, ADialogAboveAnotherTakesTheClick) {
  Invoke("showNativeDialog", {bridge::JValue("First"), bridge::JValue("one"), bridge::JValue("Ok")});
  Invoke("showMergeConflictDialog", kMerge);
  // The notice's button lies under the newer dialog: the click at its place
  // reaches the merge dialog's middle button instead.
  app_.Click("nativeDialogButton");
  EXPECT_TRUE(IsOpen("nativeDialog"));
  EXPECT_FALSE(IsOpen("mergeConflictDialog"));
  // "remote" identifies the button that was hit: the middle one of the merge dialog.
  EXPECT_EQ(context_.replies, (std::vector<std::pair<std::string, std::string>>{{"UserDataHandleMerge", "remote"}}));
  // The same click now reaches the notice, because the merge dialog that covered it has closed.
  app_.Click("nativeDialogButton");
  EXPECT_FALSE(IsOpen("nativeDialog"));
}

TEST_F(ScreenTest, AppSettingsPageClosesWithItsButton) {
  Invoke("showAppSettings");
  EXPECT_EQ(app_.TextOf("dialogTitle"), "App info");
  app_.Click("appSettingsOkButton");
  EXPECT_FALSE(IsOpen("appSettingsDialog"));
  // The page is for information: closing it must not send the game an answer.
  EXPECT_TRUE(context_.replies.empty());
}

// ---- permissions -------------------------------------------------------------

const bridge::JArgs kCamera{bridge::JValue("android.permission.CAMERA"), bridge::JValue("To take a photo."),
                            bridge::JValue("Without the camera there is no photo.")};

// Builds the expected reply by hand. It is compared as text, so the order of the members and the
// absence of spaces matter.
std::string Permission(bool granted, bool never) {
  return std::string("{\"permission\":\"android.permission.CAMERA\",\"granted\":") + (granted ? "true" : "false") +
         ",\"permanentlyDenied\":" + (never ? "true" : "false") + "}";
}

// The first request asks and is allowed; the second must send the same reply without showing the
// dialog.
TEST_F(ScreenTest, GrantedPermissionIsAnsweredAtOnceNextTime) {
  Invoke("requestDangerousPermission", kCamera);
  EXPECT_EQ(app_.TextOf("dialogMessage"), "To take a photo.");
  app_.Click("permissionAllowButton");
  Invoke("requestDangerousPermission", kCamera);
  EXPECT_FALSE(IsOpen("permissionDialog"));
  const std::pair<std::string, std::string> granted{"PermissionResponse", Permission(true, false)};
  EXPECT_EQ(context_.replies, (std::vector<std::pair<std::string, std::string>>{granted, granted}));
}

// Follows one permission through three requests: refused once, refused for good, then answered
// from memory. The texts in kCamera are the first and the second rationale.
TEST_F(ScreenTest, RefusedPermissionAsksAgainWithTheSecondRationaleThenStaysRefused) {
  Invoke("requestDangerousPermission", kCamera);
  EXPECT_FALSE(app_.TextOf("permissionNeverButton").has_value()) << "no 'never' on the first ask";
  // A plain refusal is not permanent, so its reply has permanentlyDenied false and the next
  // request may ask again.
  app_.Click("permissionDenyButton");
  Invoke("requestDangerousPermission", kCamera);
  // The second request shows the third argument in place of the second.
  EXPECT_EQ(app_.TextOf("dialogMessage"), "Without the camera there is no photo.");
  // From here on the refusal is permanent: this reply and the one to the third request are the
  // same, and no dialog opens for the latter.
  app_.Click("permissionNeverButton");
  Invoke("requestDangerousPermission", kCamera);
  EXPECT_FALSE(IsOpen("permissionDialog"));
  EXPECT_EQ(context_.replies, (std::vector<std::pair<std::string, std::string>>{
                                  {"PermissionResponse", Permission(false, false)},
                                  {"PermissionResponse", Permission(false, true)},
                                  {"PermissionResponse", Permission(false, true)}}));
}

}  // namespace
}  // namespace host::screens::testing
