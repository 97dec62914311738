// Unique items, bundles (with promotions and perks), gacha boxes and batches
// of transactions.

#include <algorithm>
#include <climits>

#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/player_data_support.h"
#include "host/native_sdk/random_source.h"

namespace host {

using nlohmann::json;
using player_data::BeginChange;
using player_data::kMaxContextText;
using player_data::RemovedRow;

namespace {

constexpr std::size_t kMaxJsonArgument = 256 * 1024;  // records, perks, batches
// Counted in bytes, as std::string::size gives them, not in characters.
constexpr std::size_t kMaxUniqueId = 200;
constexpr std::size_t kMaxBatch = 1000;

// The type is tested first because get() throws on a value that is not a number. Callers pass a
// null json for a missing key, so absence fails here too, as does a number written with a fraction
// such as 5.0.
bool IsInt32(const json& value) {
  return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
}

}  // namespace

// ---- perks --------------------------------------------------------------------

namespace {

// What ReadPerks lets through: `applied` is the list echoed to the game, and the other members are
// the same entries in the form the purchase and the draw use.
struct Perks {
  json applied = json::array();
  std::map<int64_t, int64_t> reductions;                          // currency -> discount
  std::vector<std::tuple<std::string, int64_t, int64_t>> additions;  // type, id, amount
  std::map<std::pair<std::string, int64_t>, int64_t> weights;     // (type, id) -> weight
};

}  // namespace

/// Parses a perk list and keeps the entries the player's perk items back:
/// an entry counts only when the player holds a catalogue item whose "perk"
/// property grants that kind of change on that entity, and only up to the
/// item's "value". Everything else is dropped (and not echoed).
static Perks ReadPerks(HostSdk& sdk, const std::optional<std::string>& text, int errorId, const RequestIds& ids) {
  Perks perks;
  // No argument and the JSON text null both mean no perks; neither is an error.
  if (!text || *text == "null") return perks;
  auto fail = [&](const std::string& why) { sdk.FailUserData(errorId, sdk.currentMethod_, "perkItems: " + why, ids); };
  if (text->size() > kMaxJsonArgument) fail("too long");
  json list = json::parse(*text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) fail("not a JSON array");
  // Perk grants the player holds: kind -> (type, id) -> strongest value.
  std::map<std::string, std::map<std::pair<std::string, int64_t>, int64_t>> backed;
  int64_t player = sdk.store_.Player();
  for (const json& item : sdk.content_.Items()) {
    if (!item.contains("properties") || !item["properties"].contains("perk")) continue;
    // Owning a perk item is enough; the number held does not matter beyond the first.
    if (sdk.store_.ItemAmount(player, item["id"].get<int64_t>()) < 1) continue;
    const json& perk = item["properties"]["perk"];
    // A perk item without a "value" backs entries of value 0 and nothing higher.
    int64_t value = item["properties"].value("value", int64_t{0});
    auto key = std::make_pair(perk.value("type", std::string("CURRENCY")), perk.value("id", int64_t{0}));
    // operator[] creates the entry with 0 on first use. Several items for the same kind and entity
    // do not add up: with values 10 and 25 held, the strongest is 25.
    int64_t& strongest = backed[perk.value("kind", std::string())][key];
    strongest = std::max(strongest, value);
  }
  // Against a strongest value of 25, an entry of 20 passes and one of 30 is dropped whole rather
  // than cut down to 25.
  auto allowed = [&](const std::string& kind, const std::string& type, int64_t id, int64_t value) {
    auto byKind = backed.find(kind);
    if (byKind == backed.end()) return false;
    auto found = byKind->second.find({type, id});
    return found != byKind->second.end() && value <= found->second;
  };
  // An entry naming an entity (an id and a type) with a whole value of 0 or
  // more under `valueKey`: (type, id, value).
  auto entityValue = [&](const json& entry, const char* valueKey, const char* problem) {
    // The tests run from left to right, so the entry is known to be an object before its members
    // are read, and the value is known to be an integer before it is compared with 0.
    if (!entry.is_object() || !IsInt32(entry.value("id", json())) || !entry.value("type", json()).is_string() ||
        !IsInt32(entry.value(valueKey, json())) || entry[valueKey].get<int64_t>() < 0) {
      fail(problem);
    }
    return std::tuple<std::string, int64_t, int64_t>{entry["type"].get<std::string>(), entry["id"].get<int64_t>(),
                                                     entry[valueKey].get<int64_t>()};
  };
  for (const json& perk : list) {
    if (!perk.is_object()) fail("an entry is not an object");
    // Starts with empty lists and collects the backed entries, so the echo shows what took effect
    // rather than what was sent.
    json kept = {{"name", perk.value("name", std::string())},
                 {"priceReductions", json::array()},
                 {"additions", json::array()},
                 {"gachaWeights", json::array()}};
    // A null member is allowed: the loops below then iterate over null, which yields no elements.
    for (const char* member : {"priceReductions", "additions", "gachaWeights"}) {
      if (perk.contains(member) && !perk[member].is_null() && !perk[member].is_array()) fail(std::string(member) + " is not an array");
    }
    for (const json& r : perk.value("priceReductions", json::array())) {
      // Malformed entries fail the whole request, while a well-formed entry without backing is
      // skipped a few lines further on.
      if (!r.is_object() || !IsInt32(r.value("currencyId", json())) || !IsInt32(r.value("discountValue", json())) ||
          r["discountValue"].get<int64_t>() < 0) {
        fail("a price reduction needs a currencyId and a discountValue of 0 or more");
      }
      int64_t currency = r["currencyId"].get<int64_t>(), discount = r["discountValue"].get<int64_t>();
      if (!allowed("priceReduction", "CURRENCY", currency, discount)) continue;
      // Discounts on the same currency add up across entries and perks: 5 and 10 reduce the price
      // by 15.
      perks.reductions[currency] += discount;
      kept["priceReductions"].push_back(r);
    }
    for (const json& a : perk.value("additions", json::array())) {
      auto [type, id, value] = entityValue(a, "additionValue", "an addition needs an id, a type and an additionValue of 0 or more");
      if (!allowed("addition", type, id, value)) continue;
      // Additions stay separate entries, so each one is granted by itself in BuyBundle.
      perks.additions.emplace_back(type, id, value);
      kept["additions"].push_back(a);
    }
    for (const json& w : perk.value("gachaWeights", json::array())) {
      auto [type, id, weight] = entityValue(w, "weight", "a gacha weight needs an id, a type and a weight of 0 or more");
      if (!allowed("gachaWeight", type, id, weight)) continue;
      // A weight replaces the catalogue's weight instead of adding to it, and when an entity is
      // named twice the later entry wins.
      perks.weights[{type, id}] = weight;
      kept["gachaWeights"].push_back(w);
    }
    // A perk of which nothing was kept is left out of the echo entirely.
    if (!kept["priceReductions"].empty() || !kept["additions"].empty() || !kept["gachaWeights"].empty()) {
      perks.applied.push_back(std::move(kept));
    }
  }
  return perks;
}

// ---- unique items ----------------------------------------------------------------

namespace {

/// A unique-item record sent by the game, checked.
struct UniqueRequest {
  // The optional members tell "not given" apart from a given value. NewRow fills the gaps with
  // defaults, Updated keeps what the row had.
  int64_t itemId = 0;
  std::string uniqueId;
  std::optional<int64_t> amount;
  std::optional<std::string> status;
  std::optional<json> properties;

  /// The row of a new unique item: at least one, status "NONE" unless given.
  UniqueItemRow NewRow() const {
    // An amount of 0 or none becomes 1, while 5 stays 5, so a new row does not start out empty.
    return UniqueItemRow{uniqueId, itemId, std::max<int64_t>(1, amount.value_or(1)), status.value_or("NONE"),
                         properties.value_or(json::object()).dump()};
  }
  /// `row` with what the request gives.
  UniqueItemRow Updated(UniqueItemRow row) const {
    // Unlike in NewRow, a given 0 is kept as 0. The row's item id and unique id are not touched,
    // even if the request names another item.
    if (amount) row.amount = *amount;
    if (status) row.status = *status;
    if (properties) row.properties = properties->dump();
    return row;
  }
};

// Returns the problem as text, or nullopt when the record is good. It does not fail the request
// itself, so that each caller can use its own error id and prefix. After a problem `request` may
// be partly filled and must not be used.
std::optional<std::string> ReadUniqueRequest(const std::optional<std::string>& text, UniqueRequest& request) {
  if (!text) return "the unique item is null";
  if (text->size() > kMaxJsonArgument) return "the unique item is too long";
  json record = json::parse(*text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return "the unique item is not a JSON object";
  // A missing id is read as null and so fails the same test as a wrong type or a number out of
  // range.
  if (!IsInt32(record.value("id", json()))) return "the unique item has no id";
  request.itemId = record["id"].get<int64_t>();
  if (!record.value("uniqueId", json()).is_string()) return "the unique item has no uniqueId";
  request.uniqueId = record["uniqueId"].get<std::string>();
  if (request.uniqueId.empty() || request.uniqueId.size() > kMaxUniqueId) return "the uniqueId is empty or too long";
  // An explicit null counts as not given; the same goes for status and uniqueProperties below.
  if (record.contains("amount") && !record["amount"].is_null()) {
    if (!IsInt32(record["amount"]) || record["amount"].get<int64_t>() < 0) return "the amount is not 0 or more";
    request.amount = record["amount"].get<int64_t>();
  }
  if (record.contains("status") && !record["status"].is_null()) {
    if (!record["status"].is_string() || record["status"].get<std::string>().size() > kMaxContextText) {
      return "the status is not a short string";
    }
    request.status = record["status"].get<std::string>();
  }
  if (record.contains("uniqueProperties") && !record["uniqueProperties"].is_null()) {
    if (!record["uniqueProperties"].is_object()) return "uniqueProperties is not an object";
    request.properties = record["uniqueProperties"];
  }
  return std::nullopt;
}

/// The checked unique-item record of a unique-item request (argument 0).
UniqueRequest UniqueRequestAt(HostSdk& sdk, const bridge::JArgs& args, const RequestIds& ids) {
  UniqueRequest request;
  // The return below is reached with a checked request because FailUserData leaves by exception.
  if (auto problem = ReadUniqueRequest(OptString(args, 0), request)) {
    sdk.FailUserData(error::ItemOperation, sdk.currentMethod_, *problem, ids);
  }
  return request;
}

/// The row the player holds under the request's unique id.
UniqueItemRow HeldUnique(HostSdk& sdk, const UniqueRequest& request, const RequestIds& ids) {
  // The lookup goes by unique id alone; the item id in the request is not compared with the one
  // held.
  std::optional<UniqueItemRow> old = sdk.store_.UniqueItem(sdk.store_.Player(), request.uniqueId);
  if (!old) sdk.FailUserData(error::ItemNotFound, sdk.currentMethod_, "no unique item " + request.uniqueId, ids);
  return *old;
}

}  // namespace

void HostSdk::AddUnique(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 1, 5, error::ItemOperation, ids);
  UniqueRequest request = UniqueRequestAt(*this, args, ids);
  if (!content_.Item(request.itemId)) FailUserData(error::ItemNotFound, currentMethod_, "unknown item", ids);
  // Adding does not overwrite: a unique id the player already holds is refused, and changing it is
  // the work of UpdateUnique.
  if (store_.UniqueItem(Player(), request.uniqueId)) FailUserData(error::UniqueItemAdd, currentMethod_, request.uniqueId, ids);
  UniqueItemRow row = request.NewRow();
  // The catalogue's limit (or the player's own) holds for unique items too:
  // the amounts of every instance of the item count.
  if (int64_t limit = ItemLimit(request.itemId); limit > 0) {
    // Amounts are summed, not rows. With a limit of 5 and two instances holding 1 and 2, adding 2
    // more fits exactly and adding 3 is refused. A limit of 0 or less means there is none.
    int64_t held = 0;
    for (const UniqueItemRow& other : store_.UniqueItems(Player())) {
      if (other.itemId == request.itemId) held += other.amount;
    }
    if (held + row.amount > limit) {
      FailUserData(error::UniqueItemAdd, currentMethod_,
                   "item " + std::to_string(request.itemId) + " is held up to its limit of " + std::to_string(limit), ids);
    }
  }
  store_.PutUniqueItem(Player(), row, context);
  PlayerChanges changes;
  // The second value is the change in amount; for a new row that is the whole amount.
  changes.uniqueItems.emplace_back(row, row.amount);
  SendPlayerData(out, context.reason.value_or(""), changes, ids);
}

void HostSdk::UpdateUnique(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 1, 5, error::ItemOperation, ids);
  UniqueRequest request = UniqueRequestAt(*this, args, ids);
  // The old row is needed twice: as the base for the members the request leaves out, and to work
  // out the change in amount.
  UniqueItemRow old = HeldUnique(*this, request, ids);
  UniqueItemRow row = request.Updated(old);
  store_.PutUniqueItem(Player(), row, context);
  PlayerChanges changes;
  // A row going from 5 to 2 is reported as -3, and a change of status or properties alone as 0.
  changes.uniqueItems.emplace_back(row, row.amount - old.amount);
  SendPlayerData(out, context.reason.value_or(""), changes, ids);
}

void HostSdk::RemoveUnique(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 1, 5, error::ItemOperation, ids);
  UniqueRequest request = UniqueRequestAt(*this, args, ids);
  // Must be read before the removal, since the reported row and the negative amount come from it.
  // Status, amount and properties in the request play no part.
  UniqueItemRow old = HeldUnique(*this, request, ids);
  store_.RemoveUniqueItem(Player(), request.uniqueId, context);
  PlayerChanges changes;
  changes.uniqueItems.emplace_back(RemovedRow(old), -old.amount);
  SendPlayerData(out, context.reason.value_or(""), changes, ids);
}

// ---- bundles, gacha boxes, batches -------------------------------------------------

void HostSdk::BuyBundle(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 1, 6, error::BundleOperation, ids);
  int64_t bundleId = args[0].AsInt();
  const json* bundle = content_.Bundle(bundleId);
  // `bundle` is dereferenced from here on, which depends on this failure not returning.
  if (!bundle) FailUserData(error::BundleNotFound, currentMethod_, "unknown bundle " + std::to_string(bundleId), ids);
  Perks perks = ReadPerks(*this, OptString(args, 5), error::BundleOperation, ids);

  std::map<int64_t, int64_t> prices;
  // Prices in the same currency are added up, so each currency is taken once, after its discount.
  for (const json& price : (*bundle)["prices"]) prices[price["currencyId"].get<int64_t>()] += price["value"].get<int64_t>();
  json promotion = PromotionFor(bundleId);
  if (!promotion.is_null() && !promotion["priceOverride"].empty()) {
    // The promotion's prices replace the bundle's own completely, including currencies the
    // override does not mention. A promotion with an empty override keeps the normal prices and
    // may still add entities.
    prices.clear();
    for (const json& price : promotion["priceOverride"]) prices[price["id"].get<int64_t>()] += price["amount"].get<int64_t>();
  }
  // Discounts come after the override, so they lower the promotional price. A currency the bundle
  // does not cost is ignored, and the price stops at 0: 30 with a discount of 50 becomes 0, not
  // -20.
  for (const auto& [currency, discount] : perks.reductions) {
    auto found = prices.find(currency);
    if (found != prices.end()) found->second = std::max<int64_t>(0, found->second - discount);
  }

  PlayerChanges changes;
  try {
    // The price is taken before anything is granted, so the contents of the bundle cannot help to
    // pay for it.
    for (const auto& [currency, value] : prices) TakeCurrency(currency, value, context, changes);
    for (const json& entry : (*bundle)["items"]) {
      GrantEntity(entry["type"].get<std::string>(), entry["id"].get<int64_t>(), entry["amount"].get<int64_t>(), context,
                  changes, bundleId);
    }
    if (!promotion.is_null()) {
      for (const json& extra : promotion["extraEntities"]) {
        GrantEntity(extra["type"].get<std::string>(), extra["id"].get<int64_t>(), extra["amount"].get<int64_t>(), context,
                    changes, bundleId);
      }
    }
    for (const auto& [type, id, amount] : perks.additions) GrantEntity(type, id, amount, context, changes, bundleId);
  } catch (RequestFailed&) {
    throw;
  }
  SendPlayerData(out, context.reason.value_or(""), changes, ids, json{{"bundleId", bundleId}, {"perkItems", perks.applied}});
  if (!promotion.is_null()) {
    int64_t promotionId = promotion["id"].get<int64_t>();
    std::string key = "promotion." + std::to_string(promotionId);
    // The counter is kept per player and promotion as decimal text; a missing value counts as 0,
    // so the first purchase stores "1". It is raised after the payment and the grants have gone
    // through.
    int64_t bought = std::stoll(store_.PlayerValue(Player(), key).value_or("0")) + 1;
    store_.SetPlayerValue(Player(), key, std::to_string(bought));
    int64_t maxPurchase = promotion["maxPurchase"].get<int64_t>();
    out.Send("PromotionAmountBought", json{{"promotionId", promotionId},
                                           {"amountPurchased", bought},
                                           {"maxAmountReached", maxPurchase > 0 && bought >= maxPurchase}}
                                          .dump());
  }
}

void HostSdk::OpenGacha(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 1, 5, error::GachaOperation, ids, false);
  int64_t gachaId = args[0].AsInt();
  const json* item = content_.Item(gachaId);
  // A gacha box is a catalogue item marked "isGacha"; an ordinary item's id is refused like an
  // unknown one.
  if (!item || !item->value("isGacha", false)) FailUserData(error::GachaNotFound, currentMethod_, "no gacha " + std::to_string(gachaId), ids);
  if (store_.ItemAmount(Player(), gachaId) < 1) FailUserData(error::NotEnoughGachaBoxes, currentMethod_, "none held", ids);
  Perks perks = ReadPerks(*this, OptString(args, 4), error::GachaOperation, ids);
  // Missing or malformed content becomes an empty list, which ends in the empty-gacha answer below
  // instead of an exception.
  const json& draws = item->contains("content") && (*item)["content"].is_array() ? (*item)["content"] : json::array();
  std::vector<int64_t> weights;
  uint64_t total = 0;
  for (const json& entry : draws) {
    int64_t weight = entry["weight"].get<int64_t>();
    // Entries are matched by type and id, so a perk weight applies to each draw of that entity,
    // whatever its amount. A weight of 0 takes the entry out of the draw.
    auto changed = perks.weights.find({entry["type"].get<std::string>(), entry["id"].get<int64_t>()});
    if (changed != perks.weights.end()) weight = changed->second;
    weights.push_back(weight);
    total += static_cast<uint64_t>(weight);
  }
  // Leaves before TakeItem, so the player keeps the box. It also keeps Below from being called
  // with 0.
  if (total == 0) {
    out.Send("PlayerDataEmptyGacha");
    return;
  }
  uint64_t pick = random_.Below(total);
  std::size_t index = 0;
  // Walks the weights until `pick` falls inside one. With weights 5, 3 and 2 and a pick of 6, the
  // first step leaves 1, which is below 3, so index 1 is drawn. Entries of weight 0 are stepped
  // over. The loop needs `pick` to be below `total`, or it would run past the end.
  while (pick >= static_cast<uint64_t>(weights[index])) {
    pick -= static_cast<uint64_t>(weights[index]);
    ++index;
  }
  const json& drawn = draws[index];
  PlayerChanges changes;
  try {
    // The box is used up before its content is granted, and both end up in the same `changes`.
    TakeItem(gachaId, 1, context, changes);
    GrantEntity(drawn["type"].get<std::string>(), drawn["id"].get<int64_t>(), drawn["amount"].get<int64_t>(), context,
                changes, 0, gachaId);
  } catch (RequestFailed&) {
    throw;
  }
  // "gachaPosition" is the drawn entry's own "position" value, not its index in the list.
  SendPlayerData(out, context.reason.value_or(""), changes, ids,
                 json{{"gachaId", gachaId}, {"gachaPosition", drawn["position"]}, {"perkItems", perks.applied}});
}

void HostSdk::ProcessTransactions(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 1, 5, error::TransactionOperation, ids);
  auto fail = [&](const std::string& why) { FailUserData(error::TransactionOperation, currentMethod_, why, ids); };
  std::optional<std::string> text = OptString(args, 0);
  // Null has to be caught here, as the text is dereferenced on the next line; the length is tested
  // before the cost of parsing.
  if (!text || text->size() > kMaxJsonArgument) fail("the transactions are null or too long");
  json list = json::parse(*text, nullptr, false);
  if (list.is_discarded() || !list.is_array()) fail("the transactions are not a JSON array");
  if (list.size() > kMaxBatch) fail("too many transactions");
  PlayerChanges changes;
  // 0 means that no gacha was opened. A later gacha in the batch overwrites an earlier one, so the
  // reply names the last.
  int64_t gachaId = 0;
  json gachaPosition = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& t = list[i];
    // Positions count from 0: the first transaction is reported as "transaction 0: ".
    std::string at = "transaction " + std::to_string(i) + ": ";
    if (!t.is_object() || !t.value("operation", json()).is_string() || !t.value("type", json()).is_string() ||
        !IsInt32(t.value("entityId", json())) || !IsInt32(t.value("amount", json()))) {
      fail(at + "needs operation, type, entityId and amount");
    }
    std::string operation = t["operation"].get<std::string>(), type = t["type"].get<std::string>();
    int64_t id = t["entityId"].get<int64_t>(), amount = t["amount"].get<int64_t>();
    try {
      // Types are spelled "Currency" and "Item" here, unlike the "CURRENCY" of perk entries, and
      // the comparison is case-sensitive.
      if (type == "Currency" && operation == "Add") {
        GrantCurrency(id, amount, context, changes);
      } else if (type == "Currency" && operation == "Subtract") {
        TakeCurrency(id, amount, context, changes);
      } else if (type == "Item" && operation == "Add") {
        GrantItem(id, amount, context, changes);
      } else if (type == "Item" && operation == "Subtract") {
        TakeItem(id, amount, context, changes);
      } else if (type == "Gacha") {
        // The operation is not looked at for this type: whatever it says, one box is opened, and
        // the amount does not matter either.
        const json* item = content_.Item(id);
        if (!item || !item->value("isGacha", false)) fail(at + "no gacha " + std::to_string(id));
        // A copy rather than a reference, because value() returns by value.
        const json draws = item->value("content", json::array()).is_array() ? item->value("content", json::array()) : json::array();
        uint64_t total = 0;
        // Weights come straight from the catalogue, since a batch carries no perks; otherwise the
        // draw works as in OpenGacha.
        for (const json& entry : draws) total += entry["weight"].get<uint64_t>();
        // Here an empty gacha fails the batch, where OpenGacha answers with a message of its own.
        if (total == 0) fail(at + "the gacha is empty");
        uint64_t pick = random_.Below(total);
        std::size_t index = 0;
        while (pick >= draws[index]["weight"].get<uint64_t>()) pick -= draws[index++]["weight"].get<uint64_t>();
        TakeItem(id, 1, context, changes);
        GrantEntity(draws[index]["type"].get<std::string>(), draws[index]["id"].get<int64_t>(),
                    draws[index]["amount"].get<int64_t>(), context, changes, 0, id);
        gachaId = id;
        gachaPosition = draws[index]["position"];
      } else if (type == "UniqueItem") {
        UniqueRequest request;
        if (!t.contains("uniquePlayerItem") || !t["uniquePlayerItem"].is_object()) fail(at + "needs uniquePlayerItem");
        // The record is turned back into text so that it passes the same checks as a single
        // unique-item request.
        if (auto problem = ReadUniqueRequest(t["uniquePlayerItem"].dump(), request)) fail(at + *problem);
        // Looked up for each operation, because Add needs the id to be free and the others need it
        // to be held. An instance added earlier in the batch is looked up again here, not
        // remembered.
        std::optional<UniqueItemRow> old = store_.UniqueItem(Player(), request.uniqueId);
        if (operation == "Add") {
          if (!content_.Item(request.itemId)) fail(at + "unknown item");
          if (old) fail(at + "UniqueItemAdd: " + request.uniqueId + " is already held");
          UniqueItemRow row = request.NewRow();
          store_.PutUniqueItem(Player(), row, context);
          changes.uniqueItems.emplace_back(row, row.amount);
        } else if (operation == "Update" || operation == "Subtract") {
          if (!old) fail(at + "no unique item " + request.uniqueId);
          // Subtract removes the whole instance and ignores the amount sent: if 5 are held and the
          // record says 2, the row goes and the change is -5.
          if (operation == "Subtract") {
            store_.RemoveUniqueItem(Player(), request.uniqueId, context);
            changes.uniqueItems.emplace_back(RemovedRow(*old), -old->amount);
          } else {
            UniqueItemRow row = request.Updated(*old);
            store_.PutUniqueItem(Player(), row, context);
            changes.uniqueItems.emplace_back(row, row.amount - old->amount);
          }
        } else {
          fail(at + "unknown operation " + operation);
        }
      } else {
        // Also reached by a known type with an operation it does not have, such as "Currency" with
        // "Update".
        fail(at + "unknown type " + type + " or operation " + operation);
      }
    } catch (RequestFailed& failed) {
      // Failures raised by `fail` inside the try already carry this error id and the position, so
      // they pass unchanged; wrapping them again would repeat the prefix.
      if (json::parse(failed.payload)["error"]["id"] == error::TransactionOperation) throw;
      json inner = json::parse(failed.payload)["error"];
      // Other failures, such as those from TakeCurrency, are raised again under the batch's error
      // id, with the position, the inner error's name and its reason in the text. A missing reason
      // becomes an empty string.
      fail(at + inner["name"].get<std::string>() + ": " + inner["errorContext"].value("reason", std::string()));
    }
  }
  json extra = json::object();
  // The gacha members are added only if a box was opened; other batches send an empty object.
  if (gachaId) extra = {{"gachaId", gachaId}, {"gachaPosition", gachaPosition}};
  // The whole batch is reported in one message, after the last transaction has succeeded.
  SendPlayerData(out, context.reason.value_or(""), changes, ids, extra);
}

}  // namespace host
