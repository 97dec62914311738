#pragma once
// The seam between the native SDK host's core and the screens it shows.
//
// The host answers the native methods the game's SDK calls on the player
// activity. Most of them (player data, content, live operations) the core
// answers itself; the methods that show something (dialogs, the privacy and
// age-gate dialogs, the daily-bonus page, splash screens, the tiered-event
// page, the app-rate popup, the help centre, the promotion screen) are
// answered by handlers registered here by name.
//
//   host::NativeMethods& methods = ...;            // handed to screen installers
//   methods.Register("showNativeDialog", host::RunsOn::MainThread,
//       [](host::HostContext& context, const bridge::JArgs& args) -> host::NativeResult {
//         ... create the dialog overlay in context.App().GetScene() ...
//         // later, from the dialog's button on the main thread:
//         //   context.Reply("SomeMessage", "text");
//         return std::nullopt;
//       });
//
// Rules:
// - The argument list reaching a handler has already been checked against
//   the method's argument lists (count and kinds); a call that matches none
//   raised bridge::JavaException before any handler ran. Handlers still read
//   their strings with care: every string may be null (JValue null).
// - RunsOn::MainThread handlers run synchronously inside the native call,
//   which the SDK makes on the engine's main thread; they may create and
//   destroy scene objects and UI there. They must not block.
//   RunsOn::HostThread handlers run later on the host's own thread, in call
//   order with every other request; they must not touch the scene.
// - What a handler returns is the method's result for a method that returns
//   a string (a getter); for a method that returns nothing it is ignored.
// - Reply(message, text) queues the message behind every request made so far;
//   the host thread sends it to "OrvexSDK" a few milliseconds later, and the
//   engine delivers it on the main thread. Any thread may call it.
// - Call(method, args) makes a native call from inside the host (a screen's
//   "Collect" button calling "collectDailyBonus", the promotion screen's buy
//   button calling "buyBundle"): checked like the game's calls, then queued.
// - Store() is the narrow, thread-safe part of the player's store that
//   screens need; every write is one committed transaction.
// - A handler registered for a name replaces the core's own answer for it.
//   Registration happens before the host is installed in the bridge (the
//   installer calls the screen installer with the registry); it is not
//   guarded for registering while calls run.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "bridge/jvalue.h"

namespace engine {
class App;
}

namespace host {

/// A native method's string result; absent for a Java null or no result.
using NativeResult = std::optional<std::string>;

class HostContext;

/// Where a handler runs (see the file comment).
enum class RunsOn { MainThread, HostThread };

/// Answers one native method.
using NativeHandler = std::function<NativeResult(HostContext& context, const bridge::JArgs& args)>;

/// Handlers registered by native method name.
class NativeMethods {
 public:
  struct Entry {
    RunsOn runsOn = RunsOn::HostThread;
    NativeHandler handler;
  };

  /// Registers (or replaces) the handler of `method`.
  void Register(const std::string& method, RunsOn runsOn, NativeHandler handler) {
    entries_[method] = Entry{runsOn, std::move(handler)};
  }
  /// The handler registered for `method`, or nullptr.
  const Entry* Find(const std::string& method) const {
    auto found = entries_.find(method);
    return found == entries_.end() ? nullptr : &found->second;
  }
  bool Has(const std::string& method) const { return entries_.count(method) != 0; }

 private:
  std::map<std::string, Entry> entries_;
};

/// One calendar day of the daily bonus as the store keeps it.
struct DailyBonusState {
  /// Day of the calendar collected last (1-based; 0: none yet).
  int lastCollectedDay = 0;
  /// Real date ("YYYY-MM-DD", local time) of the last collection; "" for none.
  std::string lastCollectedDate;
  /// True when a day can be collected today.
  bool collectableToday = false;
  /// The day that is (or would be) collected today (1-based).
  int todayDay = 1;
};

/// The consent answers the player has given on this device.
struct ConsentState {
  /// Privacy policy: absent until answered.
  std::optional<bool> privacyAccepted;
  /// Age gate: absent until answered.
  std::optional<bool> ageGatePassed;
  /// Age bracket chosen at the gate ("0-12", "13-15", "16+"); "" until answered.
  std::string age;
  /// The value of "savePrivValue" (0 until saved).
  int32_t privValue = 0;
  /// Answers of single consent toggles by key.
  std::map<std::string, bool> consents;
};

/// The part of the player's store that screens read and write. Thread-safe;
/// every write is one transaction, committed when the call returns.
class ScreenStore {
 public:
  virtual ~ScreenStore() = default;

  virtual ConsentState Consent() = 0;
  virtual void SetPrivacyAccepted(bool accepted) = 0;
  virtual void SetAgeGate(bool passed, const std::string& age) = 0;
  virtual void SetConsent(const std::string& key, bool granted) = 0;

  /// The daily bonus as of today's local date.
  virtual DailyBonusState DailyBonus() = 0;
  /// Progress of a tiered event: the points earned and the tiers claimed.
  virtual int64_t TieredPoints(int32_t tieredEventId) = 0;
  virtual std::vector<int32_t> ClaimedTiers(int32_t tieredEventId) = 0;

  /// Balance of a currency, amount of an item (0 when none).
  virtual int64_t CurrencyBalance(int32_t currencyId) = 0;
  virtual int64_t ItemAmount(int32_t itemId) = 0;

  /// A value kept for a screen (counters such as the app-rate popup's
  /// "later" count); absent when never set.
  virtual std::optional<std::string> ScreenValue(const std::string& key) = 0;
  virtual void SetScreenValue(const std::string& key, const std::string& value) = 0;
};

/// What a handler gets.
class HostContext {
 public:
  virtual ~HostContext() = default;

  /// A content document by its file's name without ".json" ("catalogue",
  /// "game_config", "remote_config", "localization", "promotions",
  /// "daily_bonus", "tiered_events", "splash_screens", "missions",
  /// "asset_bundles", "accounts", "reward_tokens"; content/README.md lists
  /// them). A name not loaded gives a JSON null.
  virtual const nlohmann::json& Content(const std::string& name) const = 0;

  /// The splash-screen type of the last "requestSplashScreen" that found one
  /// in the content ("" when none was found): what "showSplashScreen" shows.
  virtual std::string SplashScreenType() const = 0;

  /// A number in [0, bound) from the host's random source (the one of gacha
  /// draws, seeded by HostOptions::seed); 0 when bound is 0. Any thread.
  virtual uint64_t Random(uint64_t bound) = 0;
  /// The host's clock, seconds since the epoch (HostOptions::clock when set).
  virtual int64_t Now() const = 0;

  /// The locale last requested with "requestLocalization" ("en_US" before).
  virtual std::string Locale() const = 0;
  /// A text of the localization table of `Locale()`, or `fallback`.
  virtual std::string Localized(const std::string& key, const std::string& fallback) const = 0;

  virtual ScreenStore& Store() = 0;

  /// Queues message `messageName` with `text` to "OrvexSDK" (see above).
  virtual void Reply(const std::string& messageName, const std::string& text) = 0;

  /// Makes a native call from inside the host (see above). Returns false and
  /// logs one line when the method or its argument list is unknown.
  virtual bool Call(const std::string& method, const bridge::JArgs& args) = 0;

  /// The app whose main thread runs the game (overlays go into its scene).
  virtual engine::App& App() = 0;
};

/// Installs the host's screens: registers their handlers. Called once by
/// the host installer before the host answers any call.
using ScreenInstaller = std::function<void(NativeMethods& methods)>;

}  // namespace host
