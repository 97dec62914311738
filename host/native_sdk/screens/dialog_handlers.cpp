// Handlers of the native dialogs, the consent dialogs, the permission
// request and the app settings page.

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "host/native_sdk/host_context.h"
#include "host/native_sdk/screens/age_gate_dialog.h"
#include "host/native_sdk/screens/consent_texts.h"
#include "host/native_sdk/screens/dashboard_page.h"
#include "host/native_sdk/screens/dialog_screen.h"
#include "host/native_sdk/screens/handler_support.h"
#include "host/native_sdk/screens/privacy_dialog.h"
#include "host/native_sdk/screens/screen_installer.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {
namespace {

using Json = nlohmann::ordered_json;

// The consent section of the game configuration, in the order of its file.
Json ConsentSection(HostContext& context) {
  const nlohmann::json& config = context.Content("game_config");
  // Without a configuration the section is null, the same value Section gives when it finds no
  // consent section.
  if (config.is_null()) return nullptr;
  // Content hands out a plain json while Section takes an ordered_json, so the value is carried
  // across by writing it as text and parsing it again.
  return ConsentTexts::Section(Json::parse(config.dump()));
}

std::string DeviceLanguage(HostContext& context) {
  return ConsentTexts::LanguageCode(context.App().GetServices().Language());
}

// ArgText gives "" for a null or missing argument, so this is where an untranslated or omitted
// caption gets its English word instead of leaving a blank button.
std::string OrDefault(const std::string& text, const char* fallback) { return text.empty() ? fallback : text; }

void ShowNativeDialog(HostContext& context, const bridge::JArgs& args) {
  DialogSpec spec{"nativeDialog", ArgText(args, 0), ArgText(args, 1),
                  {{"nativeDialogButton", OrDefault(ArgText(args, 2), "OK"), ButtonRole::Primary, {}}}};
  // Index 0 is the sole button, so the back key closes the notice just as OK does.
  spec.backButton = 0;
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

void ShowMergeConflictDialog(HostContext& context, const bridge::JArgs& args) {
  // Makes one click action per button. The returned closure keeps the pointer to the merge type,
  // which works because the three values passed in are string literals that live as long as the
  // program; a pointer into a local string would dangle by the time of the click.
  auto answer = [&context](const char* mergeType) {
    return [&context, mergeType] { context.Reply("UserDataHandleMerge", mergeType); };
  };
  DialogSpec spec{"mergeConflictDialog", ArgText(args, 0), ArgText(args, 1),
                  {{"mergeConflictLocalButton", OrDefault(ArgText(args, 2), "Local"), ButtonRole::Secondary, answer("local")},
                   {"mergeConflictRemoteButton", OrDefault(ArgText(args, 3), "Remote"), ButtonRole::Secondary,
                    answer("remote")},
                   {"mergeConflictMergeButton", OrDefault(ArgText(args, 4), "Merge"), ButtonRole::Primary,
                    answer("merge")}},
                  colors::kHeaderWarm};
  // No backButton is set, so the back key does nothing here and the player has to pick one of the
  // three merges.
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

// Three arguments: the sync-error dialog, whose button starts the merge by
// synchronising the user data again (which reports the conflict). Five: the
// merge-failed dialog, whose button retries the merge it was given.
void ShowSyncErrorDialog(HostContext& context, const bridge::JArgs& args) {
  // The argument count selects the dialog. In both forms arguments 0 to 2 are title, message and
  // caption; the longer form adds the merge data (3) and the merge type (4).
  if (args.size() >= 5) {
    // The click comes after this handler has returned, so the closure holds its own copies of both
    // texts rather than a reference to the argument list.
    const std::string mergeData = ArgText(args, 3);
    const std::string mergeType = ArgText(args, 4);
    DialogSpec spec{"mergeFailedDialog", ArgText(args, 0), ArgText(args, 1),
                    {{"mergeFailedRetryButton", OrDefault(ArgText(args, 2), "Try again"), ButtonRole::Primary,
                      [&context, mergeData, mergeType] {
                        context.Call("mergeUserData", {bridge::JValue(mergeData), bridge::JValue(mergeType)});
                      }}},
                    colors::kHeaderAlert};
    DialogScreen::Show(LayerOf(context), std::move(spec));
    // Without this return the sync-error dialog would open on top of the merge-failed one.
    return;
  }
  DialogSpec spec{"syncErrorDialog", ArgText(args, 0), ArgText(args, 1),
                  {{"syncErrorStartMergeButton", OrDefault(ArgText(args, 2), "Start merging"), ButtonRole::Primary,
                    [&context] { context.Call("requestUserData", {}); }}},
                  colors::kHeaderAlert};
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

// The two buttons take different routes: logging in is a reply named RequestLogin, while playing
// as guest calls the native method userPlayAsGuest. Neither is bound to the back key, so the
// dialog waits for a choice.
void ShowUnauthorizedDialog(HostContext& context, const bridge::JArgs& args) {
  DialogSpec spec{"unauthorizedDialog", ArgText(args, 0), ArgText(args, 1),
                  {{"unauthorizedLoginButton", OrDefault(ArgText(args, 2), "Log in"), ButtonRole::Primary,
                    [&context] { context.Reply("RequestLogin", ""); }},
                   {"unauthorizedGuestButton", OrDefault(ArgText(args, 3), "Play as guest"), ButtonRole::Secondary,
                    [&context] { context.Call("userPlayAsGuest", {}); }}},
                  colors::kHeaderAlert};
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

// A permission the player granted stays granted; one refused with "don't ask
// again" stays refused; a plain refusal asks again with the second rationale.
void RequestDangerousPermission(HostContext& context, const bridge::JArgs& args) {
  const std::string permission = ArgText(args, 0);
  const std::string key = "permission:" + permission;
  // The single exit for an answer: it stores the state under the permission's own key and then
  // replies. For example, granted false with never true stores "never" and replies "granted":
  // false, "permanentlyDenied": true. It is captured by value in the buttons below, since this
  // local is gone when they are clicked.
  auto answer = [&context, permission, key](bool granted, bool never) {
    context.Store().SetScreenValue(key, granted ? "granted" : never ? "never" : "denied");
    Json response;
    response["permission"] = permission;
    response["granted"] = granted;
    response["permanentlyDenied"] = never;
    context.Reply("PermissionResponse", response.dump());
  };
  // Empty when nothing was stored for this permission. An empty optional equals none of the texts
  // compared below, so a first request passes both tests and shows the first rationale.
  const std::optional<std::string> earlier = context.Store().ScreenValue(key);
  // A final answer is replied at once without a dialog. Going through answer() writes the same
  // state back, so "granted" stays "granted" and "never" stays "never".
  if (earlier == "granted" || earlier == "never") {
    answer(*earlier == "granted", *earlier == "never");
    return;
  }
  const bool askedBefore = earlier == "denied";
  // Makes a readable name from the part after the last dot, or from the whole text when there is
  // no dot: "android.permission.READ_CONTACTS" becomes "READ_CONTACTS" here and "read contacts"
  // after the loop.
  std::string name = permission.substr(permission.rfind('.') == std::string::npos ? 0 : permission.rfind('.') + 1);
  // The cast to unsigned char is required because tolower is undefined for negative char values.
  for (char& c : name) c = c == '_' ? ' ' : char(std::tolower(static_cast<unsigned char>(c)));
  std::string message = askedBefore ? ArgText(args, 2) : ArgText(args, 1);
  // Used when the rationale for this round is null, missing or empty.
  if (message.empty()) message = "Skyhop Plane asks for permission to " + name + ".";
  std::vector<ButtonSpec> buttons;
  // Deny has to stay first in the list, because backButton below refers to it by index.
  buttons.push_back({"permissionDenyButton", "Deny", ButtonRole::Neutral, [answer] { answer(false, false); }});
  // Offered from the second request on, so a permanent refusal takes an earlier plain one.
  if (askedBefore) {
    buttons.push_back({"permissionNeverButton", "Don't ask again", ButtonRole::Danger, [answer] { answer(false, true); }});
  }
  buttons.push_back({"permissionAllowButton", "Allow", ButtonRole::Primary, [answer] { answer(true, false); }});
  DialogSpec spec{"permissionDialog", "Allow access?", message, std::move(buttons)};
  // Backing out counts as a plain Deny: it stores "denied", and the next request shows the second
  // rationale with the extra button.
  spec.backButton = 0;
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

void ShowAppSettings(HostContext& context, const bridge::JArgs&) {
  DialogSpec spec{"appSettingsDialog", "App info",
                  "Skyhop Plane\n\nNotifications, permissions and tracking for this game are set here on a phone. "
                  "This desktop build keeps its permissions with the game's own data.",
                  {{"appSettingsOkButton", "OK", ButtonRole::Primary, {}}}};
  spec.backButton = 0;
  DialogScreen::Show(LayerOf(context), std::move(spec));
}

// The two answers of the consent dialog, kept with the player's consents.
void RecordConsent(HostContext& context, int value) {
  context.Store().SetConsent("personalisedContent", PrivacyDialog::HasContent(value));
  context.Store().SetConsent("personalisedAds", PrivacyDialog::HasAds(value));
}

void CheckPrivacyPolicy(HostContext& context, const bridge::JArgs&) {
  const ConsentState consent = context.Store().Consent();
  // The flag is an optional bool: unset and false both go on to the dialog, and a stored true is
  // answered without one.
  if (consent.privacyAccepted == true) {
    context.Reply("PrivacyPolicyStatus", "true");
    return;
  }
  if (LayerOf(context).Find(PrivacyDialog::kScreenName)) return;  // already asking
  PrivacyDialogOptions options;
  options.texts =
      PrivacyTexts::From(ConsentTexts::Entry(ConsentSection(context), "privacyPolicies", DeviceLanguage(context)));
  options.texts.back = context.Localized("back", "Back");
  // Passes -1 when no privacy answer has been stored, so the dialog can tell a first showing from
  // a stored value.
  options.storedValue = consent.privacyAccepted.has_value() ? consent.privValue : -1;
  // The choices and the accepted flag are stored before the reply, so a game that checks again on
  // hearing "true" takes the early return above instead of opening a second dialog.
  options.onConsent = [&context](int value) {
    RecordConsent(context, value);
    context.Call("savePrivValue", {bridge::JValue(int32_t(value))});
    context.Store().SetPrivacyAccepted(true);
    context.Reply("PrivacyPolicyStatus", "true");
  };
  options.openUrl = [&context](const std::string& url) { OpenUrl(context, url); };
  PrivacyDialog::Show(LayerOf(context), std::move(options));
}

void ShowPrivacyPolicySettings(HostContext& context, const bridge::JArgs&) {
  // Shares its screen name with the dialog of CheckPrivacyPolicy, so whichever of the two is open
  // keeps the other from opening.
  if (LayerOf(context).Find(PrivacyDialog::kScreenName)) return;
  const ConsentState consent = context.Store().Consent();
  PrivacyDialogOptions options;
  options.texts =
      PrivacyTexts::From(ConsentTexts::Entry(ConsentSection(context), "privacyPolicies", DeviceLanguage(context)));
  options.storedValue = consent.privacyAccepted.has_value() ? consent.privValue : -1;
  options.settingsOnly = true;
  // Differs from the first-time dialog: saving here neither sets the accepted flag nor replies
  // PrivacyPolicyStatus. An unchanged choice writes nothing.
  options.onSettingsSaved = [&context](int value, bool changed) {
    if (!changed) return;
    RecordConsent(context, value);
    context.Call("savePrivValue", {bridge::JValue(int32_t(value))});
  };
  options.openUrl = [&context](const std::string& url) { OpenUrl(context, url); };
  PrivacyDialog::Show(LayerOf(context), std::move(options));
}

// A gate passed before answers at once with the stored age, as the game's own
// gate does at later launches (only "16+" leads to the privacy check).
void CheckAgeGate(HostContext& context, const bridge::JArgs& args) {
  const ConsentState consent = context.Store().Consent();
  if (consent.ageGatePassed == true) {
    context.Reply("AgeGateStatus", AgeGateStatus{true, consent.age, consent.age == "16+"}.Json());
    return;
  }
  // A repeated call while the gate is open returns silently; the open dialog's answer serves both.
  if (LayerOf(context).Find(AgeGateDialog::kScreenName)) return;
  AgeGateOptions options;
  options.texts = AgeGateTexts::From(ConsentTexts::Entry(ConsentSection(context), "ageGates", DeviceLanguage(context)));
  options.shouldBlock = ArgBool(args, 0);
  options.requiredAge = int32_t(ArgNumber(args, 1));
  // Stores the answer before replying. A failed answer goes to the store as well, but the early
  // return above needs a stored true, so the next check asks again.
  options.onAnswer = [&context](const AgeGateStatus& status) {
    context.Store().SetAgeGate(status.passed, status.age);
    context.Reply("AgeGateStatus", status.Json());
  };
  AgeGateDialog::Show(LayerOf(context), std::move(options));
}

}  // namespace

// Binds the method names the game calls to the openers above and to ShowDashboard. Run makes each
// handler return no result, so answers travel through context.Reply, often long after the call.
// They are registered for the main thread, where the screens are built.
void InstallDialogHandlers(NativeMethods& methods) {
  methods.Register("showNativeDialog", RunsOn::MainThread, Run<ShowNativeDialog>);
  methods.Register("showMergeConflictDialog", RunsOn::MainThread, Run<ShowMergeConflictDialog>);
  methods.Register("showSyncErrorDialog", RunsOn::MainThread, Run<ShowSyncErrorDialog>);
  methods.Register("showUnauthorizedDialog", RunsOn::MainThread, Run<ShowUnauthorizedDialog>);
  methods.Register("requestDangerousPermission", RunsOn::MainThread, Run<RequestDangerousPermission>);
  methods.Register("showAppSettings", RunsOn::MainThread, Run<ShowAppSettings>);
  methods.Register("openDashboard", RunsOn::MainThread, Run<ShowDashboard>);
  methods.Register("checkPrivacyPolicy", RunsOn::MainThread, Run<CheckPrivacyPolicy>);
  methods.Register("showPrivacyPolicySettings", RunsOn::MainThread, Run<ShowPrivacyPolicySettings>);
  methods.Register("checkAgeGate", RunsOn::MainThread, Run<CheckAgeGate>);
}

// Joins both handler groups, so one call registers the dialogs and the live-operation pages.
void InstallScreens(NativeMethods& methods) {
  InstallDialogHandlers(methods);
  InstallLiveOpsHandlers(methods);
}

}  // namespace host::screens
