/*
 * Prepares the built-in daily-bonus screen ahead of time and shows it on request. An availability
 * message stores the configuration and may start a download, whose result becomes a template.
 * Showing works on a fresh copy of that template, which closing or collecting destroys.
 * Configuration, template, shown copy and newest helper are static, so the download routine, the
 * show hook and the buttons work on the same state. A show needs the availability message and a
 * finished download before it.
 */
#include "sdk/live_ops/daily_bonus_helper.h"

#include <string_view>
#include <vector>

#include "engine/app.h"
#include "engine/bundles/bundle_action.h"
#include "engine/bundles/bundle_request.h"
#include "engine/bundles/bundles.h"
#include "engine/bundles/content_hash.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"
#include "sdk/callbacks/daily_bonus_callbacks.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_android_implementation.h"

namespace orvex {

std::shared_ptr<DailyBonus> DailyBonusHelper::DailyBonus;
engine::Ref<engine::GameObject> DailyBonusHelper::OrvexDailyBonus;
engine::Ref<engine::GameObject> DailyBonusHelper::TempOrvexDailyBonus;
engine::Ref<DailyBonusHelper> DailyBonusHelper::current_;
// Address the current template came from; StartDownload compares it with the configured one to
// skip a repeated load.
std::string DailyBonusHelper::templateAddress_;

namespace {

constexpr const char* kScreenName = "DailyBonus";
constexpr const char* kAssetBundleType = "assetBundle";

/// The first object below `root` named `name` whose own flag and whose
/// parents' flags (up to `root`) are on.
engine::GameObject* FindActiveBelow(engine::GameObject& root, std::string_view name) {
  // Depth-first, in child order. An inactive child is skipped with its whole subtree, but the flag
  // of `root` itself is not looked at, so a copy that is not shown yet can be searched.
  for (engine::GameObject* child : root.Children()) {
    if (!child->ActiveSelf() || child->IsDestroyRequested()) continue;
    if (child->Name() == name) return child;
    if (engine::GameObject* found = FindActiveBelow(*child, name)) return found;
  }
  return nullptr;
}

/// The built-in screen for the base's ShowDailyBonus: true when it handled
/// the show (the configuration asks for the built-in screen, or there is no
/// configuration to decide with).
bool ShowBuiltInScreen() {
  const std::shared_ptr<DailyBonus>& bonus = DailyBonusHelper::DailyBonus;
  if (!bonus) {
    engine::Log::Error("DailyBonusHelper: ShowDailyBonus needs a daily bonus reported available first");
    return true;
  }
  // An absent type also compares unequal, so false is returned and the show is left to the base.
  if (bonus->Type() != kAssetBundleType) return false;
  DailyBonusHelper* helper = DailyBonusHelper::Current();
  if (helper == nullptr) {
    engine::Log::Error("DailyBonusHelper: the daily-bonus helper is gone; the screen cannot be shown");
    return true;
  }
  helper->ShowDailyBonus();
  return true;
}

}  // namespace

DailyBonusHelper* DailyBonusHelper::Current() { return current_.Get(); }

void DailyBonusHelper::BonusAvailable(const std::string& type) {
  Orvex* receiver = Orvex::FindReceiverInstance();
  if (receiver == nullptr) {
    engine::Log::Error("DailyBonusHelper: no SDK scene object; the daily bonus is reported without its configuration");
    return;
  }
  OrvexAndroidImplementation& sdk = Orvex::Instance();
  DailyBonusHelper& helper = receiver->GetGameObject().AddComponent<DailyBonusHelper>();
  current_ = engine::Ref<DailyBonusHelper>(helper);
  sdk.DailyBonusHelper = engine::Ref<DailyBonusHelper>(helper);
  // Must be set before the routine starts, because StartDownload takes the bundle address from it.
  DailyBonus = sdk.GetDailyBonusConfig();
  // Installed for every type: the hook decides at show time by the configuration's type, while the
  // download below goes by the message's type.
  OrvexImplementationBase::SetDailyBonusScreenHook(ShowBuiltInScreen);
  if (type == kAssetBundleType) receiver->StartRoutine(DownloadScreen());
}

engine::Routine DailyBonusHelper::DownloadScreen() {
  std::optional<engine::BundleRequest> request = StartDownload();
  if (!request) co_return;
  // The request lives in the routine's own frame, so it is still valid when the wait ends.
  co_await *request;
  FinishDownload(*request);
}

std::optional<engine::BundleRequest> DailyBonusHelper::StartDownload() {
  // The local pointer keeps the configuration alive while `address` refers into it. The type is
  // written with its namespace because the static member of the same name hides it here.
  const std::shared_ptr<orvex::DailyBonus> bonus = DailyBonus;
  if (!bonus || !bonus->Url() || bonus->Url()->empty()) {
    engine::Log::Error("DailyBonusHelper: the daily bonus names no bundle address; the built-in screen cannot be loaded");
    return std::nullopt;
  }
  const std::string& address = *bonus->Url();
  const engine::Hash128 version = engine::ComputeHash128(address);
  // Loaded in this run already and still cached: nothing to do.
  if (OrvexDailyBonus && templateAddress_ == address &&
      engine::Bundles::Of(engine::App::Current()).Cache().IsVersionCached(address, version)) {
    return std::nullopt;
  }
  return engine::BundleRequest::Get(address, version, 0);
}

void DailyBonusHelper::FinishDownload(const engine::BundleRequest& request) {
  std::shared_ptr<engine::Bundle> bundle = request.GetBundle();
  // Returning here leaves an earlier template and its address in place.
  if (!bundle) return;  // the request logged why
  engine::App& app = engine::App::Current();
  bundle->LoadAllAssets(app);
  engine::GameObject* screen = bundle->LoadTemplate(app, kScreenName);
  OrvexDailyBonus = engine::Ref<engine::GameObject>(screen);
  // Without a screen the address is emptied along with the template, so the next StartDownload
  // requests the bundle again.
  templateAddress_ = screen ? request.Url() : std::string();
  if (screen == nullptr) {
    engine::Log::Error("DailyBonusHelper: the daily-bonus bundle has no object named \"DailyBonus\"; "
                       "the built-in screen cannot be shown");
  }
}

void DailyBonusHelper::ShowDailyBonus() {
  engine::GameObject* screenTemplate = OrvexDailyBonus.Get();
  if (screenTemplate == nullptr) {
    engine::Log::Error("DailyBonusHelper: the daily-bonus screen is not loaded (its bundle was not downloaded, "
                       "or has no \"DailyBonus\" object)");
    return;
  }
  const std::shared_ptr<orvex::DailyBonus> bonus = DailyBonus;
  if (!bonus) {
    engine::Log::Error("DailyBonusHelper: ShowDailyBonus needs a daily bonus reported available first");
    return;
  }
  // One screen at a time: a second show would otherwise leave the first copy
  // on screen with nothing pointing at it.
  if (engine::GameObject* shown = TempOrvexDailyBonus.Get()) GetApp().GetScene().Destroy(*shown);

  engine::GameObject& screen = GetApp().GetScene().Instantiate(*screenTemplate);
  TempOrvexDailyBonus = engine::Ref<engine::GameObject>(screen);
  // Done before the days are filled, so the listeners are in place even when a missing entry ends
  // the filling early.
  BindButtons(screen);

  for (std::size_t i = 0; i < bonus->Days.size(); ++i) {
    // Entry names count from 0 by position, while the label uses the configured day number: the
    // first day, numbered 1, is written into "DayEntry0" as "Day 1".
    const std::string entryName = "DayEntry" + std::to_string(i);
    engine::GameObject* entry = FindActiveBelow(screen, entryName);
    if (entry == nullptr) {
      engine::Log::Error("DailyBonusHelper: the daily-bonus screen has no active \"" + entryName + "\" for day " +
                         std::to_string(i + 1) + " of " + std::to_string(bonus->Days.size()));
      return;
    }
    const orvex::DailyBonus::DayConfig& day = bonus->Days[i];
    const std::vector<engine::Image*> images = entry->GetComponentsInChildren<engine::Image>(true);
    // An absent status becomes empty text and ends in the unknown branch, which leaves the entry
    // untouched.
    const std::string status = day.Status().value_or("");
    std::string imageName;
    std::string text;
    if (status == "collectible") {
      text = "Today";
      imageName = "DayImageCurrent";
    } else if (status == "inactive") {
      text = "Day " + std::to_string(day.Day());
      imageName = "DayImageNotCollected";
    } else if (status == "collected") {
      text = "Day " + std::to_string(day.Day());
      imageName = "DayImageCollected";
    } else {
      continue;  // unknown status: the entry keeps the template's text and images
    }
    if (engine::TextLabel* label = entry->GetComponentInChildren<engine::TextLabel>()) {
      label->text = text;
    } else {
      engine::Log::Warning("DailyBonusHelper: \"" + entryName + "\" has no text for its day");
    }
    // Images are only switched on, never off. Each show starts from a new copy, so a status image
    // from an earlier show cannot linger.
    for (engine::Image* image : images) {
      if (image->Name() == imageName) image->GetGameObject().SetActive(true);
    }
  }

  // Raised before the screen is activated, so listeners run while the filled copy is still waiting
  // to be switched on.
  Orvex::Instance().DailyBonusCallbacks.fireDailyBonusOpen();
  screen.SetActive(true);
}

void DailyBonusHelper::BindButtons(engine::GameObject& screen) {
  // The handlers hold a reference to the helper instead of `this`, so a click after the helper is
  // gone does nothing.
  const engine::Ref<DailyBonusHelper> self(*this);
  for (engine::BundleAction* action : screen.GetComponentsInChildren<engine::BundleAction>(true)) {
    engine::Button* button = action->GetComponent<engine::Button>();
    if (button == nullptr) continue;
    if (action->action == "CloseDailyBonus") {
      button->onClick.AddListener([self] {
        if (DailyBonusHelper* helper = self.Get()) helper->CloseDailyBonus();
      });
    } else if (action->action == "CollectDailyBonusReward") {
      button->onClick.AddListener([self] {
        if (DailyBonusHelper* helper = self.Get()) helper->CollectDailyBonusReward();
      });
    }
  }
}

void DailyBonusHelper::CloseDailyBonus() {
  // Raised first, so listeners run before the copy is removed and its reference cleared.
  Orvex::Instance().DailyBonusCallbacks.fireDailyBonusClosed();
  if (engine::GameObject* shown = TempOrvexDailyBonus.Get()) GetApp().GetScene().Destroy(*shown);
  TempOrvexDailyBonus.Reset();
}

void DailyBonusHelper::CollectDailyBonusReward() {
  // Only the collect request goes out here; this path does not raise the closed event.
  Orvex::Instance().CollectDailyBonus();
  if (engine::GameObject* shown = TempOrvexDailyBonus.Get()) GetApp().GetScene().Destroy(*shown);
  TempOrvexDailyBonus.Reset();
}

// Drops the references only: a screen still shown is not destroyed, and the installed show hook
// stays set.
void DailyBonusHelper::ResetForTests() {
  DailyBonus.reset();
  OrvexDailyBonus.Reset();
  TempOrvexDailyBonus.Reset();
  current_.Reset();
  templateAddress_.clear();
}

}  // namespace orvex
