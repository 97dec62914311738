// Arbitrary text as a catalogue document. The fast catalogue reader and the
// records reader must agree: whatever the fast reader accepts, the records
// reader accepts with the same catalogue; whatever the records reader
// rejects, the fast reader rejects. Loading into the helper must either
// replace the whole catalogue or leave it exactly as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/game_data/catalogue_reader.h"
#include "sdk/game_data/orvex_game_data.h"
#include "sdk/game_data/orvex_game_data_helper.h"

namespace {

using Json = nlohmann::ordered_json;
using orvex::CatalogueReader;

// A missing text becomes null and so stays distinct from an empty one.
Json Text(const std::optional<std::string>& text) { return text ? Json(*text) : Json(); }
// The ordered JSON type keeps the order of insertion, so Same also notices properties that come in
// a different order.
Json Map(const orvex::PropertyMap& map) {
  Json out = Json::object();
  for (const auto& [k, v] : map) out[k] = v;
  return out;
}

// ---- the catalogue as the objects hold it ------------------------------------------

Json Of(const orvex::Currency& c) {
  // The positions must match those of the currency rows built from the records: the comparison
  // goes by place, so a field added here has to be added there too.
  return {c.Id(), Text(c.Name()), c.Type(), Text(c.imageUrl), Text(c.DisplayName()), Text(c.DisplayDescription()),
          c.Limit()};
}
Json Of(const orvex::Item& i) {
  Json entities = Json::array();
  // An item's entities carry weight, position and image; those of a bundle below have only id,
  // type and amount.
  for (const auto& e : i.Entities())
    entities.push_back({e.Id(), Text(e.TypeName()), e.Amount(), e.Weight(), e.Position(), Text(e.ImageUrl())});
  return {i.Id(), Text(i.Name()), i.Type(), Text(i.ImageUrl), Text(i.ReportingName()), Text(i.DisplayName()),
          Text(i.DisplayDescription()), i.IsGacha(), entities, Map(i.Properties()), i.Limit(), i.IsUnique()};
}
Json Of(const orvex::Bundle& b) {
  Json prices = Json::array(), entities = Json::array();
  for (const auto& p : b.Prices()) prices.push_back({p.CurrencyId(), p.Value()});
  for (const auto& e : b.Entities()) entities.push_back({e.Id(), Text(e.TypeName()), e.Amount()});
  return {b.Id(), Text(b.Name()), prices, entities, Text(b.imageURL), Text(b.DisplayName()),
          Text(b.DisplayDescription()), Map(b.Properties())};
}
Json Of(const orvex::ImageEntry& e) { return {Text(e.Name()), Text(e.ImageUrl())}; }
Json Of(const orvex::Entry& e) {
  Json images = Json::array();
  for (const auto& i : e.ImageEntries()) images.push_back(Of(i));
  // The entry type is compared as the number of its enum value; the records side gets the same
  // enum from the type's text through GetGameDataType.
  return {e.Id(), static_cast<int>(e.Type()), Text(e.Label()), e.Position(), images, Map(e.Properties())};
}
Json Of(const orvex::Tab& t) {
  Json entries = Json::array(), images = Json::array();
  for (const auto& e : t.Entries()) entries.push_back(Of(e));
  for (const auto& i : t.ImageEntries()) images.push_back(Of(i));
  return {Text(t.Name()), entries, images, Map(t.Properties())};
}
// Calls the Of overload for the element type. Those overloads sit in this unnamed namespace while
// the elements belong to orvex, so argument-dependent lookup does not find them: an overload for a
// new element type must be declared above this template.
template <class List>
Json All(const List& list) {
  Json out = Json::array();
  for (const auto& e : list) out.push_back(Of(e));
  return out;
}
// Leaves out isNull, which the caller compares first. The order of the four lists is shared with
// the helper and records versions.
Json Of(const CatalogueReader::Document& d) {
  return {All(d.currencies), All(d.items), All(d.bundles), All(d.tabs)};
}
// The helper's lists hold pointers, hence the dereference, and a helper without a shop gives an
// empty tab list, just as records without one do.
Json Of(const orvex::OrvexGameDataHelper& h) {
  Json currencies = Json::array(), items = Json::array(), bundles = Json::array(), tabs = Json::array();
  for (const auto& c : h.Currencies) currencies.push_back(Of(*c));
  for (const auto& i : h.Items) items.push_back(Of(*i));
  for (const auto& b : h.Bundles) bundles.push_back(Of(*b));
  if (h.Shop) tabs = All(h.Shop->Tabs());
  return {currencies, items, bundles, tabs};
}

// ---- the same from the records ----------------------------------------------------

template <class T>
const std::vector<T>& Or(const std::optional<std::vector<T>>& list) {
  // Static, so the returned reference stays valid after the call. A missing list and an empty one
  // become equal this way, and a difference between the two is not reported.
  static const std::vector<T> kEmpty;
  return list ? *list : kEmpty;
}
// Builds the same name and address pairs as Of for an ImageEntry, for both tabs and entries.
Json Images(const std::optional<std::vector<orvex::OrvexShopImageEntry>>& list) {
  Json out = Json::array();
  for (const auto& i : Or(list)) out.push_back({Text(i.name), Text(i.imageUrl)});
  return out;
}
// Flattens the raw records into the same nested arrays as the object versions above, so that one
// call to Same can compare the two readers' results.
Json Of(const orvex::OrvexGameData& g) {
  Json currencies = Json::array(), items = Json::array(), bundles = Json::array(), tabs = Json::array();
  for (const auto& c : Or(g.currencies))
    currencies.push_back({c.id, Text(c.name), c.type, Text(c.imageUrl), Text(c.displayName),
                          Text(c.displayDescription), c.limit});
  for (const auto& i : Or(g.items)) {
    Json entities = Json::array();
    for (const auto& e : Or(i.content))
      entities.push_back({e.id, Text(e.type), e.amount, e.weight, e.position, Text(e.imageUrl)});
    items.push_back({i.id, Text(i.name), i.type, Text(i.imageUrl), Text(i.reportingName), Text(i.displayName),
                     Text(i.displayDescription), i.isGacha, entities, Map(i.properties), i.limit, i.isUnique});
  }
  for (const auto& b : Or(g.bundles)) {
    Json prices = Json::array(), entities = Json::array();
    for (const auto& p : Or(b.prices)) prices.push_back({p.currencyId, p.value});
    for (const auto& e : Or(b.items)) entities.push_back({e.id, Text(e.type), e.amount});
    bundles.push_back({b.id, Text(b.name), prices, entities, Text(b.imageUrl), Text(b.displayName),
                       Text(b.displayDescription), Map(b.properties)});
  }
  for (const auto& t : Or(g.shop)) {
    Json entries = Json::array();
    for (const auto& e : Or(t.entries))
      entries.push_back({e.id, static_cast<int>(orvex::OrvexGameDataHelper::GetGameDataType(e.type)), Text(e.label),
                         e.position, Images(e.imageEntries), Map(e.properties)});
    tabs.push_back({Text(t.name), entries, Images(t.imageEntries), Map(t.properties)});
  }
  return {currencies, items, bundles, tabs};
}

// Aborts instead of using assert, so the check also works in builds with NDEBUG, and the fuzzer
// records the input as a crash.
void Require(bool condition) {
  if (!condition) std::abort();
}

// Equality that JSON's own operator misses: the same kind of number on both
// sides (integer, unsigned, double) and doubles equal bit for bit, so -0.0
// differs from 0 and from 0.0.
bool Same(const Json& a, const Json& b) {
  // JSON's own operator calls 1 and 1.0 equal; here their kinds differ, so the answer is false.
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case Json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
      return true;
    }
    case Json::value_t::object: {
      if (a.size() != b.size()) return false;
      // The two walks go in step, which the equal sizes allow, so the key order counts: a then b
      // differs from b then a.
      for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x.key() != y.key() || !Same(x.value(), y.value())) return false;
      return true;
    }
    case Json::value_t::number_float: {
      const double x = a.get<double>(), y = b.get<double>();
      // Comparing bytes also lets a NaN match an identical NaN, which == would reject.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    default:
      // The kinds are already known to match, so no conversion between number types can hide a
      // difference here.
      return a == b;
  }
}

}  // namespace

// libFuzzer calls this once before the first input. Quieting the log here keeps rejected inputs
// from flooding the output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

// Puts one input through three checks: the fast reader on two copies of the text, the fast reader
// against the records reader, and a load into a helper that already holds a catalogue. A broken
// rule ends the process through Require.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  // The inner optional is empty for a document that is null. That gives three cases: rejected,
  // accepted as null, and accepted with a catalogue.
  std::optional<std::optional<orvex::OrvexGameData>> records;  // outer: accepted
  try {
    // Only a JsonError counts as a rejection; another exception leaves the function and shows up
    // as a crash.
    records = orvex::JsonHelper::getObjectFromJson<std::optional<orvex::OrvexGameData>>(text);
  } catch (const orvex::JsonError&) {
  }
  const auto fast = CatalogueReader::TryRead(text);
  // The same text read in place: a string with room after its end (whose
  // bytes the reader may read but must not take as part of the text).
  std::string roomy;
  // Reserving first lets both assigns use the same buffer, so the shorter text leaves ones behind
  // its terminator. If the text ends in a number such as 12, a reader that took bytes from beyond
  // the end would see more digits and give a different result.
  roomy.reserve(size + 96);
  roomy.assign(std::string(size + 96, '1'));
  roomy.assign(text);
  const auto inPlace = CatalogueReader::TryRead(roomy);
  // Where the text is stored must not matter: both reads accept or both decline.
  Require(inPlace.has_value() == fast.has_value());
  if (inPlace && fast) {
    Require(inPlace->isNull == fast->isNull);
    // The contents are compared only for a document that is not null, since a null one has no
    // catalogue.
    if (!fast->isNull) Require(Same(Of(*inPlace), Of(*fast)));
  }
  // The rule runs one way: a text the fast reader declines may still be accepted by the records
  // reader, so nothing is required then.
  if (fast) {
    // The fast reader is never more lenient than the records reader.
    Require(records.has_value());
    Require(fast->isNull == !records->has_value());
    if (!fast->isNull) Require(Same(Of(*fast), Of(**records)));
  }

  // Loading replaces everything or nothing.
  orvex::OrvexGameDataHelper helper;
  // Starts from a known catalogue, because in an empty helper a load that wiped everything would
  // look the same as one that changed nothing.
  helper.UpdateOrvexGameData(std::string(R"({"items": [{"id": 1, "name": "before"}], "shop": []})"));
  // A snapshot by value, so the load below cannot alter it.
  const Json before = Of(helper);
  bool threw = false;
  try {
    helper.UpdateOrvexGameData(text);
  } catch (const orvex::JsonError&) {
    threw = true;
  }
  // The helper has to throw for exactly the texts that the records reader rejects, whatever the
  // fast reader made of them.
  Require(threw == !records.has_value());
  // A null document is accepted without a throw, but it too must leave the earlier catalogue in
  // place.
  if (threw || !records->has_value()) Require(Same(Of(helper), before));
  else Require(Same(Of(helper), Of(**records)));
  // Lookups on whatever was loaded work.
  for (const auto& item : helper.Items) Require(helper.GetItem(item->Id()) != nullptr);
  return 0;
}
