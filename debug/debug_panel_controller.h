#pragma once
// DebugPanelController: the developer's panel for firing the SDK's standard
// analytics events by hand. Seven event buttons per page show the 48 event
// names sorted alphabetically without regard to case; the up and down
// buttons page through them (their labels read "^" where paging is
// possible, empty where it is not). A press builds the event with
// placeholder values (every text is its parameter's name, numbers 0, flags
// false, unless the event table says otherwise) and sends it.
//
// The console (`debugConsoleText`) shows the SDK's log lines while the panel
// is enabled: a line starting "OrvexSDK: SendCustomEvent" replaces the
// console text, one starting "OrvexSDK: OrvexSDK-Client OnResponseReceived"
// is appended after a blank line ("\r\n\r\n"); other lines are ignored.
// Lines written on other threads are shown at the next frame.

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"

namespace engine {
class Button;
class TextLabel;
}  // namespace engine

namespace skyhop {

/// The SDK's standard analytics events, numbered from 0 in this order.
enum class enumEvents : int32_t {
  notificationSent, notificationReceived, notificationOpened, notificationDismissed, milestoneAchieved,
  levelStart, levelComplete, levelFailed, levelUp, equip, upgrade, levelCreate, levelDownload, levelRate,
  endlessModeStart, endlessModeEnd, playerDies, tutorialComplete, tutorialSkipped, register_, share, invite,
  levelAppeared, levelDiscarded, errorShown, timeElapLoad, timeoutDetected, objectStateChanged,
  uiElementClicked, sendGift, levelTimeOut, dialogueChosen, friendAdded, gameObjectInteraction, gameResult,
  itemCrafted, itemCreated, itemUpdated, deckUpdated, matchComplete, matchLost, matchTie, matchWon, pawnMoved,
  playerLeagueChanged, timedAction, transitionToMenu, transitionToGame
};

class DebugPanelController : public engine::Component {
 public:
  /// How many events there are.
  static constexpr int32_t kEventCount = 48;
  /// The names of `enumEvents` in their numbered order.
  static const std::array<const char*, kEventCount>& EnumEventNames();
  /// The value named `name` (exact), or nothing.
  static std::optional<enumEvents> EnumEventOf(const std::string& name);
  /// Builds `event` with its placeholder values and sends it.
  static void FireEvent(enumEvents event);

  /// Prefix of the line the SDK writes for each event it sends.
  static constexpr const char* kSendPrefix = "OrvexSDK: SendCustomEvent";
  /// Prefix of the line the receiver writes for each native response.
  static constexpr const char* kResponsePrefix = "OrvexSDK: OrvexSDK-Client OnResponseReceived";

  // Widgets bound in the layout.
  std::array<engine::Ref<engine::Button>, 7> eventButtons;  // eventBtn1 .. eventBtn7
  engine::Ref<engine::Button> eventBtnUp;
  engine::Ref<engine::Button> eventBtnDown;
  engine::Ref<engine::TextLabel> debugConsoleText;
  /// "Page 1 / 7".
  engine::Ref<engine::TextLabel> pageText;

  int32_t currentPage = 1;
  int32_t pageSize = 7;
  int32_t amountOfEvents = kEventCount;
  /// The event names, sorted alphabetically without regard to case.
  std::vector<std::string> enumEventsOrdered;

  DebugPanelController();

  void eventBtn1Click() { eventBtnClick(0); }
  void eventBtn2Click() { eventBtnClick(1); }
  void eventBtn3Click() { eventBtnClick(2); }
  void eventBtn4Click() { eventBtnClick(3); }
  void eventBtn5Click() { eventBtnClick(4); }
  void eventBtn6Click() { eventBtnClick(5); }
  void eventBtn7Click() { eventBtnClick(6); }
  /// The previous page, when there is one.
  void eventBtnUpClick();
  /// The next page, when there is one.
  void eventBtnDownClick();

  /// Lays out the current page: buttons, their labels, the paging labels.
  void configureButtons();
  /// True when button `btnIndex` (0 to 6) has an event on this page.
  bool isButtonVisible(int32_t btnIndex) const;
  /// The event name on button `btnIndex` of this page, or "" past the end.
  std::string getEnumNameForButton(int32_t btnIndex) const;
  /// Fires the event on button `btnIndex` of this page; nothing past the end.
  void eventBtnClick(int32_t btnIndex);
  /// The console's rule for one log line.
  void HandleLog(const std::string& message, const std::string& stackTrace, engine::LogLevel type);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyLog(const std::string& message);

  std::thread::id mainThread_;
  std::mutex pendingMutex_;
  std::vector<std::string> pending_;
};

}  // namespace skyhop
