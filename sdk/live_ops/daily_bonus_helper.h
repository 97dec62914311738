#pragma once
// DailyBonusHelper: the built-in daily-bonus screen, a component on the SDK's
// scene object ("OrvexSDK").
//
// Flow: the native SDK reports a bonus (message "DailyBonusAvailable" with
// its presentation type). `BonusAvailable` adds a new helper to the SDK's
// object (the newest one is used), stores the configuration fetched with
// "getDailyBonusConfig" in `DailyBonus`, and for the type "assetBundle" starts
// `DownloadScreen` on the SDK's object: it gets the bundle at the
// configuration's address (version key: ComputeHash128 of that address),
// loads its assets and keeps its "DailyBonus" object as the template
// `OrvexDailyBonus`. A bundle already in the cache is read from there, so a
// later run of the game has the screen without downloading it again.
//
// `ShowDailyBonus` copies the template (`TempOrvexDailyBonus`), writes each
// day's text and status image into "DayEntry0", "DayEntry1", ..., binds the
// screen's buttons by their bundle actions ("CloseDailyBonus",
// "CollectDailyBonusReward"), raises OnDailyBonusOpen and shows the copy.
// Close raises OnDailyBonusClosed and removes the copy; collect sends
// "collectDailyBonus" and removes the copy (the reward arrives later as a
// message). Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "engine/bundles/bundle_request.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "sdk/live_ops/daily_bonus.h"

namespace engine {
class GameObject;
}

namespace orvex {

class DailyBonusHelper : public engine::Component {
 public:
  /// The current configuration (replaced by each availability message);
  /// null before any, or when the native side returned nothing readable.
  static std::shared_ptr<orvex::DailyBonus> DailyBonus;
  /// The screen template from the downloaded bundle; null until loaded.
  static engine::Ref<engine::GameObject> OrvexDailyBonus;
  /// The screen shown now (a copy of the template); null when none.
  static engine::Ref<engine::GameObject> TempOrvexDailyBonus;

  /// Shows the built-in screen (see above). Without a loaded template, or
  /// without a configuration, one Error line and nothing is shown. A day
  /// entry missing from the screen stops the filling there (Error line): no
  /// open event, the copy stays as far as it was filled.
  void ShowDailyBonus();
  /// Raises OnDailyBonusClosed, then removes the shown screen.
  void CloseDailyBonus();
  /// Sends "collectDailyBonus", then removes the shown screen.
  void CollectDailyBonusReward();

  /// The availability flow of "DailyBonusAvailable" (steps before the event).
  /// Without the SDK's scene object: one Error line and nothing prepared.
  static void BonusAvailable(const std::string& type);
  /// The download routine (runs on the SDK's scene object).
  static engine::Routine DownloadScreen();
  /// The helper added last, or null.
  static DailyBonusHelper* Current();

  /// Forgets the static state (tests).
  static void ResetForTests();

 private:
  void BindButtons(engine::GameObject& screen);
  static std::optional<engine::BundleRequest> StartDownload();
  static void FinishDownload(const engine::BundleRequest& request);
  static engine::Ref<DailyBonusHelper> current_;
  static std::string templateAddress_;
};

}  // namespace orvex
