// Wallet and inventory: records and documents, grants and takes, the add and
// subtract requests, limits and resets. Unique items, bundles, gacha boxes
// and batches are in host_player_batches.cpp.

#include <algorithm>
#include <climits>

#include "host/native_sdk/content.h"
#include "host/native_sdk/errors.h"
#include "host/native_sdk/host_sdk.h"
#include "host/native_sdk/player_data_support.h"

namespace host {

using nlohmann::json;
using player_data::BeginChange;
using player_data::RemovedRow;

namespace {

// Only the plain space character goes, so "Blue Skin" becomes "BlueSkin". GrantEntity builds
// unique ids from this text; dropping other characters as well would make its lookup miss
// instances stored under the old ids.
std::string RemoveSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

}  // namespace

// ---- records and documents -------------------------------------------------

int64_t HostSdk::CurrencyLimit(int64_t currencyId) {
  // The player's own override wins over the catalogue, even when it is 0. An unknown currency, or
  // one without a limit, gives 0, which AddBelowCap reads as "no limit set" rather than "nothing
  // may be held".
  if (auto limit = store_.LimitOverride(Player(), "currency", currencyId)) return *limit;
  const json* currency = content_.Currency(currencyId);
  return currency ? currency->value("limit", int64_t{0}) : 0;
}

// Same order as CurrencyLimit: override, catalogue, then 0 for none.
int64_t HostSdk::ItemLimit(int64_t itemId) {
  if (auto limit = store_.LimitOverride(Player(), "item", itemId)) return *limit;
  const json* item = content_.Item(itemId);
  return item ? item->value("limit", int64_t{0}) : 0;
}

// The currency must be in the catalogue, as the lookup is dereferenced unchecked. The balance is
// read from the store at this moment, so call this after the change that `delta` describes, or the
// two will not agree.
json HostSdk::CurrencyRecord(int64_t currencyId, int64_t delta, int64_t overflow) {
  const json& c = *content_.Currency(currencyId);
  return json{{"id", currencyId},
              {"name", c["name"]},
              {"initialValue", c.value("initialValue", 0)},
              {"type", c.value("type", 0)},
              {"imageUrl", c.value("imageUrl", "")},
              {"displayName", c.value("displayName", "")},
              {"displayDescription", c.value("displayDescription", "")},
              {"limit", CurrencyLimit(currencyId)},
              {"currentBalance", store_.Balance(Player(), currencyId)},
              {"delta", delta},
              {"overflow", overflow}};
}

namespace {
// Fills the catalogue part that counted and unique records share. The limit comes in as a
// parameter because ItemRecord passes the player's effective limit, while UniqueRecord passes the
// catalogue's own.
void ItemFields(json& record, const json& item, int64_t limit) {
  record["id"] = item["id"];
  record["name"] = item["name"];
  record["initialValue"] = item.value("initialValue", 0);
  record["type"] = item.value("type", 0);
  record["reportingName"] = item.value("reportingName", "");
  record["imageUrl"] = item.value("imageUrl", "");
  record["displayName"] = item.value("displayName", "");
  record["displayDescription"] = item.value("displayDescription", "");
  record["isGacha"] = item.value("isGacha", false);
  // The contains() check has to come first: operator[] on a const json object must not be asked
  // for a missing key. An absent content or duplicateReward is sent as null, absent properties as
  // an empty object.
  record["content"] = item.contains("content") ? item["content"] : json(nullptr);
  record["properties"] = item.contains("properties") ? item["properties"] : json::object();
  record["limit"] = limit;
  record["isUnique"] = item.value("isUnique", false);
  record["allowDuplicates"] = item.value("allowDuplicates", false);
  record["shouldReroll"] = item.value("shouldReroll", false);
  record["duplicateReward"] = item.contains("duplicateReward") ? item["duplicateReward"] : json(nullptr);
}
}  // namespace

// The item must be in the catalogue. The caller supplies the amount, so it has to read the store
// after its change.
json HostSdk::ItemRecord(int64_t itemId, int64_t amount, int64_t delta, int64_t overflow) {
  json record = json::object();
  ItemFields(record, *content_.Item(itemId), ItemLimit(itemId));
  record["amount"] = amount;
  record["delta"] = delta;
  record["value"] = 0;
  record["overflow"] = overflow;
  return record;
}

// Unlike ItemRecord this accepts an item the catalogue does not know: the record then has the id
// and the instance's own fields, without name, type or limit.
json HostSdk::UniqueRecord(const UniqueItemRow& row, int64_t delta) {
  json record = json::object();
  if (const json* item = content_.Item(row.itemId)) {
    ItemFields(record, *item, item->value("limit", int64_t{0}));
  } else {
    record["id"] = row.itemId;
  }
  record["uniqueId"] = row.uniqueId;
  record["amount"] = row.amount;
  record["delta"] = delta;
  record["status"] = row.status;
  // Parsing with exceptions off gives a discarded value for bad text. That is not an object, so a
  // damaged row is still listed, with empty properties, and does not fail the whole inventory.
  json properties = json::parse(row.properties, nullptr, false);
  record["uniqueProperties"] = properties.is_object() ? properties : json::object();
  return record;
}

// Lists every catalogue currency, also those with a balance of 0, with delta and overflow at 0
// because a document describes a state and not a change.
json HostSdk::WalletDocument() {
  json currencies = json::array();
  for (const json& currency : content_.Currencies()) {
    currencies.push_back(CurrencyRecord(currency["id"].get<int64_t>(), 0, 0));
  }
  return json{{"currencies", std::move(currencies)}, {"offset", 0}, {"logic", "host"}};
}

json HostSdk::InventoryDocument() {
  int64_t player = Player();
  json items = json::array();
  for (const auto& [itemId, amount] : store_.ItemAmounts(player)) {
    // The catalogue check protects ItemRecord, which dereferences the item. Held items that the
    // catalogue does not list are left out of the document, but their amounts stay in the store.
    if (amount > 0 && content_.Item(itemId)) items.push_back(ItemRecord(itemId, amount, 0, 0));
  }
  json uniques = json::array();
  // Unique instances are listed without a catalogue check, since UniqueRecord copes with an
  // unknown item.
  for (const UniqueItemRow& row : store_.UniqueItems(player)) uniques.push_back(UniqueRecord(row, 0));
  return json{{"items", std::move(items)}, {"uniqueItems", std::move(uniques)}, {"offset", 0}, {"logic", "host"}};
}

// ---- failures -----------------------------------------------------------------

void HostSdk::FailUserData(int errorId, const std::string& method, const std::string& reason, const RequestIds& ids) {
  // Leaves by throwing, so code behind a call runs only if the check passed; callers rely on this
  // when they dereference an item after a null test. Ids the request did not carry are left out,
  // not sent as null.
  json payload = json::object();
  payload["error"] = ErrorRecord(errorId, method, reason);
  if (ids.callbackId) payload["callbackId"] = *ids.callbackId;
  if (ids.transactionId) payload["transactionId"] = *ids.transactionId;
  throw RequestFailed{"UserDataError", payload.dump()};
}

namespace player_data {

// Reads the texts that accompany a change, in fixed order from `first`: reason, location, details
// and, if wanted, the transaction id. With first 2 and callbackAt 6, arguments 0 and 1 remain for
// id and amount, 2 to 5 are the context and 6 is the callback id. Text of exactly kMaxContextText
// bytes still passes.
ChangeContext BeginChange(HostSdk& sdk, const bridge::JArgs& args, std::size_t first, std::size_t callbackAt,
                          int errorId, RequestIds& ids, bool withTransaction) {
  ChangeContext context;
  context.reason = OptString(args, first);
  context.location = OptString(args, first + 1);
  context.reasonDetails = OptString(args, first + 2);
  if (withTransaction) context.transactionId = OptString(args, first + 3);
  ids = RequestIds{context.transactionId, OptString(args, callbackAt)};
  // Ids over the limit are not echoed: the answer would carry them whole.
  auto tooLong = [](const std::optional<std::string>& text) { return text && text->size() > kMaxContextText; };
  // Only the echoed copy is dropped here. The context keeps the long transaction id, so the loop
  // below still refuses the request, and its failure can carry the callback id.
  if (tooLong(ids.transactionId)) ids.transactionId.reset();
  if (tooLong(ids.callbackId)) {
    ids.callbackId.reset();
    sdk.ids_ = ids;
    sdk.FailUserData(errorId, sdk.currentMethod_, "the callback id is too long", ids);
  }
  // The building blocks take no ids parameter; they read sdk.ids_ when they fail. It must
  // therefore be set before any grant or take runs.
  sdk.ids_ = ids;
  for (const auto* text : {&context.reason, &context.location, &context.reasonDetails, &context.transactionId}) {
    if (tooLong(*text)) sdk.FailUserData(errorId, sdk.currentMethod_, "a context text is too long", ids);
  }
  return context;
}

// Works on a copy, so the caller's row keeps its amount. ResetInventory needs that to report the
// negative delta next to the emptied row.
UniqueItemRow RemovedRow(UniqueItemRow row) {
  row.amount = 0;
  row.status = "REMOVE";
  return row;
}

}  // namespace player_data

namespace {

/// A stock the player holds in amounts, the wallet's currencies or the
/// inventory's counted items: how its failures name it and where it lives.
struct Stock {
  // Used in turn for an id missing from the catalogue, for a request that makes no sense such as a
  // negative amount, and for a take of more than is held.
  int notFound, operation, tooLow;  // error ids
  const char* noun;                 // in the failure texts
  const char* heldName;
  // Member pointers let one set of functions serve both stocks. They are called as
  // (object.*stock.find)(id), with the catalogue, the store or the SDK as the object.
  const json* (Content::*find)(int64_t id) const;
  int64_t (Store::*held)(int64_t player, int64_t id);
  void (Store::*change)(int64_t player, int64_t id, int64_t delta, const ChangeContext& context);
  int64_t (HostSdk::*limit)(int64_t id);
  // Selects the map in PlayerChanges where this stock's deltas and overflows are gathered for
  // SendPlayerData.
  std::map<int64_t, PlayerChanges::Amount> PlayerChanges::*changes;
};
// Designated initialisers must follow the order in which Stock declares its members, so reorder
// both tables along with the struct.
constexpr Stock kCurrencies{.notFound = error::CurrencyNotFound, .operation = error::CurrencyOperation,
                            .tooLow = error::NotEnoughCurrency, .noun = "currency", .heldName = "balance",
                            .find = &Content::Currency, .held = &Store::Balance, .change = &Store::ChangeBalance,
                            .limit = &HostSdk::CurrencyLimit, .changes = &PlayerChanges::currencies};
constexpr Stock kItems{.notFound = error::ItemNotFound, .operation = error::ItemOperation,
                       .tooLow = error::ItemAmountToLow, .noun = "item", .heldName = "amount",
                       .find = &Content::Item, .held = &Store::ItemAmount, .change = &Store::ChangeItem,
                       .limit = &HostSdk::ItemLimit, .changes = &PlayerChanges::items};

/// The first checks of every grant and take: a known entity (returned), no
/// negative amount.
const json* CheckChange(HostSdk& sdk, const Stock& stock, int64_t id, int64_t amount) {
  // The catalogue is asked first, so an unknown id with a negative amount is reported as not
  // found.
  const json* entity = (sdk.content_.*stock.find)(id);
  if (!entity) {
    sdk.FailUserData(stock.notFound, sdk.currentMethod_, std::string("unknown ") + stock.noun + " " + std::to_string(id),
                     sdk.ids_);
  }
  // A negative amount has to stop here: in Take it would pass the held check and its negation
  // would add to the stock.
  if (amount < 0) sdk.FailUserData(stock.operation, sdk.currentMethod_, "negative amount", sdk.ids_);
  return entity;
}

/// Adds what of `amount` fits below the limit (none set: the largest 32-bit
/// value) and counts the rest as overflow.
void AddBelowCap(HostSdk& sdk, const Stock& stock, int64_t id, int64_t amount, const ChangeContext& context,
                 PlayerChanges& changes) {
  // Relies on CheckChange having run, so `amount` is not negative and the id is known.
  int64_t held = (sdk.store_.*stock.held)(sdk.store_.Player(), id);
  int64_t limit = (sdk.*stock.limit)(id);
  // Limits above INT32_MAX are lowered to it as well, so grants never lift a stock past a signed
  // 32-bit value.
  int64_t cap = limit > 0 ? std::min<int64_t>(limit, INT32_MAX) : INT32_MAX;
  // With limit 100, 95 held and 10 granted, 5 are added and 5 overflow. If 120 are held because
  // the limit was lowered later, the room is -20, which max() turns into 0: nothing is added and
  // nothing is taken away.
  int64_t added = std::min(amount, std::max<int64_t>(0, cap - held));
  if (added != 0) (sdk.store_.*stock.change)(sdk.store_.Player(), id, added, context);
  // The entry is made even when nothing fitted, so the answer still reports the overflow. Adding
  // up with += merges several grants of one id within a request.
  PlayerChanges::Amount& change = (changes.*stock.changes)[id];
  change.delta += added;
  change.overflow += amount - added;
}

/// Takes `amount`, which must be held.
void Take(HostSdk& sdk, const Stock& stock, int64_t id, int64_t amount, const ChangeContext& context,
          PlayerChanges& changes) {
  // Repeats checks that Subtract has already made, because TakeCurrency and TakeItem come here
  // directly.
  CheckChange(sdk, stock, id, amount);
  int64_t held = (sdk.store_.*stock.held)(sdk.store_.Player(), id);
  // Takes are all or nothing: a shortage fails before the store is touched, whereas a grant over
  // the limit is cut to fit.
  if (held < amount) {
    sdk.FailUserData(stock.tooLow, sdk.currentMethod_,
                     std::string(stock.heldName) + " " + std::to_string(held) + " of " + stock.noun + " " +
                         std::to_string(id) + " is below " + std::to_string(amount),
                     sdk.ids_);
  }
  if (amount != 0) (sdk.store_.*stock.change)(sdk.store_.Player(), id, -amount, context);
  (changes.*stock.changes)[id].delta -= amount;
}

/// A subtraction request: its own first checks (with their short texts),
/// then the take, then the answer.
void Subtract(HostSdk& sdk, const Stock& stock, const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  // Runs before id and amount are looked at, so a context text that is too long is reported ahead
  // of an unknown id.
  ChangeContext context = BeginChange(sdk, args, 2, 6, stock.operation, ids);
  int64_t id = args[0].AsInt(), amount = args[1].AsInt();
  const std::string& method = sdk.currentMethod_;
  if (!(sdk.content_.*stock.find)(id)) sdk.FailUserData(stock.notFound, method, std::string("unknown ") + stock.noun, ids);
  if (amount < 0) sdk.FailUserData(stock.operation, method, "negative amount", ids);
  if ((sdk.store_.*stock.held)(sdk.store_.Player(), id) < amount) {
    sdk.FailUserData(stock.tooLow, method, std::string(stock.heldName) + " too low", ids);
  }
  PlayerChanges changes;
  Take(sdk, stock, id, amount, context, changes);
  sdk.SendPlayerData(out, context.reason.value_or(""), changes, ids);
}

}  // namespace

// ---- building blocks -----------------------------------------------------------

void HostSdk::GrantCurrency(int64_t currencyId, int64_t amount, const ChangeContext& context, PlayerChanges& changes) {
  // Must precede AddBelowCap, which checks neither the id nor the sign.
  CheckChange(*this, kCurrencies, currencyId, amount);
  AddBelowCap(*this, kCurrencies, currencyId, amount, context, changes);
}

void HostSdk::TakeCurrency(int64_t currencyId, int64_t amount, const ChangeContext& context, PlayerChanges& changes) {
  Take(*this, kCurrencies, currencyId, amount, context, changes);
}

void HostSdk::GrantItem(int64_t itemId, int64_t amount, const ChangeContext& context, PlayerChanges& changes) {
  const json* item = CheckChange(*this, kItems, itemId, amount);
  // Unique items live as rows with their own ids, not as amounts. Counting one here would put it
  // in the wrong part of the inventory; GrantEntity is the way to add it.
  if (item->value("isUnique", false)) {
    FailUserData(error::ItemOperation, currentMethod_, "item " + std::to_string(itemId) + " is a unique item", ids_);
  }
  AddBelowCap(*this, kItems, itemId, amount, context, changes);
}

void HostSdk::TakeItem(int64_t itemId, int64_t amount, const ChangeContext& context, PlayerChanges& changes) {
  Take(*this, kItems, itemId, amount, context, changes);
}

// Chooses the form of the grant by type and catalogue. CURRENCY goes to the wallet; an ITEM or
// GACHA entry is counted unless the catalogue marks it unique; UNIQUEITEM always makes an
// instance. For an instance `amount` is not used, as exactly one is stored. The bundle, gacha and
// tier ids serve only the notice about a new unique item.
void HostSdk::GrantEntity(const std::string& type, int64_t id, int64_t amount, const ChangeContext& context,
                          PlayerChanges& changes, int64_t bundleId, int64_t gachaId, int64_t tierId) {
  const RequestIds& ids = ids_;
  if (type == "CURRENCY") {
    GrantCurrency(id, amount, context, changes);
    return;
  }
  if (type != "ITEM" && type != "GACHA" && type != "UNIQUEITEM") {
    FailUserData(error::ItemOperation, currentMethod_, "cannot grant an entity of type " + type, ids);
  }
  const json* item = content_.Item(id);
  if (!item) FailUserData(error::ItemNotFound, currentMethod_, "unknown item " + std::to_string(id), ids);
  if (type != "UNIQUEITEM" && !item->value("isUnique", false)) {
    GrantItem(id, amount, context, changes);
    return;
  }
  // One unique instance per catalogue item, named after it ("BlueSkin-49").
  std::string uniqueId = RemoveSpaces((*item)["name"].get<std::string>()) + "-" + std::to_string(id);
  // Because the id is derived from the item alone, a second grant of the same item meets the first
  // instance and fails instead of replacing it.
  if (store_.UniqueItem(Player(), uniqueId)) {
    FailUserData(error::UniqueItemAdd, currentMethod_, "the player already has " + uniqueId, ids);
  }
  json properties = json::object();
  // Only starsMultiplier is copied into the instance; the other catalogue properties reach the
  // client through ItemFields.
  if (item->contains("properties") && (*item)["properties"].contains("starsMultiplier")) {
    properties["starsMultiplier"] = (*item)["properties"]["starsMultiplier"];
  }
  UniqueItemRow row{uniqueId, id, 1, "NONE", properties.dump()};
  store_.PutUniqueItem(Player(), row, context);
  // Goes in two lists: this one puts the row in the main update with delta 1, the next one
  // triggers a separate notice.
  changes.uniqueItems.emplace_back(row, 1);
  changes.newUniqueItems.push_back({row, bundleId, gachaId, tierId});
}

// Builds the answer from what the store holds now, so all changes must be written first. `changes`
// supplies only deltas and overflows, and its currency and item ids must be in the catalogue.
void HostSdk::SendPlayerData(Outbox& out, const std::string& reason, const PlayerChanges& changes, const RequestIds& ids,
                             const json& extra) {
  json payload = json::object();
  payload["reason"] = reason;
  payload["bundleId"] = 0;
  payload["gachaId"] = 0;
  payload["gachaPosition"] = 0;
  payload["perkItems"] = json::array();
  json items = json::array();
  for (const auto& [itemId, change] : changes.items) {
    items.push_back(ItemRecord(itemId, store_.ItemAmount(Player(), itemId), change.delta, change.overflow));
  }
  json uniques = json::array();
  for (const auto& [row, delta] : changes.uniqueItems) uniques.push_back(UniqueRecord(row, delta));
  json currencies = json::array();
  for (const auto& [currencyId, change] : changes.currencies) {
    currencies.push_back(CurrencyRecord(currencyId, change.delta, change.overflow));
  }
  payload["items"] = std::move(items);
  payload["uniqueItems"] = std::move(uniques);
  payload["currencies"] = std::move(currencies);
  payload["claimedContainers"] = json::array();
  payload["claimedMissions"] = json::array();
  // Both documents are embedded as JSON text inside the payload, not as nested objects, so a
  // reader has to parse them a second time.
  payload["wallet"] = WalletDocument().dump();
  payload["inventory"] = InventoryDocument().dump();
  if (ids.transactionId) payload["transactionId"] = *ids.transactionId;
  if (ids.callbackId) payload["callbackId"] = *ids.callbackId;
  // Comes after the defaults so that a caller can replace them, for example bundleId 0 with a real
  // id. It can equally overwrite any other key above.
  for (const auto& [key, value] : extra.items()) payload[key] = value;
  out.Send("PlayerDataUpdated", payload.dump());
  // Sent after the main update, one notice per new instance, so the inventory that the client gets
  // first already contains the item.
  for (const PlayerChanges::NewUnique& fresh : changes.newUniqueItems) {
    json notice = {{"newUniqueItemJSON",
                    {{"uniqueItem", UniqueRecord(fresh.row, 1)},
                     {"bundleId", fresh.bundleId},
                     {"gachaId", fresh.gachaId},
                     {"tierId", fresh.tierId},
                     {"reason", reason}}}};
    if (ids.callbackId) notice["callbackId"] = *ids.callbackId;
    out.Send("PlayerDataNewUniqueItem", notice.dump());
  }
  FollowEarnings(changes, reason, out);
}

// ---- requests -------------------------------------------------------------------

void HostSdk::AddCurrency(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  // Arguments are id, amount, reason, location, details, transaction id and callback id, in
  // positions 0 to 6.
  ChangeContext context = BeginChange(*this, args, 2, 6, error::CurrencyOperation, ids);
  PlayerChanges changes;
  GrantCurrency(args[0].AsInt(), args[1].AsInt(), context, changes);
  SendPlayerData(out, context.reason.value_or(""), changes, ids);
}

void HostSdk::SubtractCurrency(const bridge::JArgs& args, Outbox& out) { Subtract(*this, kCurrencies, args, out); }

void HostSdk::AddItem(const bridge::JArgs& args, Outbox& out) {
  RequestIds ids;
  ChangeContext context = BeginChange(*this, args, 2, 6, error::ItemOperation, ids);
  int64_t id = args[0].AsInt(), amount = args[1].AsInt();
  const json* item = content_.Item(id);
  // These checks come before GrantItem's own and give shorter texts; the null test is also needed
  // for the isUnique lookup below.
  if (!item) FailUserData(error::ItemNotFound, currentMethod_, "unknown item", ids);
  if (amount < 0) FailUserData(error::ItemOperation, currentMethod_, "negative amount", ids);
  PlayerChanges changes;
  if (item->value("isUnique", false)) {
    // GrantEntity would ignore the amount, so anything but 1, including 0, is refused here.
    if (amount != 1) FailUserData(error::ItemOperation, currentMethod_, "a unique item is added once", ids);
    GrantEntity("UNIQUEITEM", id, 1, context, changes);
  } else {
    GrantItem(id, amount, context, changes);
  }
  SendPlayerData(out, context.reason.value_or(""), changes, ids);
}

void HostSdk::SubtractItem(const bridge::JArgs& args, Outbox& out) { Subtract(*this, kItems, args, out); }

// Success sends no answer. A limit of 0 is accepted and, being an override, lifts the catalogue's
// limit for this player. The current balance is not adjusted here; a lower limit shows its effect
// at the next grant.
void HostSdk::SetCurrencyLimit(const bridge::JArgs& args, Outbox&) {
  RequestIds ids;
  if (!content_.Currency(args[0].AsInt())) FailUserData(error::CurrencyNotFound, currentMethod_, "unknown currency", ids);
  if (args[1].AsInt() < 0) FailUserData(error::CurrencyOperation, currentMethod_, "negative limit", ids);
  store_.SetLimit(Player(), "currency", args[0].AsInt(), args[1].AsInt());
}

// Works like SetCurrencyLimit, with 0 again meaning no limit. Failures carry no ids, since the
// request is not read for them.
void HostSdk::SetItemLimit(const bridge::JArgs& args, Outbox&) {
  RequestIds ids;
  if (!content_.Item(args[0].AsInt())) FailUserData(error::ItemNotFound, currentMethod_, "unknown item", ids);
  if (args[1].AsInt() < 0) FailUserData(error::ItemOperation, currentMethod_, "negative limit", ids);
  store_.SetLimit(Player(), "item", args[0].AsInt(), args[1].AsInt());
}

namespace {
const ChangeContext kReset{std::string("Reset"), std::string("host"), std::nullopt, std::nullopt};
}

void HostSdk::ResetWallet(const bridge::JArgs&, Outbox& out) {
  PlayerChanges changes;
  for (const json& currency : content_.Currencies()) {
    int64_t id = currency["id"].get<int64_t>();
    // The change is the distance to the starting value: with initialValue 100 and a balance of 250
    // it is -150. It goes straight to the store, so limits play no part.
    int64_t delta = currency.value("initialValue", int64_t{0}) - store_.Balance(Player(), id);
    if (delta != 0) store_.ChangeBalance(Player(), id, delta, kReset);
    // Recorded even when 0, so the answer lists every catalogue currency.
    changes.currencies[id].delta = delta;
  }
  SendPlayerData(out, "Reset", changes, {});
}

void HostSdk::ResetInventory(const bridge::JArgs&, Outbox& out) {
  PlayerChanges changes;
  // Maps each item to the amount it should end with, so catalogue items and held leftovers can
  // share one loop.
  std::map<int64_t, int64_t> initial;
  for (const json& item : content_.Items()) {
    if (!item.value("isUnique", false)) initial[item["id"].get<int64_t>()] = item.value("initialValue", int64_t{0});
  }
  // emplace() does not replace an existing key, so counted catalogue items keep their starting
  // value and only ids not yet in the map get 0.
  for (const auto& [id, amount] : store_.ItemAmounts(Player())) initial.emplace(id, 0);
  for (const auto& [id, value] : initial) {
    int64_t delta = value - store_.ItemAmount(Player(), id);
    if (delta != 0) {
      store_.ChangeItem(Player(), id, delta, kReset);
      // An amount held for an item missing from the catalogue is still cleared, but cannot be
      // reported: ItemRecord would dereference a null item.
      if (content_.Item(id)) changes.items[id].delta = delta;
    }
  }
  for (const UniqueItemRow& row : store_.UniqueItems(Player())) {
    store_.RemoveUniqueItem(Player(), row.uniqueId, kReset);
    // The row goes out with amount 0 and status "REMOVE", while the delta uses the amount it had
    // before. Unique items are not granted anew by a reset.
    changes.uniqueItems.emplace_back(RemovedRow(row), -row.amount);
  }
  SendPlayerData(out, "Reset", changes, {});
}

void HostSdk::ResetPlayerData(const bridge::JArgs& args, Outbox& out) {
  // Removed before the final answer is built, so the records in it show the catalogue's limits
  // again.
  store_.Db().Prepare("DELETE FROM limits WHERE player_id = ?").Bind(1, Player()).Run();
  // Both resets write their own updates into this outbox, which is dropped. The client gets a
  // single "Reset" update with no deltas but with the complete wallet and inventory.
  Outbox ignored;
  ResetWallet(args, ignored);
  ResetInventory(args, ignored);
  PlayerChanges none;
  SendPlayerData(out, "Reset", none, {});
}

// Empty changes give an update with no item or currency entries; the client takes the state from
// the two documents.
void HostSdk::UpdatePlayerData(const bridge::JArgs&, Outbox& out) { SendPlayerData(out, "Server Update", {}, {}); }

}  // namespace host
