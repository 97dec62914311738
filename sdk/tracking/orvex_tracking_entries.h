#pragma once
// OrvexTracking: one static entry per predefined analytics event. Include
// "sdk/tracking/orvex_tracking.h" to use it; this header only declares the
// class, and the builder headers define its nested builders.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/tracking/level_complete_object_used.h"
#include "sdk/tracking/performance_metric.h"
#include "sdk/tracking/performance_metric_enum.h"
#include "sdk/tracking/performance_sub_points.h"

namespace orvex {

/// Builders for the SDK's analytics events. Each entry takes the event's
/// mandatory parameters and returns a new builder whose constructor has set
/// the event name and added those parameters, in order; setters (`Add` +
/// parameter name) add optional parameters and return the builder; `Track()`
/// sends the event through the native "trackEvent". `OrvexTracking` holds no
/// state. A game-specific tracking class may derive from it and from its
/// builders. Builders are used on the main thread and not shared.
class OrvexTracking {
 public:
  using LevelCompleteObjectUsed = orvex::LevelCompleteObjectUsed;
  using PerformanceMetric = orvex::PerformanceMetric;
  using PerformanceMetricEnum = orvex::PerformanceMetricEnum;
  using PerformanceSubPoints = orvex::PerformanceSubPoints;
  using Text = std::optional<std::string>;

  class BaseTracking;
  class BaseCustomEvent;
  class BaseNotificationSent;
  class BaseNotificationReceived;
  class BaseNotificationOpened;
  class BaseNotificationDismissed;
  class BaseMilestoneAchieved;
  class BaseLevelStart;
  class BaseLevelComplete;
  class BaseLevelFailed;
  class BaseLevelUp;
  class BaseEquip;
  class BaseUpgrade;
  class BaseLevelCreate;
  class BaseLevelDownload;
  class BaseLevelRate;
  class BaseEndlessModeStart;
  class BaseEndlessModeEnd;
  class BasePlayerDies;
  class BaseWalletInventoryEvent;
  class BaseTutorialComplete;
  class BaseTutorialSkipped;
  class BaseRegister;
  class BaseShare;
  class BaseInvite;
  class BaseLevelAppeared;
  class BaseLevelDiscarded;
  class BaseErrorShown;
  class BaseTimeElapLoad;
  class BaseTimeoutDetected;
  class BaseObjectStateChanged;
  class BaseUIElementClicked;
  class BaseSendGift;
  class BaseLevelTimeOut;
  class BaseDialogueChosen;
  class BaseFriendAdded;
  class BaseGameObjectInteraction;
  class BaseGameResult;
  class BaseItemCrafted;
  class BaseItemCreated;
  class BaseItemUpdated;
  class BaseDeckUpdated;
  class BaseMatchComplete;
  class BaseMatchLost;
  class BaseMatchTie;
  class BaseMatchWon;
  class BasePawnMoved;
  class BasePlayerLeagueChanged;
  class BaseTimedAction;
  class BaseTransitionToMenu;
  class BaseTransitionToGame;
  class BasePerformanceStats;
  class BaseError;

  // Entries. Text arguments may be absent (sent as JSON null).
  /// A game-defined event named `eventName`, with no parameters yet.
  static BaseCustomEvent CustomEvent(const Text& eventName);
  /// "notificationSent": "uniqueNotificationId"; "type" = "local".
  static BaseNotificationSent NotificationSent(const Text& uniqueNotificationId);
  /// "notificationReceived": "uniqueNotificationId"; "type" = "local".
  static BaseNotificationReceived NotificationReceived(const Text& uniqueNotificationId);
  /// "notificationOpened": "uniqueNotificationId", "didLaunchApp"; "type" = "local".
  static BaseNotificationOpened NotificationOpened(const Text& uniqueNotificationId, bool didLaunchApp);
  /// "notificationDismissed": "uniqueNotificationId"; "type" = "local".
  static BaseNotificationDismissed NotificationDismissed(const Text& uniqueNotificationId);
  /// "milestoneAchieved": "name".
  static BaseMilestoneAchieved MilestoneAchieved(const Text& name);
  /// "levelStart": "level".
  static BaseLevelStart LevelStart(const Text& level);
  /// "levelComplete": "level".
  static BaseLevelComplete LevelComplete(const Text& level);
  /// "levelFailed": "level".
  static BaseLevelFailed LevelFailed(const Text& level);
  /// "levelUp": "level", "objectId".
  static BaseLevelUp LevelUp(const Text& level, const Text& objectId);
  /// "equip": "equippedItem".
  static BaseEquip Equip(const Text& equippedItem);
  /// "upgrade": "upgradeId", "level".
  static BaseUpgrade Upgrade(const Text& upgradeId, const Text& level);
  /// "levelCreate": "levelId", "level", "creatorId".
  static BaseLevelCreate LevelCreate(const Text& levelId, const Text& level, const Text& creatorId);
  /// "levelDownload": "levelId", "creatorId".
  static BaseLevelDownload LevelDownload(const Text& levelId, const Text& creatorId);
  /// "levelRate": "levelId", "creatorId".
  static BaseLevelRate LevelRate(const Text& levelId, const Text& creatorId);
  /// "endlessModeStart".
  static BaseEndlessModeStart EndlessModeStart();
  /// "endlessModeEnd": "distance" (int).
  static BaseEndlessModeEnd EndlessModeEnd(int32_t distance);
  /// "playerDies": "level".
  static BasePlayerDies PlayerDies(const Text& level);
  /// "updatePlayerData": "reason", "location"; "trackingOnly" = true.
  static BaseWalletInventoryEvent WalletInventoryEvent(const Text& reason, const Text& location);
  /// "tutorialComplete".
  static BaseTutorialComplete TutorialComplete();
  /// "tutorialSkipped".
  static BaseTutorialSkipped TutorialSkipped();
  /// "register": "platform".
  static BaseRegister Register(const Text& platform);
  /// "share": "platform".
  static BaseShare Share(const Text& platform);
  /// "invite": "platform".
  static BaseInvite Invite(const Text& platform);
  /// "levelAppeared": "level".
  static BaseLevelAppeared LevelAppeared(const Text& level);
  /// "levelDiscarded": "level".
  static BaseLevelDiscarded LevelDiscarded(const Text& level);
  /// "errorShown": "reason".
  static BaseErrorShown ErrorShown(const Text& reason);
  /// "timeElapLoad": "timeElap" (int), "pointInGame".
  static BaseTimeElapLoad TimeElapLoad(int32_t timeElap, const Text& pointInGame);
  /// "timeoutDetected": "timeElap" (int), "pointInGame".
  static BaseTimeoutDetected TimeoutDetected(int32_t timeElap, const Text& pointInGame);
  /// "objectStateChanged": "changedObject", "status", "reason".
  static BaseObjectStateChanged ObjectStateChanged(const Text& changedObject, const Text& status,
                                                   const Text& reason);
  /// "uiElementClicked": "element".
  static BaseUIElementClicked UIElementClicked(const Text& element);
  /// "sendGift": "platform".
  static BaseSendGift SendGift(const Text& platform);
  /// "levelTimeOut".
  static BaseLevelTimeOut LevelTimeOut();
  /// "dialogueChosen": "name", "choice", "choiceType", then the bools
  /// "hasToken", "isPremiumChoice", "isQuiz", "isForced", "isTimed".
  static BaseDialogueChosen DialogueChosen(const Text& name, const Text& choice, const Text& choiceType,
                                           bool hasToken, bool isPremiumChoice, bool isQuiz,
                                           bool isForced, bool isTimed);
  /// "friendAdded": "friend".
  static BaseFriendAdded FriendAdded(const Text& friendId);
  /// "gameObjectInteraction".
  static BaseGameObjectInteraction GameObjectInteraction();
  /// "gameResult".
  static BaseGameResult GameResult();
  /// "itemCrafted": "itemId".
  static BaseItemCrafted ItemCrafted(const Text& itemId);
  /// "itemCreated": "itemId".
  static BaseItemCreated ItemCreated(const Text& itemId);
  /// "itemUpdated": "content", "itemId".
  static BaseItemUpdated ItemUpdated(const Text& content, const Text& itemId);
  /// "deckUpdated": "content", "itemId".
  static BaseDeckUpdated DeckUpdated(const Text& content, const Text& itemId);
  /// "matchComplete".
  static BaseMatchComplete MatchComplete();
  /// "matchLost".
  static BaseMatchLost MatchLost();
  /// "matchTie".
  static BaseMatchTie MatchTie();
  /// "matchWon".
  static BaseMatchWon MatchWon();
  /// "pawnMoved": "name".
  static BasePawnMoved PawnMoved(const Text& name);
  /// "playerLeagueChanged".
  static BasePlayerLeagueChanged PlayerLeagueChanged();
  /// "timedAction": "timedAction".
  static BaseTimedAction TimedAction(const Text& timedAction);
  /// "transitionToMenu".
  static BaseTransitionToMenu TransitionToMenu();
  /// "transitionToGame": "type".
  static BaseTransitionToGame TransitionToGame(const Text& type);
  /// "performanceStats": "pointInGame", "previousPointInGame",
  /// "timeSincePreviousStep" (64-bit, from `timeBetweenSteps`),
  /// "timeSinceStart" (64-bit), "metrics" (array), "currentScene" (the
  /// active scene's name). Times are in the caller's unit.
  static BasePerformanceStats PerformanceStats(const Text& pointInGame, const Text& previousPointInGame,
                                               int64_t timeBetweenSteps, int64_t timeSinceStart,
                                               const std::vector<PerformanceMetric>& metrics);
  /// "error": "type", "action".
  static BaseError Error(const Text& type, const Text& action);
};

}  // namespace orvex
