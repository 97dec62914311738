// Wire operations of player data: the wallet, inventory, bundle, gacha and
// unique-item requests in their parameter order, transaction batches built
// step by step, and the mirror's lookups.
//
// A `callback` argument is null or {"callbackId": "id"}: the request then
// carries a per-call action under that id whose three handlers each print
// {"callback": id, "kind": "PlayerDataUpdated" | "UserDataError" |
// "PlayerDataNewUniqueItem", "args": [...]}. Perk lists and unique items are
// JSON objects in their record form.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/callbacks/player_data_new_unique_item_action.h"
#include "sdk/callbacks/player_data_updated_action.h"
#include "sdk/callbacks/user_data_callback_action.h"
#include "sdk/callbacks/user_data_error_action.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/player_data/unique_player_item_data.h"
#include "script/wire_values.h"

namespace wire {
namespace {

// Two static registrations tie operation names to lambdas that unpack a call's positional
// arguments and hand them to the SDK. The request table sends changes, and the actions made by
// CallbackFrom print whatever their handlers receive. The lookup table reads the mirror through
// TheWallet and TheInventory, which refuse to go on until those objects exist. A transaction batch
// feeds its steps one by one through RunStep into a single local TransactionSequence. Bad input
// leaves these helpers as an ArgError that says which operation, argument or step was wrong.
orvex::PlayerDataHelper& PlayerData() { return Sdk().PlayerData(); }

// The mirror's objects exist only once the first player data has arrived;
// the requests (add, subtract, unique items) are static and need none.
const orvex::Wallet& TheWallet(const OpCall& call) {
  // Dereferencing an empty pointer would be undefined behaviour, so a lookup that comes too early
  // becomes an error naming its operation.
  if (!PlayerData().Wallet) throw ArgError(call.name + ": no wallet yet (no player data has arrived)");
  return *PlayerData().Wallet;
}

// The same guard as TheWallet, for the other mirror object. The reference is fetched for each call
// and not kept.
const orvex::Inventory& TheInventory(const OpCall& call) {
  if (!PlayerData().Inventory) throw ArgError(call.name + ": no inventory yet (no player data has arrived)");
  return *PlayerData().Inventory;
}

/// A per-call action from null or {"callbackId": "id"} whose handlers print
/// what they receive.
std::optional<orvex::UserDataCallbackAction> CallbackFrom(const Json& value, const std::string& op,
                                                         WireOutput& out) {
  // A missing argument also reads as null, so a line may simply leave its callback out.
  if (value.is_null()) return std::nullopt;
  // The order of these tests matters: on a const Json, operator[] with a key that is absent is
  // undefined behaviour, so contains() has to come first.
  if (!value.is_object() || !value.contains("callbackId") || !value["callbackId"].is_string())
    throw ArgError(op + ": a callback is null or {\"callbackId\": \"id\"}");
  const std::string id = value["callbackId"].get<std::string>();
  // The handlers can run after the operation has returned, so the id is copied into the lambda.
  // The output is held by reference and must outlive every action made here.
  auto print = [id, &out](const char* kind, Json args) {
    out.Emit(Json{{"callback", id}, {"kind", kind}, {"args", std::move(args)}});
  };
  // The constructor takes the handlers by position: updated, error, new unique item. Each kind
  // string has to match the handler it is printed from.
  orvex::UserDataCallbackAction action(
      [print](const orvex::PlayerDataUpdatedAction& a) {
        print("PlayerDataUpdated", Json::array({ToJson(a.Reason), ToJson(a.PlayerDataUpdatedData)}));
      },
      [print](const orvex::UserDataErrorAction& a) { print("UserDataError", Json::array({ToJson(a.ErrorMessage)})); },
      [print](const orvex::PlayerDataNewUniqueItemAction& a) {
        print("PlayerDataNewUniqueItem", Json::array({ToJson(a.UniquePlayerItemInfo)}));
      });
  // The action carries the same id as its printed lines, so output can be matched to the request
  // that caused it.
  action.CallbackId = id;
  return action;
}

std::optional<orvex::UserDataCallbackAction> CallbackArg(const OpCall& call, std::size_t i) {
  return CallbackFrom(call.Arg(i), call.name, call.out);
}

// The optional type leaves room for a perk list that is null or left out: Arg then gives null, and
// Record parses the text "null".
std::optional<std::vector<orvex::PerkItem>> PerksArg(const OpCall& call, std::size_t i) {
  return call.Record<std::optional<std::vector<orvex::PerkItem>>>(i);
}

orvex::UniquePlayerItem UniqueItemFrom(const Json& value, const std::string& where) {
  // Null is turned away here with a clear message, before the record reader sees it. Unlike a
  // callback, a unique item cannot be left out.
  if (!value.is_object()) throw ArgError(where + " must be a unique item record");
  try {
    // The helper reads text, so the parsed value is dumped and read again. Anything thrown by the
    // reader or the item's constructor is rethrown with its place in front.
    return orvex::UniquePlayerItem(orvex::JsonHelper::getObjectFromJson<orvex::UniquePlayerItemData>(value.dump()));
  } catch (const std::exception& failure) {
    throw ArgError(where + ": " + failure.what());
  }
}

orvex::UniquePlayerItem UniqueItemArg(const OpCall& call, std::size_t i) {
  return UniqueItemFrom(call.Arg(i), "argument " + std::to_string(i) + " of " + call.name);
}

// ---- transaction batches ---------------------------------------------------------------

/// Step argument `i` (after the method name), null when missing.
const Json& StepArg(const Json& step, std::size_t i) {
  // Static because the function returns a reference, which would dangle if the null were a local.
  static const Json kNull;
  // Element 0 is the method name, so argument i sits at i + 1. For ["AddCurrency", 1, 50], i = 1
  // reads step[2], which is 50; i = 2 tests 3 < 3 and yields null.
  return i + 1 < step.size() ? step[i + 1] : kNull;
}

int32_t StepInt(const Json& step, std::size_t i, const std::string& where) {
  const Json& v = StepArg(step, i);
  // A missing argument is null and fails here, and so does 5.0, which the JSON library stores as a
  // floating-point number.
  if (!v.is_number_integer()) throw ArgError(where + ": argument " + std::to_string(i) + " must be a whole number");
  std::optional<int32_t> x = Int32Number(v);
  // 3000000000 is a whole number but does not fit 32 bits, so it is reported here instead of
  // wrapping to a negative.
  if (!x) throw ArgError(where + ": argument " + std::to_string(i) + " is out of range");
  return *x;
}

std::optional<std::string> StepText(const Json& step, std::size_t i, const std::string& where) {
  const Json& v = StepArg(step, i);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) throw ArgError(where + ": argument " + std::to_string(i) + " must be a string or null");
  return v.get<std::string>();
}

/// Calls the id form for a number and the name form for a string or null.
template <class ById, class ByName>
void IdOrName(const Json& step, const std::string& where, ById byId, ByName byName) {
  const Json& key = StepArg(step, 0);
  // A missing key reads as null and so takes the name form with an absent name. Only numbers reach
  // StepInt, which adds the range check.
  if (key.is_number_integer()) byId(StepInt(step, 0, where));
  else if (key.is_string() || key.is_null()) byName(StepText(step, 0, where));
  else throw ArgError(where + ": argument 0 must be an id (a number) or a name (a string)");
}

// A throw ends the batch at this step: earlier steps, a Submit among them, have already run, and
// later ones do not.
void RunStep(orvex::TransactionSequence& sequence, const Json& step, std::size_t index, const OpCall& call) {
  // The emptiness test must precede step[0], since indexing past the end of a const array is
  // undefined behaviour.
  if (!step.is_array() || step.empty() || !step[0].is_string())
    throw ArgError(call.name + ": step " + std::to_string(index) + " must be [\"Method\", arguments...]");
  const std::string method = step[0].get<std::string>();
  // Used as the prefix of this step's errors; the index counts from 0, as in
  // "PlayerData.TransactionBuilder step 0 (AddItem)".
  const std::string where = call.name + " step " + std::to_string(index) + " (" + method + ")";
  using Seq = orvex::TransactionSequence;
  // The four currency and item steps: by id or by name, then the amount.
  auto amountStep = [&](Seq& (Seq::*byId)(int32_t, int32_t),
                        Seq& (Seq::*byName)(const std::optional<std::string>&, int32_t)) {
    // The amount is read before the key, so when both are wrong the error is about the amount. The
    // builder is not touched until both have been accepted.
    const int32_t amount = StepInt(step, 1, where);
    IdOrName(
        step, where, [&](int32_t id) { (sequence.*byId)(id, amount); },
        [&](const std::optional<std::string>& name) { (sequence.*byName)(name, amount); });
  };
  if (method == "AddCurrency") {
    // The same overloaded name is passed twice; the parameter types of amountStep pick the id
    // overload for the first and the name overload for the second. The builder's signatures must
    // match those types exactly.
    amountStep(&Seq::AddCurrency, &Seq::AddCurrency);
  } else if (method == "SubtractCurrency") {
    amountStep(&Seq::SubtractCurrency, &Seq::SubtractCurrency);
  } else if (method == "AddItem") {
    amountStep(&Seq::AddItem, &Seq::AddItem);
  } else if (method == "SubtractItem") {
    amountStep(&Seq::SubtractItem, &Seq::SubtractItem);
  } else if (method == "OpenGacha") {
    // No amount here, so the step goes to IdOrName directly. Lambdas choose the overload by the
    // type of their argument.
    IdOrName(
        step, where, [&](int32_t id) { sequence.OpenGacha(id); },
        [&](const std::optional<std::string>& name) { sequence.OpenGacha(name); });
  } else if (method == "AddUniqueItem") {
    sequence.AddUniqueItem(UniqueItemFrom(StepArg(step, 0), where));
  } else if (method == "RemoveUniqueItem") {
    sequence.RemoveUniqueItem(UniqueItemFrom(StepArg(step, 0), where));
  } else if (method == "UpdateUniqueItem") {
    sequence.UpdateUniqueItem(UniqueItemFrom(StepArg(step, 0), where));
  } else if (method == "AddCallback") {
    auto action = CallbackFrom(StepArg(step, 0), where, call.out);
    // Null is a valid "no callback" for a request, but an AddCallback step without one would have
    // nothing to add.
    if (!action) throw ArgError(where + ": the callback must be {\"callbackId\": \"id\"}");
    sequence.AddCallback(*action);
  } else if (method == "Submit") {
    // All four texts are optional, so ["Submit"] alone passes four absent values.
    sequence.Submit(StepText(step, 0, where), StepText(step, 1, where), StepText(step, 2, where),
                    StepText(step, 3, where));
  } else {
    throw ArgError(where + ": unknown builder method");
  }
}

const OpRegistration kRequests({
    {"PlayerData.Wallet.Add",
     [](const OpCall& c) {
       // Two numbers, four optional texts, then the callback. C++ leaves the order of evaluation
       // open, so with several bad arguments the error may name any of them, but all are converted
       // before the call, so a bad line sends no request.
       orvex::Wallet::Add(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), CallbackArg(c, 6));
     }},
    {"PlayerData.Wallet.Subtract",
     [](const OpCall& c) {
       orvex::Wallet::Subtract(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), CallbackArg(c, 6));
     }},
    {"PlayerData.Inventory.Add",
     [](const OpCall& c) {
       orvex::Inventory::Add(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), CallbackArg(c, 6));
     }},
    {"PlayerData.Inventory.Subtract",
     [](const OpCall& c) {
       orvex::Inventory::Subtract(c.Int(0), c.Int(1), c.Text(2), c.Text(3), c.Text(4), c.Text(5), CallbackArg(c, 6));
     }},
    {"PlayerData.BuyBundle",
     [](const OpCall& c) {
       // There is only one leading number, so the texts start at 1 and the perks come before the
       // callback. OpenGacha below takes one text fewer, which moves its perks to 4 and its
       // callback to 5.
       PlayerData().BuyBundle(c.Int(0), c.Text(1), c.Text(2), c.Text(3), c.Text(4), PerksArg(c, 5), CallbackArg(c, 6));
     }},
    {"PlayerData.OpenGacha",
     [](const OpCall& c) {
       PlayerData().OpenGacha(c.Int(0), c.Text(1), c.Text(2), c.Text(3), PerksArg(c, 4), CallbackArg(c, 5));
     }},
    {"PlayerData.Inventory.CreateUniquePlayerItem",
     [](const OpCall& c) { c.Result(ToJson(orvex::Inventory::CreateUniquePlayerItem(c.Int(0), c.Text(1)))); }},
    {"PlayerData.Inventory.AddUniquePlayerItemToInventory",
     [](const OpCall& c) {
       // The item record takes the place of the two numbers, so the texts are 1 to 4 and the
       // callback is 5.
       orvex::Inventory::AddUniquePlayerItemToInventory(UniqueItemArg(c, 0), c.Text(1), c.Text(2), c.Text(3), c.Text(4),
                                                      CallbackArg(c, 5));
     }},
    {"PlayerData.Inventory.UpdateUniquePlayerItemFromInventory",
     [](const OpCall& c) {
       orvex::Inventory::UpdateUniquePlayerItemFromInventory(UniqueItemArg(c, 0), c.Text(1), c.Text(2), c.Text(3),
                                                           c.Text(4), CallbackArg(c, 5));
     }},
    {"PlayerData.Inventory.RemoveUniquePlayerItemFromInventory",
     [](const OpCall& c) {
       orvex::Inventory::RemoveUniquePlayerItemFromInventory(UniqueItemArg(c, 0), c.Text(1), c.Text(2), c.Text(3),
                                                           c.Text(4), CallbackArg(c, 5));
     }},
    {"PlayerData.TransactionBuilder",
     [](const OpCall& c) {
       // A line without "steps" has null here and is an error, while an empty array is accepted
       // and runs no steps.
       if (!c.steps.is_array()) throw ArgError(c.name + ": \"steps\" must be an array of steps");
       // The sequence lives for this one call, so a batch cannot continue on the next input line.
       // The loop adds no Submit of its own; the steps have to include it.
       orvex::TransactionSequence sequence = PlayerData().TransactionBuilder();
       for (std::size_t i = 0; i < c.steps.size(); ++i) RunStep(sequence, c.steps[i], i, c);
     }},
    {"PlayerData.UpdatePlayerData", [](const OpCall& c) { PlayerData().UpdatePlayerData(c.Text(0), c.Text(1)); }},
});

/// Runs `byId` for a number argument and `byName` for a string or null.
template <class ById, class ByName>
Json ByIdOrName(const OpCall& call, ById byId, ByName byName) {
  // The counterpart of IdOrName for a call's own argument 0. Each branch converts its result to
  // JSON itself, so byId and byName may return different types.
  const Json& key = call.Arg(0);
  if (key.is_number_integer()) return ToJson(byId(call.Int(0)));
  if (key.is_string() || key.is_null()) return ToJson(byName(call.Text(0)));
  throw ArgError("argument 0 of " + call.name + " must be an id (a number) or a name (a string)");
}

const OpRegistration kLookups({
    {"PlayerData.Wallet.GetCurrencyBalance",
     [](const OpCall& c) {
       // Fetched before the key is looked at, so without player data the error is about the data
       // even when the key is bad too. The lambdas may capture the reference because they run
       // before ByIdOrName returns.
       const orvex::Wallet& wallet = TheWallet(c);
       c.Result(ByIdOrName(
           c, [&](int32_t id) { return wallet.GetCurrencyBalance(id); },
           [&](const std::optional<std::string>& name) { return wallet.GetCurrencyBalance(name); }));
     }},
    {"PlayerData.Inventory.GetItemAmount",
     [](const OpCall& c) {
       const orvex::Inventory& inventory = TheInventory(c);
       c.Result(ByIdOrName(
           c, [&](int32_t id) { return inventory.GetItemAmount(id); },
           [&](const std::optional<std::string>& name) { return inventory.GetItemAmount(name); }));
     }},
    {"PlayerData.Inventory.InventoryHasItem",
     [](const OpCall& c) {
       const orvex::Inventory& inventory = TheInventory(c);
       c.Result(ByIdOrName(
           c, [&](int32_t id) { return inventory.InventoryHasItem(id); },
           [&](const std::optional<std::string>& name) { return inventory.InventoryHasItem(name); }));
     }},
    {"PlayerData.Inventory.InventoryHasUniquePlayerItem",
     [](const OpCall& c) { c.Result(TheInventory(c).InventoryHasUniquePlayerItem(c.Text(0))); }},
    {"PlayerData.Inventory.GetUniqueItem",
     [](const OpCall& c) { c.Result(ToJson(TheInventory(c).GetUniqueItem(c.Text(0)))); }},
    {"PlayerData.Inventory.GetGachas", [](const OpCall& c) { c.Result(ListOf(TheInventory(c).GetGachas())); }},
});

}  // namespace
}  // namespace wire
