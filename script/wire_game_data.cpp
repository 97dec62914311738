// Wire operations of the catalogue: loading a document and the lookups by id
// or by name (the argument's JSON type says which), printing catalogue
// objects in the form of their JSON records.

#include <memory>
#include <string>
#include <vector>

#include "sdk/game_data/orvex_game_data_helper.h"
#include "script/wire_values.h"

namespace wire {
namespace {

// Lets a script load a catalogue document and look up its objects. An operation reads its
// argument, asks the current SDK object's catalogue, and passes the answer through ToJson to the
// call's result; the WireValue specializations give each object its JSON form. The catalogue is
// fetched afresh on every use, so no reference outlives an SDK reset.
orvex::OrvexGameDataHelper& Catalogue() { return Sdk().GameData(); }

// Starts from an explicit array so that an empty list prints as [] and not as null. Entries keep
// the order of the input.
Json EntitiesJson(const std::vector<orvex::GachaEntity>& entities) {
  Json out = Json::array();
  for (const auto& e : entities)
    out.push_back(Json{{"id", e.Id()}, {"type", ToJson(e.TypeName())}, {"amount", e.Amount()},
                       {"weight", e.Weight()}, {"position", e.Position()}, {"imageUrl", ToJson(e.ImageUrl())}});
  return out;
}

}  // namespace

// Stands outside the unnamed namespace because a specialization has to be declared in a namespace
// enclosing its template. It must also come before the first code that would instantiate it, here
// the lookups below.
template <>
struct WireValue<orvex::Currency> {
  static Json Of(const orvex::Currency& c) {
    return Json{{"id", c.Id()},
                {"name", ToJson(c.Name())},
                {"type", c.Type()},
                {"imageUrl", ToJson(c.imageUrl)},
                {"displayName", ToJson(c.DisplayName())},
                {"displayDescription", ToJson(c.DisplayDescription())},
                {"limit", c.Limit()}};
  }
};

template <>
struct WireValue<orvex::Item> {
  static Json Of(const orvex::Item& i) {
    // An item without entities still prints "content": [], so the set of keys is the same whether
    // or not it is a gacha.
    return Json{{"id", i.Id()},
                {"name", ToJson(i.Name())},
                {"type", i.Type()},
                {"reportingName", ToJson(i.ReportingName())},
                {"imageUrl", ToJson(i.ImageUrl)},
                {"displayName", ToJson(i.DisplayName())},
                {"displayDescription", ToJson(i.DisplayDescription())},
                {"isGacha", i.IsGacha()},
                {"content", EntitiesJson(i.Entities())},
                {"properties", ToJson(i.Properties())},
                {"limit", i.Limit()},
                {"isUnique", i.IsUnique()}};
  }
};

template <>
struct WireValue<orvex::Bundle> {
  static Json Of(const orvex::Bundle& b) {
    // Both lists are built first as explicit arrays, so a bundle without prices or items prints []
    // for them.
    Json prices = Json::array();
    for (const auto& p : b.Prices()) prices.push_back(Json{{"currencyId", p.CurrencyId()}, {"value", p.Value()}});
    Json items = Json::array();
    // Bundle entries carry only id, type and amount, which is why EntitiesJson, with its weight,
    // position and image, is not used here.
    for (const auto& e : b.Entities())
      items.push_back(Json{{"id", e.Id()}, {"type", ToJson(e.TypeName())}, {"amount", e.Amount()}});
    // The two arrays are moved into the record and must not be read after this.
    return Json{{"id", b.Id()},
                {"name", ToJson(b.Name())},
                {"prices", std::move(prices)},
                {"items", std::move(items)},
                {"imageUrl", ToJson(b.imageURL)},
                {"displayName", ToJson(b.DisplayName())},
                {"displayDescription", ToJson(b.DisplayDescription())},
                {"properties", ToJson(b.Properties())}};
  }
};

namespace {

/// Runs `byId` for a number argument and `byName` for a string or null.
template <class ById, class ByName>
Json ByIdOrName(const OpCall& call, ById byId, ByName byName) {
  const Json& key = call.Arg(0);
  // The JSON type decides, not the content: 7 is looked up as an id, "7" as a name, and 7.0 or
  // true ends in the ArgError below.
  if (key.is_number_integer()) return ToJson(byId(call.Int(0)));
  if (key.is_string() || key.is_null()) return ToJson(byName(call.Text(0)));
  throw ArgError("argument 0 of " + call.name + " must be an id (a number) or a name (a string)");
}

// Loading a document sets no result itself, while the lookups and the list do.
const OpRegistration kGameData({
    {"GameData.UpdateOrvexGameData", [](const OpCall& c) { Catalogue().UpdateOrvexGameData(c.Text(0)); }},
    {"GameData.GetCurrency",
     [](const OpCall& c) {
       // GetCurrency is overloaded, so it cannot be passed by name alone; each lambda's parameter
       // type picks the overload.
       c.Result(ByIdOrName(
           c, [](int32_t id) { return Catalogue().GetCurrency(id); },
           [](const std::optional<std::string>& name) { return Catalogue().GetCurrency(name); }));
     }},
    {"GameData.GetItem",
     [](const OpCall& c) {
       c.Result(ByIdOrName(
           c, [](int32_t id) { return Catalogue().GetItem(id); },
           [](const std::optional<std::string>& name) { return Catalogue().GetItem(name); }));
     }},
    {"GameData.GetGacha",
     [](const OpCall& c) {
       c.Result(ByIdOrName(
           c, [](int32_t id) { return Catalogue().GetGacha(id); },
           [](const std::optional<std::string>& name) { return Catalogue().GetGacha(name); }));
     }},
    {"GameData.GetBundle",
     [](const OpCall& c) {
       c.Result(ByIdOrName(
           c, [](int32_t id) { return Catalogue().GetBundle(id); },
           [](const std::optional<std::string>& name) { return Catalogue().GetBundle(name); }));
     }},
    {"GameData.GetAllGachas", [](const OpCall& c) { c.Result(ListOf(Catalogue().GetAllGachas())); }},
});

}  // namespace
}  // namespace wire
