#pragma once
// Player events: equipment and upgrades, the tutorial, registration and the
// social events (share, invite, gifts, friends). Setters add one key each
// (string values unless noted) and throw DuplicateKeyError when the key is
// already set.

#include <cstdint>

#include "sdk/tracking/base_tracking.h"

namespace orvex {

/// "equip": "equippedItem".
class OrvexTracking::BaseEquip : public OrvexTracking::BaseTracking {
 public:
  explicit BaseEquip(const Text& equippedItem);
  /// "equippedTo".
  BaseEquip& AddEquippedTo(const Text& equippedTo);
  /// "unequippedFrom".
  BaseEquip& AddUnequippedFrom(const Text& unequippedFrom);
};

/// "upgrade": "upgradeId", "level".
class OrvexTracking::BaseUpgrade : public OrvexTracking::BaseTracking {
 public:
  BaseUpgrade(const Text& upgradeId, const Text& level);
  /// "reason".
  BaseUpgrade& AddReason(const Text& reason);
  /// "iteration" (int).
  BaseUpgrade& AddIteration(int32_t iteration);
  /// "achievement".
  BaseUpgrade& AddAchievement(const Text& achievement);
  /// "key".
  BaseUpgrade& AddKey(const Text& key);
};

/// "tutorialComplete".
class OrvexTracking::BaseTutorialComplete : public OrvexTracking::BaseTracking {
 public:
  BaseTutorialComplete();
};

/// "tutorialSkipped".
class OrvexTracking::BaseTutorialSkipped : public OrvexTracking::BaseTracking {
 public:
  BaseTutorialSkipped();
};

/// "register": "platform".
class OrvexTracking::BaseRegister : public OrvexTracking::BaseTracking {
 public:
  explicit BaseRegister(const Text& platform);
};

/// "share": "platform".
class OrvexTracking::BaseShare : public OrvexTracking::BaseTracking {
 public:
  explicit BaseShare(const Text& platform);
  /// "reason".
  BaseShare& AddReason(const Text& reason);
  /// "location".
  BaseShare& AddLocation(const Text& location);
};

/// "invite": "platform".
class OrvexTracking::BaseInvite : public OrvexTracking::BaseTracking {
 public:
  explicit BaseInvite(const Text& platform);
  /// "location".
  BaseInvite& AddLocation(const Text& location);
};

/// "sendGift": "platform".
class OrvexTracking::BaseSendGift : public OrvexTracking::BaseTracking {
 public:
  explicit BaseSendGift(const Text& platform);
  /// "location".
  BaseSendGift& AddLocation(const Text& location);
};

/// "friendAdded": "friend".
class OrvexTracking::BaseFriendAdded : public OrvexTracking::BaseTracking {
 public:
  explicit BaseFriendAdded(const Text& friendId);
  /// "platform".
  BaseFriendAdded& AddPlatform(const Text& platform);
};

}  // namespace orvex
