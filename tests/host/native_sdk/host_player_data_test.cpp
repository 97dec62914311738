// Wallet, inventory, bundles with promotions and perks, gacha draws, unique
// items, batches, limits and resets.

#include <map>

#include "host/native_sdk/host_sdk.h"
#include "tests/host/native_sdk/host_fixture.h"

namespace host::testing {
namespace {

using bridge::JValue;

// kChest serves as both an item id and a gacha id: a chest is held in the inventory and opened by
// the same number.
constexpr int32_t kStars = 25, kDiamonds = 28, kTappers = 100077, kChest = 100088;

// Tests start with 0 stars, 10 diamonds and an empty inventory, which the expected sums below
// build on.
class HostPlayerData : public HostFixture {
 protected:
  void SetUp() override { Start(); }

  /// Adds `amount` of a currency and returns the answer payload.
  Json Add(int32_t id, int32_t amount) {
    std::vector<Json> updated;
    Call("addCurrencyToWallet", AddArgs(id, amount));
    updated = AnswersNamed("PlayerDataUpdated");
    // A fatal assertion cannot be used in a function that returns a value. The check is recorded
    // as failed and an empty document is returned, so nothing is read past the end of the vector.
    EXPECT_EQ(updated.size(), 1u);
    return updated.empty() ? Json() : updated[0];
  }
  void AddItems(int32_t id, int32_t amount) {
    Call("addItemToInventory", AddArgs(id, amount));
    // Uses up the update, so that the next read holds only the answers to the call under test. A
    // refused addition would show only in later amounts.
    Answers();
  }
  // Perks sit in the sixth place and the callback id in the seventh, with the transaction id
  // before them.
  static bridge::JArgs BundleArgs(int32_t bundleId, std::optional<std::string> perks = std::nullopt,
                                  std::optional<std::string> callbackId = std::nullopt) {
    return {JValue(bundleId), JValue("Item Bought"), JValue("Shop"), JValue(), JValue(), JValue(perks), JValue(callbackId)};
  }
  // A gacha request takes no transaction id: perks come fifth and the callback id sixth.
  static bridge::JArgs GachaArgs(int32_t gachaId, std::optional<std::string> perks = std::nullopt) {
    return {JValue(gachaId), JValue("Open Gacha"), JValue("Shop"), JValue("Opening Skyhop Chest"), JValue(perks), JValue()};
  }
  /// Everything a bad request must leave alone.
  std::string Snapshot() { return *Get("getWallet") + *Get("getInventory"); }
};

TEST_F(HostPlayerData, AddCurrencyAnswersWithFullDocumentsAndEchoesTheIds) {
  Call("addCurrencyToWallet", AddArgs(kStars, 30, std::string("tx-1"), std::string("cb-1")));
  std::vector<Json> updated = AnswersNamed("PlayerDataUpdated");
  ASSERT_EQ(updated.size(), 1u);
  const Json& payload = updated[0];
  EXPECT_EQ(payload["reason"], "Level Complete");
  EXPECT_EQ(payload["transactionId"], "tx-1");
  EXPECT_EQ(payload["callbackId"], "cb-1");
  // "currencies" lists just what this request changed, while the wallet document further down
  // carries both currencies.
  ASSERT_EQ(payload["currencies"].size(), 1u);
  EXPECT_EQ(payload["currencies"][0]["id"], kStars);
  EXPECT_EQ(payload["currencies"][0]["currentBalance"], 30);
  EXPECT_EQ(payload["currencies"][0]["delta"], 30);
  // The wallet and the inventory travel as strings of JSON inside the payload, hence the second
  // parse.
  Json wallet = Json::parse(payload["wallet"].get<std::string>());
  EXPECT_EQ(wallet["currencies"].size(), 2u);  // every currency of the catalogue
  EXPECT_TRUE(Json::parse(payload["inventory"].get<std::string>())["items"].is_array());
  EXPECT_EQ(Balance(kStars), 30);
  EXPECT_EQ(Balance(kDiamonds), 10);  // its initial value
}

TEST_F(HostPlayerData, AnswersWithoutCallbackIdCarryNone) {
  Json payload = Add(kStars, 1);
  // An id that was not given is left out altogether, not sent as null or as empty text.
  EXPECT_FALSE(payload.contains("callbackId"));
  EXPECT_FALSE(payload.contains("transactionId"));
}

TEST_F(HostPlayerData, LimitsCapBalancesAndReportTheOverflow) {
  Call("setCurrencyLimit", {JValue(kDiamonds), JValue(50)});
  // Add() expects exactly one update, so setting the limit must not send one of its own.
  Json payload = Add(kDiamonds, 100);
  EXPECT_EQ(payload["currencies"][0]["currentBalance"], 50);
  // 10 held plus 100 added would be 110. The limit of 50 lets 40 in and reports the other 60 as
  // overflow.
  EXPECT_EQ(payload["currencies"][0]["delta"], 40);
  EXPECT_EQ(payload["currencies"][0]["overflow"], 60);
  EXPECT_EQ(payload["currencies"][0]["limit"], 50);
  // Perk items have a catalogue limit of one.
  Call("addItemToInventory", AddArgs(100847, 3));
  Json items = AnswersNamed("PlayerDataUpdated")[0]["items"][0];
  EXPECT_EQ(items["amount"], 1);
  // Of the 3 added, 1 fits.
  EXPECT_EQ(items["overflow"], 2);
  // Without a limit a balance stops at the largest 32-bit value.
  Add(kStars, INT32_MAX);
  payload = Add(kStars, 5);
  EXPECT_EQ(payload["currencies"][0]["currentBalance"], INT32_MAX);
  // The balance was already full, so the whole addition of 5 is overflow and the balance does not
  // wrap round.
  EXPECT_EQ(payload["currencies"][0]["overflow"], 5);
  // Capped additions must leave the ledger in step with the balances, so it has to record what was
  // credited, not what was asked for.
  EXPECT_TRUE(StoreProblems().empty());
}

TEST_F(HostPlayerData, BadRequestsAnswerTheirErrorAndChangeNothing) {
  // The cases below lean on these holdings: 100 stars, 5 tappers and one unique item 52, which
  // fills that item's limit of one.
  Add(kStars, 100);
  AddItems(kTappers, 5);
  // createUniqueItem only makes the record; the item is held once the add call has taken it.
  Call("addUniqueItemToInventory", {JValue(*Get("createUniqueItem", {JValue(52), JValue("GreenSkin-52")})), JValue("r"),
                                    JValue("l"), JValue(), JValue(), JValue()});
  Answers();
  // Longer than the host accepts for a reason or an id, and longer than the answer size checked
  // below, so an echo of it would be noticed.
  std::string huge(5000, 'x');
  struct Case {
    const char* name;
    const char* method;
    bridge::JArgs args;
    int errorId;
  };
  // The amounts are chosen at the edge: 101 of 100 stars and 6 of 5 tappers. The dearer bundle
  // costs 50 diamonds while 10 are held. In the failing batch the first entry would succeed alone,
  // so the unchanged snapshot shows that its 10 stars were taken back when the second entry
  // failed.
  const Case cases[] = {
      {"not enough stars", "subtractCurrencyFromWallet", AddArgs(kStars, 101, std::string("t"), std::string("cb")), 7},
      {"unknown currency", "addCurrencyToWallet", AddArgs(99, 1), 3},
      {"negative amount", "addCurrencyToWallet", AddArgs(kStars, -5), 9},
      {"negative subtraction", "subtractCurrencyFromWallet", AddArgs(kStars, -5), 9},
      {"unknown item", "addItemToInventory", AddArgs(12345, 1), 2},
      {"too few tappers", "subtractItemFromInventory", AddArgs(kTappers, 6), 8},
      {"huge reason", "addCurrencyToWallet",
       {JValue(kStars), JValue(1), JValue(huge), JValue(), JValue(), JValue(), JValue()}, 9},
      {"unknown bundle", "buyBundle", BundleArgs(1), 4},
      {"too expensive bundle", "buyBundle", BundleArgs(100103), 7},
      {"malformed perks", "buyBundle", BundleArgs(100100, std::string("[{\"name\":")), 11},
      {"perks not an array", "buyBundle", BundleArgs(100100, std::string("{}")), 11},
      {"unknown gacha", "openGacha", GachaArgs(kTappers), 29},
      {"no chest held", "openGacha", GachaArgs(kChest), 31},
      {"malformed batch", "processUserDataTransactions",
       {JValue("[{"), JValue("r"), JValue("l"), JValue(), JValue(), JValue()}, 49},
      {"batch failing in its second entry", "processUserDataTransactions",
       {JValue(R"([{"source":"Wallet","operation":"Add","type":"Currency","entityId":25,"amount":10},
                   {"source":"Wallet","operation":"Subtract","type":"Currency","entityId":28,"amount":1000}])"),
        JValue("r"), JValue("l"), JValue(), JValue(), JValue()},
       49},
      {"unique item without id", "addUniqueItemToInventory",
       {JValue(R"({"id":49})"), JValue("r"), JValue("l"), JValue(), JValue(), JValue()}, 10},
      {"unique item not JSON", "addUniqueItemToInventory",
       {JValue("nope"), JValue("r"), JValue("l"), JValue(), JValue(), JValue()}, 10},
      {"a second unique item past the catalogue's limit of 1", "addUniqueItemToInventory",
       {JValue(R"({"id":52,"uniqueId":"Another-52"})"), JValue("r"), JValue("l"), JValue(), JValue(), JValue()}, 45},
      {"a callback id longer than the context limit", "addCurrencyToWallet",
       AddArgs(kStars, 1, std::string("t"), huge), 9},
      {"update of a unique item not held", "updateUniqueItemFromInventory",
       {JValue(R"({"id":49,"uniqueId":"BlueSkin-49"})"), JValue("r"), JValue("l"), JValue(), JValue(), JValue()}, 2},
  };
  // Taken once, after the setup: each case must leave the state as it was for the next one.
  std::string before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Call(c.method, c.args);
    std::vector<Message> answers = Answers();
    // A single answer means that no update is sent ahead of the error.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, "UserDataError");
    Json payload = Json::parse(answers[0].second);
    EXPECT_EQ(payload["error"]["id"], c.errorId);
    EXPECT_FALSE(payload["error"]["name"].get<std::string>().empty());
    EXPECT_LT(answers[0].second.size(), 4000u);  // nothing too long is echoed
    EXPECT_EQ(Snapshot(), before);
  }
  // The loop checks only error ids and sizes, so one case is repeated to check the message and the
  // callback id.
  Call("subtractCurrencyFromWallet", AddArgs(kStars, 101, std::string("t"), std::string("cb")));
  Json payload = AnswersNamed("UserDataError")[0];
  EXPECT_EQ(payload["callbackId"], "cb");
  EXPECT_EQ(payload["error"]["message"], "Not enough balance for currency!");
  EXPECT_TRUE(StoreProblems().empty());
}

// When the store itself fails, the answer still carries the request's ids
// in the places the requests give them.
TEST_F(HostPlayerData, AStoreFailureAnswerEchoesTheRequestsTransactionAndCallbackIds) {
  // The last two fields are the ids expected in the answer; nullopt means that the key must be
  // missing.
  struct Case {
    const char* method;
    bridge::JArgs args;
    std::optional<std::string> transactionId;
    std::optional<std::string> callbackId;
  };
  const std::string huge(5000, 'x');
  // The ids stand in different places by method. The callback id is seventh for adding currency
  // and buying bundles but sixth for unique items, batches and gachas, and a gacha has no
  // transaction id. In the last case both ids are too long and are left out.
  const std::vector<Case> cases = {
      {"addCurrencyToWallet", AddArgs(kStars, 1, std::string("tx-1"), std::string("cb-1")), "tx-1", "cb-1"},
      {"subtractItemFromInventory", AddArgs(kTappers, 1, std::string("tx-2"), std::nullopt), "tx-2", std::nullopt},
      {"addUniqueItemToInventory", {JValue("{}"), JValue("r"), JValue("l"), JValue(), JValue("tx-3"), JValue("cb-3")}, "tx-3", "cb-3"},
      {"buyBundle", {JValue(1), JValue("r"), JValue("l"), JValue(), JValue("tx-4"), JValue("[]"), JValue("cb-4")}, "tx-4", "cb-4"},
      {"processUserDataTransactions", {JValue("[]"), JValue("r"), JValue("d"), JValue("l"), JValue("tx-5"), JValue("cb-5")}, "tx-5", "cb-5"},
      {"openGacha", {JValue(1), JValue("r"), JValue("l"), JValue("d"), JValue(), JValue("cb-6")}, std::nullopt, "cb-6"},
      {"addCurrencyToWallet", AddArgs(kStars, 1, huge, huge), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    // The answer is built by a static function, so the test needs no store that really fails.
    auto [name, text] = HostSdk::StoreFailureAnswer(c.method, c.args, "disk I/O error");
    EXPECT_EQ(name, "UserDataError");
    Json payload = Json::parse(text);
    EXPECT_EQ(payload["error"]["errorContext"]["reason"], "disk I/O error");
    // Turning a missing key into nullopt keeps it distinct from an id that is present but empty.
    EXPECT_EQ(payload.contains("transactionId") ? std::optional<std::string>(payload["transactionId"]) : std::nullopt,
              c.transactionId);
    EXPECT_EQ(payload.contains("callbackId") ? std::optional<std::string>(payload["callbackId"]) : std::nullopt, c.callbackId);
  }
}

TEST_F(HostPlayerData, BundlesChargeTheirPriceAndGrantUniqueItems) {
  Add(kStars, 250);
  Call("buyBundle", BundleArgs(100101, std::nullopt, std::string("cb-7")));
  std::vector<Message> answers = Answers();
  // A purchase that brings a unique item sends a second message after the update, and both belong
  // to the same request.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].first, "PlayerDataUpdated");
  EXPECT_EQ(answers[1].first, "PlayerDataNewUniqueItem");
  Json updated = Json::parse(answers[0].second);
  EXPECT_EQ(updated["bundleId"], 100101);
  // The price appears as a negative change: 250 - 200 leaves 50.
  EXPECT_EQ(updated["currencies"][0]["delta"], -200);
  EXPECT_EQ(updated["uniqueItems"][0]["uniqueId"], "BlueSkin-49");
  Json notice = Json::parse(answers[1].second);
  // The notice repeats the callback id, so the caller can match it without the update.
  EXPECT_EQ(notice["callbackId"], "cb-7");
  EXPECT_EQ(notice["newUniqueItemJSON"]["bundleId"], 100101);
  EXPECT_EQ(notice["newUniqueItemJSON"]["uniqueItem"]["uniqueProperties"]["starsMultiplier"], 2);
  EXPECT_EQ(Balance(kStars), 50);
  // The same unique item cannot be bought twice.
  Add(kStars, 200);
  Call("buyBundle", BundleArgs(100101));
  // With 250 stars the price could be paid, so the refusal comes from the item already held, and
  // the stars must stay untouched.
  EXPECT_EQ(AnswersNamed("UserDataError")[0]["error"]["id"], 45);
  EXPECT_EQ(Balance(kStars), 250);
}

TEST_F(HostPlayerData, PromotionsOverridePricesAddExtrasAndCountPurchases) {
  Add(kStars, 1000);
  // The promotion covers three purchases, so the fourth crosses its limit.
  for (int purchase = 1; purchase <= 4; ++purchase) {
    SCOPED_TRACE(purchase);
    // Read afresh each time, so every purchase is checked by its own difference.
    int64_t stars = Balance(kStars), diamonds = Balance(kDiamonds);
    Call("buyBundle", BundleArgs(100100));
    std::vector<Message> answers = Answers();
    if (purchase <= 3) {
      // 60 stars instead of 100, and two diamonds on top.
      EXPECT_EQ(Balance(kStars), stars - 60);
      EXPECT_EQ(Balance(kDiamonds), diamonds + 2);
      // The promotion message comes last, after the update for the purchase itself.
      ASSERT_EQ(answers.back().first, "PromotionAmountBought");
      Json bought = Json::parse(answers.back().second);
      EXPECT_EQ(bought["promotionId"], 7001);
      EXPECT_EQ(bought["amountPurchased"], purchase);
      // True already on the third purchase, the last one at the reduced price, and not first on
      // the fourth.
      EXPECT_EQ(bought["maxAmountReached"], purchase == 3);
    } else {
      EXPECT_EQ(Balance(kStars), stars - 100);  // the limit is reached: the normal price
      EXPECT_EQ(Balance(kDiamonds), diamonds);
      EXPECT_EQ(answers.back().first, "PlayerDataUpdated");
    }
  }
  // Each purchase gives one chest, at the promotion price or not.
  EXPECT_EQ(ItemAmount(kChest), 4);
  Json promotions = Json::parse(*Get("getAllPromotions"));
  EXPECT_EQ(promotions[0]["amountPurchased"], 3);  // the fourth was not a promotion purchase
}

TEST_F(HostPlayerData, PerksApplyOnlyWhenThePlayerHoldsTheirItem) {
  const std::string discount = R"([{"name":"DiamondsDiscountPerk","priceReductions":[{"currencyId":28,"discountValue":2}],"additions":[],"gachaWeights":[]}])";
  const std::string stars = R"([{"name":"StarsAdditionPerk","priceReductions":[],"additions":[{"id":25,"type":"CURRENCY","additionValue":20}],"gachaWeights":[]}])";
  Add(kStars, 1000);
  Add(kDiamonds, 100);
  // Without the perk items the perks are dropped.
  int64_t diamonds = Balance(kDiamonds);
  Call("buyBundle", BundleArgs(100102, discount));
  Json updated = AnswersNamed("PlayerDataUpdated")[0];
  // "perkItems" lists the perks that took effect, so a dropped perk can be told from one that was
  // applied.
  EXPECT_TRUE(updated["perkItems"].empty());
  EXPECT_EQ(Balance(kDiamonds), diamonds - 10);  // undiscounted (its winter promotion has ended)
  // From here on the player holds the items behind the perks, so the same kind of request can
  // succeed.
  AddItems(100847, 1);
  AddItems(100848, 1);
  diamonds = Balance(kDiamonds);
  int64_t before = Balance(kStars);
  Call("buyBundle", BundleArgs(100200, stars));
  updated = AnswersNamed("PlayerDataUpdated")[0];
  EXPECT_EQ(updated["perkItems"].size(), 1u);
  // The price of 300 stars is charged in full and the perk gives 20 back, a net change of -280.
  EXPECT_EQ(Balance(kStars), before - 300 + 20);
  EXPECT_EQ(Balance(kDiamonds), diamonds + 20);
  // A discount larger than the perk item's value is not applied.
  const std::string greedy = R"([{"name":"x","priceReductions":[{"currencyId":28,"discountValue":50}]}])";
  diamonds = Balance(kDiamonds);
  Call("buyBundle", BundleArgs(100103, greedy));
  Answers();
  // The requested discount equals the whole price of 50. It is dropped and the full price charged,
  // but the purchase itself still goes through.
  EXPECT_EQ(Balance(kDiamonds), diamonds - 50);
}

TEST_F(HostPlayerData, MalformedPerkEntriesAnswerWhatIsWrongAndChangeNothing) {
  Add(kStars, 1000);
  const std::string addition = "an addition needs an id, a type and an additionValue of 0 or more";
  const std::string weight = "a gacha weight needs an id, a type and a weight of 0 or more";
  const std::string reduction = "a price reduction needs a currencyId and a discountValue of 0 or more";
  // Each entry breaks one rule: a missing field, a negative value, a wrong type, or a list or
  // entry of the wrong kind. The weight 4294967296 is 2 to the power of 32, which would become 0
  // if cut to 32 bits, so it must be refused and not shortened.
  const std::pair<const char*, std::string> cases[] = {
      {R"([{"additions":[{"id":25,"type":"CURRENCY"}]}])", addition},
      {R"([{"additions":[{"id":25,"type":"CURRENCY","additionValue":-1}]}])", addition},
      {R"([{"additions":[{"type":"CURRENCY","additionValue":1}]}])", addition},
      {R"([{"additions":[5]}])", addition},
      {R"([{"gachaWeights":[{"id":25,"type":7,"weight":1}]}])", weight},
      {R"([{"gachaWeights":[{"id":"25","type":"ITEM","weight":1}]}])", weight},
      {R"([{"gachaWeights":[{"id":25,"type":"ITEM","weight":4294967296}]}])", weight},
      {R"([{"priceReductions":[{"currencyId":25}]}])", reduction},
      {R"([{"additions":{}}])", "additions is not an array"},
      {R"([7])", "an entry is not an object"},
  };
  const std::string before = Snapshot();
  for (const auto& [perks, reason] : cases) {
    SCOPED_TRACE(perks);
    // The player holds no perk item here and still gets the error, so the entries are checked
    // before perks without an item are dropped.
    Call("buyBundle", BundleArgs(100100, std::string(perks)));
    std::vector<Json> errors = AnswersNamed("UserDataError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0]["error"]["id"], 11);
    EXPECT_EQ(errors[0]["error"]["errorContext"]["reason"], "perkItems: " + reason);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(HostPlayerData, GachaDrawsFollowTheWeightsAndThePerks) {
  // A batch opens many chests in one request; the draws come from the seeded source.
  auto openChests = [&](int count, std::map<int64_t, int>& byPosition) {
    AddItems(kChest, count);
    Json batch = Json::array();
    for (int i = 0; i < count; ++i) {
      batch.push_back({{"source", "Inventory"}, {"operation", "Add"}, {"type", "Gacha"}, {"entityId", kChest}, {"amount", 1}, {"uniquePlayerItem", nullptr}});
    }
    int64_t stars = Balance(kStars), diamonds = Balance(kDiamonds), tappers = ItemAmount(kTappers);
    Call("processUserDataTransactions", {JValue(batch.dump()), JValue("Open Gacha"), JValue("Shop"), JValue(), JValue(), JValue()});
    // A failure here leaves only the lambda, and the counts stay empty for the checks that follow.
    ASSERT_EQ(AnswersNamed("PlayerDataUpdated").size(), 1u);
    int64_t gained50 = 0;
    (void)gained50;
    // Position 2 pays 5 diamonds and position 3 pays 25 tappers. Neither shares its prize with
    // another position, so a plain division gives the count.
    byPosition[2] = static_cast<int>((Balance(kDiamonds) - diamonds) / 5);
    byPosition[3] = static_cast<int>((ItemAmount(kTappers) - tappers) / 25);
    int64_t starGain = Balance(kStars) - stars;
    // positions 1 (50 stars) and 4 (500 stars) share the currency
    byPosition[1] = count - byPosition[2] - byPosition[3];
    // A draw of position 4 brings 450 stars more than one of position 1. With 550 star draws and
    // 50000 stars gained, 50000 - 27500 = 22500, and 22500 / 450 = 50 draws of position 4, which
    // leaves 500 for position 1.
    byPosition[4] = static_cast<int>((starGain - 50 * byPosition[1]) / 450);
    byPosition[1] -= byPosition[4];
  };
  std::map<int64_t, int> counts;
  openChests(1000, counts);
  // The expected counts reflect weights of 50, 20, 25 and 5 out of 100. The margins leave room for
  // chance, so another seed should pass as well.
  EXPECT_NEAR(counts[1], 500, 60);
  EXPECT_NEAR(counts[2], 200, 45);
  EXPECT_NEAR(counts[3], 250, 50);
  EXPECT_NEAR(counts[4], 50, 25);
  // Each opening uses up one chest.
  EXPECT_EQ(ItemAmount(kChest), 0);

  // One opening answers with the drawn position; with the chest perk
  // diamonds come far more often.
  AddItems(100849, 1);
  const std::string perk = R"([{"name":"SkyhopChestWeightPerk","priceReductions":[],"additions":[],"gachaWeights":[{"id":28,"type":"CURRENCY","weight":60}]}])";
  AddItems(kChest, 120);
  int diamondsDrawn = 0;
  // The calls are made without reading in between; the 120 answers are collected together below.
  for (int i = 0; i < 120; ++i) {
    Call("openGacha", GachaArgs(kChest, perk));
  }
  for (const Json& updated : AnswersNamed("PlayerDataUpdated")) {
    EXPECT_EQ(updated["gachaId"], kChest);
    EXPECT_EQ(updated["perkItems"].size(), 1u);
    if (updated["gachaPosition"] == 2) ++diamondsDrawn;
  }
  // The perk sets the weight of diamonds to 60 in place of 20, so the total grows from 100 to 140
  // and about 51 of 120 draws are expected. The margin of 20 reaches down to 31, above the 24
  // expected without the perk.
  EXPECT_NEAR(diamondsDrawn, 120 * 60 / 140, 20);  // without the perk about 120 * 20 / 100
  EXPECT_TRUE(StoreProblems().empty());
}

TEST_F(HostPlayerData, TheSameSeedDrawsTheSameChests) {
  // Adds its own chests and returns the drawn positions in the order of the answers, so the
  // comparison covers the sequence and not just the totals.
  auto positions = [&] {
    AddItems(kChest, 20);
    std::vector<int> drawn;
    for (int i = 0; i < 20; ++i) Call("openGacha", GachaArgs(kChest));
    for (const Json& updated : AnswersNamed("PlayerDataUpdated")) drawn.push_back(updated["gachaPosition"]);
    return drawn;
  };
  std::vector<int> first = positions();
  Stop();
  // Both runs must begin from an empty store as well as from the same seed.
  std::filesystem::remove_all(data_.path / "store");
  Start();
  EXPECT_EQ(positions(), first);
}

TEST_F(HostPlayerData, UniqueItemsAreAddedUpdatedAndRemoved) {
  // The record is kept as text to be added twice, and parsed as well so that it can be changed and
  // sent back.
  std::string record = *Get("createUniqueItem", {JValue(52), JValue("GreenSkin-52")});
  Json created = Json::parse(record);
  EXPECT_EQ(created["status"], "NONE");
  EXPECT_EQ(created["amount"], 1);
  bridge::JArgs add = {JValue(record), JValue("Item Bought"), JValue("Shop"), JValue(), JValue(), JValue()};
  Call("addUniqueItemToInventory", add);
  EXPECT_EQ(AnswersNamed("PlayerDataUpdated")[0]["uniqueItems"][0]["delta"], 1);
  Call("addUniqueItemToInventory", add);
  // The same unique id cannot be held twice.
  EXPECT_EQ(AnswersNamed("UserDataError")[0]["error"]["id"], 45);
  created["status"] = "EQUIPPED";
  // Replaces the properties and brings in a key, "paint", that the update must keep.
  created["uniqueProperties"] = {{"starsMultiplier", 3}, {"paint", "green"}};
  Call("updateUniqueItemFromInventory", {JValue(created.dump()), JValue("r"), JValue("l"), JValue(), JValue(), JValue()});
  Answers();
  Json inventory = Json::parse(*Get("getInventory"));
  ASSERT_EQ(inventory["uniqueItems"].size(), 1u);
  EXPECT_EQ(inventory["uniqueItems"][0]["status"], "EQUIPPED");
  EXPECT_EQ(inventory["uniqueItems"][0]["uniqueProperties"]["paint"], "green");
  Call("removeUniqueItemFromInventory", {JValue(created.dump()), JValue("r"), JValue("l"), JValue(), JValue(), JValue()});
  Json removed = AnswersNamed("PlayerDataUpdated")[0]["uniqueItems"][0];
  // The answer still describes the removed item, marked REMOVE with a change of -1, although the
  // inventory no longer lists it.
  EXPECT_EQ(removed["status"], "REMOVE");
  EXPECT_EQ(removed["delta"], -1);
  EXPECT_TRUE(Json::parse(*Get("getInventory"))["uniqueItems"].empty());
  EXPECT_TRUE(StoreProblems().empty());
}

TEST_F(HostPlayerData, BatchesApplyAllTheirEntriesInOneAnswer) {
  // The four entries touch both currencies, an item and a unique item. The last one has entityId
  // 0, because the item is named by its own record instead.
  Json batch = Json::parse(R"([
    {"source":"Wallet","operation":"Add","type":"Currency","entityId":25,"amount":40,"uniquePlayerItem":null},
    {"source":"Wallet","operation":"Subtract","type":"Currency","entityId":28,"amount":4,"uniquePlayerItem":null},
    {"source":"Inventory","operation":"Add","type":"Item","entityId":58,"amount":1,"uniquePlayerItem":null},
    {"source":"Inventory","operation":"Add","type":"UniqueItem","entityId":0,"amount":1,
     "uniquePlayerItem":{"id":100291,"uniqueId":"GoldSkin-100291","amount":1,"status":"NONE","uniqueProperties":{}}}])");
  Call("processUserDataTransactions", {JValue(batch.dump()), JValue("Trade"), JValue("Debug"), JValue(), JValue("b-1"), JValue("cb")});
  std::vector<Json> updated = AnswersNamed("PlayerDataUpdated");
  // One update covers the whole batch and carries its transaction id.
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0]["transactionId"], "b-1");
  EXPECT_EQ(updated[0]["currencies"].size(), 2u);
  EXPECT_EQ(updated[0]["uniqueItems"].size(), 1u);
  EXPECT_EQ(Balance(kStars), 40);
  // 10 diamonds at the start, less 4.
  EXPECT_EQ(Balance(kDiamonds), 6);
  EXPECT_EQ(ItemAmount(58), 1);
}

TEST_F(HostPlayerData, ResetsReturnToTheInitialValues) {
  Add(kStars, 70);
  Add(kDiamonds, 5);
  AddItems(kTappers, 9);
  Add(kStars, 250);
  Call("buyBundle", BundleArgs(100101));
  Answers();
  Call("resetWallet");
  EXPECT_EQ(AnswersNamed("PlayerDataUpdated")[0]["reason"], "Reset");
  EXPECT_EQ(Balance(kStars), 0);
  // Back to the starting 10, not to 0, although 15 were held.
  EXPECT_EQ(Balance(kDiamonds), 10);
  // Resetting the wallet leaves the inventory alone; that takes its own call.
  EXPECT_EQ(ItemAmount(kTappers), 9);
  Call("resetInventory");
  Answers();
  EXPECT_EQ(ItemAmount(kTappers), 0);
  EXPECT_TRUE(Json::parse(*Get("getInventory"))["uniqueItems"].empty());
  // The resets must pass through the ledger too, or it would no longer match the emptied balances.
  EXPECT_TRUE(StoreProblems().empty());
}

TEST_F(HostPlayerData, TextThatIsNotUtf8ArrivesMended) {
  Call("addCurrencyToWallet", {JValue(kStars), JValue(3), JValue(std::string("Level \xFF\xC3(")), JValue(), JValue(),
                               JValue(std::string("tx-\xE0\x80")), JValue()});
  std::vector<Json> updated = AnswersNamed("PlayerDataUpdated");
  ASSERT_EQ(updated.size(), 1u);
  // The byte FF cannot occur in UTF-8, and C3 needs a continuation byte but is followed by "(".
  // Each becomes one replacement character, EF BF BD, and the bracket survives.
  EXPECT_EQ(updated[0]["reason"], "Level \xEF\xBF\xBD\xEF\xBF\xBD(");
  // After E0 the next byte must be at least A0, so 80 does not continue it and both bytes are
  // replaced.
  EXPECT_EQ(updated[0]["transactionId"], "tx-\xEF\xBF\xBD\xEF\xBF\xBD");
  // The text is mended and the request carried out, not refused.
  EXPECT_EQ(Balance(kStars), 3);
}

TEST_F(HostPlayerData, ProgressSurvivesARestart) {
  Add(kStars, 12);
  Stop();
  Start();
  // The new host has only the data folder to read from, so the balance must have been stored
  // before the old one closed.
  EXPECT_EQ(Balance(kStars), 12);
}

}  // namespace
}  // namespace host::testing
