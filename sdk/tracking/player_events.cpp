/*
 * Builds the analytics events for equipment, upgrades, the tutorial, registration and social
 * actions. Each constructor hands its event name to BaseTracking and then adds the parameters the
 * event requires, if it has any, so these are in place before a setter can run. The setters add
 * the optional keys and return the same builder, which lets calls be chained. The entry functions
 * at the end construct the builders and return them by value.
 */
#include "sdk/tracking/player_events.h"

namespace orvex {

namespace {
using T = OrvexTracking;
}  // namespace

// ---- equipment and upgrades ----------------------------------------------------------------
T::BaseEquip::BaseEquip(const Text& equippedItem) : BaseTracking(std::string("equip")) {
  AddParameter("equippedItem", equippedItem);
}
T::BaseEquip& T::BaseEquip::AddEquippedTo(const Text& equippedTo) {
  AddParameter("equippedTo", equippedTo);
  return *this;
}
// Uses its own key, so one event can carry both this and "equippedTo", for example when an item
// moves from one holder to another.
T::BaseEquip& T::BaseEquip::AddUnequippedFrom(const Text& unequippedFrom) {
  AddParameter("unequippedFrom", unequippedFrom);
  return *this;
}

T::BaseUpgrade::BaseUpgrade(const Text& upgradeId, const Text& level) : BaseTracking(std::string("upgrade")) {
  AddParameter("upgradeId", upgradeId);
  AddParameter("level", level);
}
T::BaseUpgrade& T::BaseUpgrade::AddReason(const Text& reason) {
  AddParameter("reason", reason);
  return *this;
}
// Iteration goes in as a number while the level is text: Upgrade("sword", "3").AddIteration(2)
// holds "level" as "3" and "iteration" as 2.
T::BaseUpgrade& T::BaseUpgrade::AddIteration(int32_t iteration) {
  AddParameter("iteration", iteration);
  return *this;
}
T::BaseUpgrade& T::BaseUpgrade::AddAchievement(const Text& achievement) {
  AddParameter("achievement", achievement);
  return *this;
}
T::BaseUpgrade& T::BaseUpgrade::AddKey(const Text& key) {
  AddParameter("key", key);
  return *this;
}

// ---- tutorial and registration ----------------------------------------------------------------
T::BaseTutorialComplete::BaseTutorialComplete() : BaseTracking(std::string("tutorialComplete")) {}
T::BaseTutorialSkipped::BaseTutorialSkipped() : BaseTracking(std::string("tutorialSkipped")) {}
T::BaseRegister::BaseRegister(const Text& platform) : BaseTracking(std::string("register")) {
  AddParameter("platform", platform);
}

// ---- social ------------------------------------------------------------------------------------
T::BaseShare::BaseShare(const Text& platform) : BaseTracking(std::string("share")) { AddParameter("platform", platform); }
T::BaseShare& T::BaseShare::AddReason(const Text& reason) {
  AddParameter("reason", reason);
  return *this;
}
T::BaseShare& T::BaseShare::AddLocation(const Text& location) {
  AddParameter("location", location);
  return *this;
}

T::BaseInvite::BaseInvite(const Text& platform) : BaseTracking(std::string("invite")) {
  AddParameter("platform", platform);
}
T::BaseInvite& T::BaseInvite::AddLocation(const Text& location) {
  AddParameter("location", location);
  return *this;
}

T::BaseSendGift::BaseSendGift(const Text& platform) : BaseTracking(std::string("sendGift")) {
  AddParameter("platform", platform);
}
T::BaseSendGift& T::BaseSendGift::AddLocation(const Text& location) {
  AddParameter("location", location);
  return *this;
}

T::BaseFriendAdded::BaseFriendAdded(const Text& friendId) : BaseTracking(std::string("friendAdded")) {
  // The key is a reserved word in C++, so the argument cannot share its name.
  AddParameter("friend", friendId);
}
// Platform is optional for this event, whereas register, share, invite and sendGift demand it in
// their constructors.
T::BaseFriendAdded& T::BaseFriendAdded::AddPlatform(const Text& platform) {
  AddParameter("platform", platform);
  return *this;
}

// ---- entries ------------------------------------------------------------------------------------
T::BaseEquip T::Equip(const Text& equippedItem) { return BaseEquip(equippedItem); }
// The builder comes back by value, while its setters return references. A chain started on the
// unnamed result must therefore be finished or copied within the same statement, as the reference
// dies with the temporary.
T::BaseUpgrade T::Upgrade(const Text& upgradeId, const Text& level) { return BaseUpgrade(upgradeId, level); }
T::BaseTutorialComplete T::TutorialComplete() { return BaseTutorialComplete(); }
T::BaseTutorialSkipped T::TutorialSkipped() { return BaseTutorialSkipped(); }
T::BaseRegister T::Register(const Text& platform) { return BaseRegister(platform); }
T::BaseShare T::Share(const Text& platform) { return BaseShare(platform); }
T::BaseInvite T::Invite(const Text& platform) { return BaseInvite(platform); }
T::BaseSendGift T::SendGift(const Text& platform) { return BaseSendGift(platform); }
T::BaseFriendAdded T::FriendAdded(const Text& friendId) { return BaseFriendAdded(friendId); }

}  // namespace orvex
