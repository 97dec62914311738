// The shop through the script runner over the local native side: stars
// earned, the shop opened, the blue plane bought, and after a restart over
// the same data folder the plane is still owned (its bundle is no longer
// sold).
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/game/shop/host_run_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class ShopHostRunTest : public skyhop::shoptest::HostRunFixture {
 protected:
  ShopHostRunTest() : HostRunFixture("skyhop-shop-run", 4) {}
  /// The text of every dump of `object`, in order.
  static std::vector<std::string> Dumps(const std::vector<Json>& lines, const std::string& object) {
    std::vector<std::string> texts;
    for (const Json& line : lines) {
      if (line.value("object", "") == object) texts.push_back(line["text"].is_string() ? line["text"].get<std::string>() : "");
    }
    return texts;
  }
  static int Errors(const std::vector<Json>& lines) {
    int errors = 0;
    for (const Json& line : lines) errors += line.contains("error") ? 1 : 0;
    return errors;
  }

};

TEST_F(ShopHostRunTest, BuyingTheBluePlaneDebitsTheStarsAndItStaysOwnedAfterARestart) {
  const std::string consent = "{\"advance\": 0.5}\n{\"click\": \"privacyAcceptButton\"}\n{\"advance\": 1}\n";
  std::vector<Json> first = Run(consent +
                                R"({"op": "PlayerData.Wallet.Add", "args": [25, 260, "Level Complete", "Game Over Screen"]}
{"advance": 0.5}
{"click": "shopButton"}
{"dump": "starsAmountText"}
{"dump": "EntryButtonPressed"}
{"click": "EntryButtonPressed"}
{"dump": "bundleTitleText"}
{"dump": "starsCostText"}
{"click": "buyButton"}
{"advance": 0.5}
{"dump": "purchaceCompleteText"}
{"dump": "starsAmountText"}
{"click": "LoadSkinsPanelAfterPurchase"}
{"click": "CloseSkinsPanel"}
{"click": "TabButtonClicked"}
{"dump": "EntryButtonPressed"}
)");
  EXPECT_EQ(Errors(first), 0);
  EXPECT_EQ(Dumps(first, "bundleTitleText"), (std::vector<std::string>{"Blue Plane"}));
  EXPECT_EQ(Dumps(first, "starsCostText"), (std::vector<std::string>{"200"}));
  EXPECT_EQ(Dumps(first, "purchaceCompleteText"), (std::vector<std::string>{"Purchase Complete \nBlue Plane"}));
  EXPECT_EQ(Dumps(first, "starsAmountText"), (std::vector<std::string>{"260", "60"}));
  // The rebuilt shop no longer sells the plane.
  EXPECT_EQ(Dumps(first, "EntryButtonPressed"), (std::vector<std::string>{"Blue Plane", "Green Plane"}));

  // The consent given in the first run is remembered.
  std::vector<Json> second = Run("{\"advance\": 1.5}\n{\"click\": \"shopButton\"}\n{\"dump\": \"starsAmountText\"}\n"
                                           "{\"dump\": \"EntryButtonPressed\"}\n");
  EXPECT_EQ(Errors(second), 0);
  EXPECT_EQ(Dumps(second, "starsAmountText"), (std::vector<std::string>{"60"}));
  EXPECT_EQ(Dumps(second, "EntryButtonPressed"), (std::vector<std::string>{"Green Plane"}));
}

}  // namespace
