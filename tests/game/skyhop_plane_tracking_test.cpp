// The game's own tracking definition.
#include <gtest/gtest.h>

#include "game/skyhop_plane_tracking.h"
#include "sdk/core/json_helper.h"

namespace skyhop {
namespace {

TEST(SkyhopPlaneTrackingTest, OneArgumentEquipIsRefused) {
  // Caught by hand because the text of the exception is checked as well as its type; FAIL ends the
  // test if Equip returns normally.
  try {
    SkyhopPlaneTracking::Equip(std::string("GoldSkin"));
    FAIL() << "no failure";
  } catch (const NotSupportedError& e) {
    EXPECT_STREQ(e.what(), "Please use the method specified in the game specific tracking file.");
  }
}

TEST(SkyhopPlaneTrackingTest, TwoArgumentEquipAddsTheTestParameter) {
  const SkyhopPlaneTracking::BaseEquip event = SkyhopPlaneTracking::Equip(std::string("GoldSkin"), std::string("t1"));
  EXPECT_EQ(event.eventName, "equip");
  EXPECT_TRUE(event.HasParameter("equippedItem"));
  EXPECT_TRUE(event.HasParameter(SkyhopPlaneTracking::Parameters::test));
  // Compared as text, so the order of the keys counts as well as their values: `equippedItem`
  // first, then the added `test`. An extra parameter would fail too.
  EXPECT_EQ(orvex::JsonHelper::DictToJsonObjectValue(event.parameters).dump(),
            R"({"equippedItem":"GoldSkin","test":"t1"})");
  EXPECT_STREQ(SkyhopPlaneTracking::FileName, "SkyhopPlaneTracking");
  EXPECT_STREQ(SkyhopPlaneTracking::Version, "2.0.0");
}

}  // namespace
}  // namespace skyhop
