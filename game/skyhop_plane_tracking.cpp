/*
 * Builds the equip event by letting the SDK's builder take the item and then adding one parameter
 * to it; the one-argument overload throws before it builds anything, whatever it is given.
 */
#include "game/skyhop_plane_tracking.h"

#include "sdk/tracking/player_events.h"

namespace skyhop {

SkyhopPlaneTracking::BaseEquip::BaseEquip(const Text& equippedItem, const Text& test)
    : orvex::OrvexTracking::BaseEquip(equippedItem) {
  AddParameter(Parameters::test, test);
}

orvex::OrvexTracking::BaseEquip SkyhopPlaneTracking::Equip(const Text&) {
  throw NotSupportedError("Please use the method specified in the game specific tracking file.");
}

SkyhopPlaneTracking::BaseEquip SkyhopPlaneTracking::Equip(const Text& equippedItem, const Text& test) {
  return BaseEquip(equippedItem, test);
}

}  // namespace skyhop
