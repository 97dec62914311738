/*
 * Names the reason texts as compile-time constants, with no logic of its own. As static constexpr
 * members they are implicitly inline, so several source files can include them without a separate
 * definition. Each is a plain C string that converts implicitly to the optional string reason
 * parameters of the request methods. Compare them by content, since == between two of them
 * compares addresses.
 */
#pragma once

namespace orvex {

/// The reason strings sent with player-data requests and reported back with
/// their answers. Any other string is accepted as well.
struct PlayerDataUpdateReasons {
  static constexpr const char* RewardAds = "Reward Ads";
  static constexpr const char* ItemBought = "Item Bought";
  static constexpr const char* ItemSold = "Item Sold";
  static constexpr const char* EventReward = "Event Reward";
  static constexpr const char* LoginReward = "Login Reward";
  static constexpr const char* PlayerLevelUp = "Player Level Up";
  static constexpr const char* LevelComplete = "Level Complete";
  static constexpr const char* ItemUpgrade = "Item Upgrade";
  static constexpr const char* BonusFeatures = "Bonus Features";
  static constexpr const char* Trade = "Trade";
  static constexpr const char* ClientServerMismatch = "Client-Server Mismatch";
  static constexpr const char* ItemPickedUp = "Item Picked Up";
  static constexpr const char* ServerUpdate = "Server Update";
  // The text is not always the constant's name with spaces: this one ends in "From Client", so use
  // the constant instead of spelling the text out.
  static constexpr const char* DailyBonus = "Daily Bonus From Client";
  static constexpr const char* Rush = "Rush";
  static constexpr const char* Gift = "Gift";
  static constexpr const char* Cancel = "Cancel";
  static constexpr const char* Collection = "Collection";
  static constexpr const char* Reset = "Reset";
  static constexpr const char* InitialValue = "Initial Value";
  static constexpr const char* Deeplink = "Deeplink From Client";
  static constexpr const char* PushNotification = "Push Notification From Client";
  static constexpr const char* OpenGacha = "Open Gacha";
  static constexpr const char* DebugTest = "Debug test";
  static constexpr const char* TierReward = "Tiered Reward From Client";
  static constexpr const char* SlotEvent = "SLOT Modified From Client";
};

}  // namespace orvex
