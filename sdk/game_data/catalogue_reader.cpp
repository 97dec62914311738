#include "sdk/game_data/catalogue_reader.h"

#include <simdjson.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "sdk/game_data/member_table.h"
#include "sdk/game_data/orvex_gacha_content.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;
using Json = nlohmann::ordered_json;

// Thrown inside the walk when the fast path gives up; never leaves this file.
struct GiveUp {};

// The parser's nesting limit is the records reader's; JSON values nested
// deeper than kMaxValueDepth are left to the records reader to judge.
constexpr std::size_t kParserDepth = 256;
constexpr std::size_t kMaxValueDepth = 200;

// ---- scalars: the records reader's kinds and ranges --------------------------

void Read(element v, int32_t& out) {
  switch (v.type()) {
    case element_type::INT64: {
      const int64_t x = int64_t(v);
      if (!std::in_range<int32_t>(x)) throw GiveUp{};
      out = static_cast<int32_t>(x);
      return;
    }
    case element_type::UINT64: {
      const uint64_t x = uint64_t(v);
      if (!std::in_range<int32_t>(x)) throw GiveUp{};
      out = static_cast<int32_t>(x);
      return;
    }
    case element_type::DOUBLE: {
      // Whole numbers written with a fraction or exponent ("3.0", "1e3").
      const double d = double(v);
      if (std::trunc(d) != d || d < -2147483648.0 || d >= 2147483648.0) throw GiveUp{};
      out = static_cast<int32_t>(d);
      return;
    }
    case element_type::NULL_VALUE: return;  // keeps the default
    default: throw GiveUp{};
  }
}

void Read(element v, bool& out) {
  if (v.type() == element_type::BOOL) out = bool(v);
  else if (v.type() != element_type::NULL_VALUE) throw GiveUp{};
}

void Read(element v, std::optional<std::string>& out) {
  if (v.type() == element_type::STRING) out.emplace(std::string_view(v));
  else if (v.type() == element_type::NULL_VALUE) out.reset();
  else throw GiveUp{};
}

// ---- JSON values and property maps ----------------------------------------------

Json ToJson(element v, std::size_t depth);

// Appends `key: value` to an object's members, or, for a key seen before,
// replaces that member's value where it stands: the members come out in
// first-seen order with each key's last value, as the records reader keeps
// them. Small objects are checked by scanning their members; large ones get
// an index of views into the member names, which stay put because the
// members were reserved up front and never move.
class DistinctMembers {
 public:
  DistinctMembers(Json::object_t::Container& members, std::size_t expected) : members_(members) {
    members_.reserve(expected);
  }

  void Add(std::string_view key, Json value) {
    if (members_.size() < kScanLimit) {
      for (auto& member : members_)
        if (member.first == key) {
          member.second = std::move(value);
          return;
        }
    } else {
      if (index_.empty())
        for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
      auto found = index_.find(key);
      if (found != index_.end()) {
        members_[found->second].second = std::move(value);
        return;
      }
    }
    if (members_.size() == members_.capacity()) throw GiveUp{};  // would move the indexed names
    members_.emplace_back(std::string(key), std::move(value));
    if (!index_.empty()) index_.emplace(members_.back().first, members_.size() - 1);
  }

 private:
  static constexpr std::size_t kScanLimit = 16;
  Json::object_t::Container& members_;
  std::unordered_map<std::string_view, std::size_t> index_;
};

void ReadMembers(element v, Json::object_t::Container& members, std::size_t depth) {
  const simdjson::dom::object source(v);
  DistinctMembers distinct(members, source.size());
  for (auto field : source) distinct.Add(field.key, ToJson(field.value, depth + 1));
}

Json ToJson(element v, std::size_t depth) {
  if (depth > kMaxValueDepth) throw GiveUp{};
  switch (v.type()) {
    case element_type::ARRAY: {
      Json array = Json::array();
      auto& elements = array.get_ref<Json::array_t&>();
      const simdjson::dom::array source(v);
      elements.reserve(source.size());
      for (element e : source) elements.push_back(ToJson(e, depth + 1));
      return array;
    }
    case element_type::OBJECT: {
      Json object = Json::object();
      ReadMembers(v, static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>()), depth);
      return object;
    }
    case element_type::INT64: return Json(int64_t(v));
    case element_type::UINT64: return Json(uint64_t(v));
    case element_type::DOUBLE: return Json(double(v));
    case element_type::STRING: return Json(std::string(std::string_view(v)));
    case element_type::BOOL: return Json(bool(v));
    case element_type::NULL_VALUE: return Json(nullptr);
  }
  throw GiveUp{};
}

void Read(element v, PropertyMap& out, std::size_t depth) {
  if (v.type() == element_type::NULL_VALUE) return;  // keeps the default (empty)
  if (v.type() != element_type::OBJECT) throw GiveUp{};
  PropertyMap map;
  ReadMembers(v, static_cast<PropertyMap::Container&>(map), depth);
  out = std::move(map);
}

// ---- records ----------------------------------------------------------------------

// Reads a record (an object, or null for a record left at its defaults) in
// two steps: its members are collected into one slot per known name, then
// the slots are read in declaration order, which keeps the branches of the
// second step predictable whatever order the keys arrive in. Members the
// record lacks are dropped (the parse has checked them). A repeated member
// makes the fast path give up: the records reader checks every occurrence,
// so it decides.
template <std::size_t N, class Fn>
void ReadRecord(element v, const MemberTable<N>& fields, Fn&& member) {
  if (v.type() == element_type::NULL_VALUE) return;
  if (v.type() != element_type::OBJECT) throw GiveUp{};
  std::array<element, N> slots;
  uint32_t present = 0;
  for (auto field : simdjson::dom::object(v)) {
    const int i = fields.Find(field.key);
    if (i < 0) continue;
    const uint32_t bit = 1u << i;
    if (present & bit) throw GiveUp{};
    present |= bit;
    slots[i] = field.value;
  }
  for (std::size_t i = 0; i < N; ++i)
    if (present & (1u << i)) member(static_cast<int>(i), slots[i]);
}

// An array of records; absent (null) stays absent.
template <class T, class Fn>
void ReadList(element v, std::optional<std::vector<T>>& out, std::size_t depth, Fn&& readElement) {
  if (v.type() == element_type::NULL_VALUE) {
    out.reset();
    return;
  }
  if (v.type() != element_type::ARRAY) throw GiveUp{};
  const simdjson::dom::array source(v);
  std::vector<T> list;
  list.reserve(source.size());
  for (element e : source) readElement(e, list, depth + 1);
  out = std::move(list);
}

template <class T>
std::vector<T> TakeList(std::optional<std::vector<T>>& list) {
  return list ? std::move(*list) : std::vector<T>{};
}

void ReadGachaContent(element v, std::vector<OrvexGachaContent>& out, std::size_t /*depth*/) {
  enum { kId, kType, kAmount, kWeight, kPosition, kImageUrl };
  static const MemberTable<6> fields({"id", "type", "amount", "weight", "position", "imageUrl"});
  OrvexGachaContent& c = out.emplace_back();
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kId: Read(value, c.id); break;
      case kType: Read(value, c.type); break;
      case kAmount: Read(value, c.amount); break;
      case kWeight: Read(value, c.weight); break;
      case kPosition: Read(value, c.position); break;
      case kImageUrl: Read(value, c.imageUrl); break;
    }
  });
}

void ReadCurrency(element v, std::vector<Currency>& out, std::size_t /*depth*/) {
  enum { kId, kName, kInitialValue, kType, kImageUrl, kDisplayName, kDisplayDescription, kLimit };
  static const MemberTable<8> fields(
      {"id", "name", "initialValue", "type", "imageUrl", "displayName", "displayDescription", "limit"});
  int32_t id = 0, initialValue = 0, type = 0, limit = 0;
  std::optional<std::string> name, imageUrl, displayName, displayDescription;
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kId: Read(value, id); break;
      case kName: Read(value, name); break;
      case kInitialValue: Read(value, initialValue); break;
      case kType: Read(value, type); break;
      case kImageUrl: Read(value, imageUrl); break;
      case kDisplayName: Read(value, displayName); break;
      case kDisplayDescription: Read(value, displayDescription); break;
      case kLimit: Read(value, limit); break;
    }
  });
  out.emplace_back(id, std::move(name), type, std::move(imageUrl), std::move(displayName),
                   std::move(displayDescription), limit);
}

void ReadItem(element v, std::vector<Item>& out, std::size_t depth) {
  enum {
    kId, kName, kInitialValue, kType, kReportingName, kImageUrl, kDisplayName, kDisplayDescription,
    kIsGacha, kContent, kProperties, kLimit, kIsUnique, kAllowDuplicates, kShouldReroll,
    kDuplicateReward
  };
  static const MemberTable<16> fields({"id", "name", "initialValue", "type", "reportingName", "imageUrl",
                                  "displayName", "displayDescription", "isGacha", "content",
                                  "properties", "limit", "isUnique", "allowDuplicates",
                                  "shouldReroll", "duplicateReward"});
  int32_t id = 0, initialValue = 0, type = 0, limit = 0;
  bool isGacha = false, isUnique = false, allowDuplicates = false, shouldReroll = false;
  std::optional<std::string> name, reportingName, imageUrl, displayName, displayDescription;
  std::optional<std::vector<OrvexGachaContent>> content;
  PropertyMap properties;
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kId: Read(value, id); break;
      case kName: Read(value, name); break;
      case kInitialValue: Read(value, initialValue); break;
      case kType: Read(value, type); break;
      case kReportingName: Read(value, reportingName); break;
      case kImageUrl: Read(value, imageUrl); break;
      case kDisplayName: Read(value, displayName); break;
      case kDisplayDescription: Read(value, displayDescription); break;
      case kIsGacha: Read(value, isGacha); break;
      case kContent: ReadList(value, content, depth + 1, ReadGachaContent); break;
      case kProperties: Read(value, properties, depth + 1); break;
      case kLimit: Read(value, limit); break;
      case kIsUnique: Read(value, isUnique); break;
      case kAllowDuplicates: Read(value, allowDuplicates); break;
      case kShouldReroll: Read(value, shouldReroll); break;
      case kDuplicateReward:
        // Checked as the records reader does, then dropped: the client does not use it.
        if (value.type() != element_type::NULL_VALUE) {
          std::vector<OrvexGachaContent> reward;
          ReadGachaContent(value, reward, depth + 1);
        }
        break;
    }
  });
  out.emplace_back(id, std::move(name), type, std::move(imageUrl), std::move(reportingName),
                   std::move(displayName), std::move(displayDescription), isGacha, std::move(content),
                   std::move(properties), limit, isUnique);
}

void ReadBundlePrice(element v, std::vector<BundlePrice>& out, std::size_t /*depth*/) {
  enum { kCurrencyId, kValue };
  static const MemberTable<2> fields({"currencyId", "value"});
  int32_t currencyId = 0, amount = 0;
  ReadRecord(v, fields, [&](int i, element value) {
    if (i == kCurrencyId) Read(value, currencyId);
    else Read(value, amount);
  });
  out.emplace_back(currencyId, amount);
}

void ReadBundleEntity(element v, std::vector<BundleEntity>& out, std::size_t /*depth*/) {
  enum { kId, kType, kAmount };
  static const MemberTable<3> fields({"id", "type", "amount"});
  int32_t id = 0, amount = 0;
  std::optional<std::string> type;
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kId: Read(value, id); break;
      case kType: Read(value, type); break;
      case kAmount: Read(value, amount); break;
    }
  });
  out.emplace_back(id, std::move(type), amount);
}

void ReadBundle(element v, std::vector<Bundle>& out, std::size_t depth) {
  enum { kId, kName, kPrices, kItems, kImageUrl, kDisplayName, kDisplayDescription, kProperties };
  static const MemberTable<8> fields(
      {"id", "name", "prices", "items", "imageUrl", "displayName", "displayDescription", "properties"});
  int32_t id = 0;
  std::optional<std::string> name, imageUrl, displayName, displayDescription;
  std::optional<std::vector<BundlePrice>> prices;
  std::optional<std::vector<BundleEntity>> entities;
  PropertyMap properties;
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kId: Read(value, id); break;
      case kName: Read(value, name); break;
      case kPrices: ReadList(value, prices, depth + 1, ReadBundlePrice); break;
      case kItems: ReadList(value, entities, depth + 1, ReadBundleEntity); break;
      case kImageUrl: Read(value, imageUrl); break;
      case kDisplayName: Read(value, displayName); break;
      case kDisplayDescription: Read(value, displayDescription); break;
      case kProperties: Read(value, properties, depth + 1); break;
    }
  });
  out.emplace_back(id, std::move(name), TakeList(prices), TakeList(entities), std::move(imageUrl),
                   std::move(displayName), std::move(displayDescription), std::move(properties));
}

void ReadImageEntry(element v, std::vector<ImageEntry>& out, std::size_t /*depth*/) {
  enum { kName, kImageUrl };
  static const MemberTable<2> fields({"name", "imageUrl"});
  std::optional<std::string> name, imageUrl;
  ReadRecord(v, fields, [&](int i, element value) {
    if (i == kName) Read(value, name);
    else Read(value, imageUrl);
  });
  out.emplace_back(std::move(name), std::move(imageUrl));
}

void ReadEntry(element v, std::vector<Entry>& out, std::size_t depth) {
  enum { kId, kType, kLabel, kPosition, kImageEntries, kProperties };
  static const MemberTable<6> fields({"id", "type", "label", "position", "imageEntries", "properties"});
  int32_t id = 0, position = 0;
  std::optional<std::string> type, label;
  std::optional<std::vector<ImageEntry>> imageEntries;
  PropertyMap properties;
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kId: Read(value, id); break;
      case kType: Read(value, type); break;
      case kLabel: Read(value, label); break;
      case kPosition: Read(value, position); break;
      case kImageEntries: ReadList(value, imageEntries, depth + 1, ReadImageEntry); break;
      case kProperties: Read(value, properties, depth + 1); break;
    }
  });
  out.emplace_back(id, type, std::move(label), position, TakeList(imageEntries), std::move(properties));
}

void ReadTab(element v, std::vector<Tab>& out, std::size_t depth) {
  enum { kName, kImageEntries, kEntries, kProperties };
  static const MemberTable<4> fields({"name", "imageEntries", "entries", "properties"});
  std::optional<std::string> name;
  std::optional<std::vector<ImageEntry>> imageEntries;
  std::optional<std::vector<Entry>> entries;
  PropertyMap properties;
  ReadRecord(v, fields, [&](int i, element value) {
    switch (i) {
      case kName: Read(value, name); break;
      case kImageEntries: ReadList(value, imageEntries, depth + 1, ReadImageEntry); break;
      case kEntries: ReadList(value, entries, depth + 1, ReadEntry); break;
      case kProperties: Read(value, properties, depth + 1); break;
    }
  });
  out.emplace_back(std::move(name), TakeList(entries), TakeList(imageEntries), std::move(properties));
}

}  // namespace

std::optional<CatalogueReader::Document> CatalogueReader::TryRead(std::string_view text) {
  // One parser per thread, reused: its buffers grow to the largest catalogue.
  thread_local simdjson::dom::parser parser;
  if (parser.max_depth() != kParserDepth &&
      parser.allocate(simdjson::SIMDJSON_PADDING * 64, kParserDepth) != simdjson::SUCCESS)
    return std::nullopt;
  element root;
  if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return std::nullopt;
  Document document;
  if (root.type() == element_type::NULL_VALUE) {
    document.isNull = true;
    return document;
  }
  if (root.type() != element_type::OBJECT) return std::nullopt;
  try {
    enum { kCurrencies, kItems, kBundles, kShop };
    static const MemberTable<4> fields({"currencies", "items", "bundles", "shop"});
    std::optional<std::vector<Currency>> currencies;
    std::optional<std::vector<Item>> items;
    std::optional<std::vector<Bundle>> bundles;
    std::optional<std::vector<Tab>> tabs;
    ReadRecord(root, fields, [&](int i, element value) {
      switch (i) {
        case kCurrencies: ReadList(value, currencies, 1, ReadCurrency); break;
        case kItems: ReadList(value, items, 1, ReadItem); break;
        case kBundles: ReadList(value, bundles, 1, ReadBundle); break;
        case kShop: ReadList(value, tabs, 1, ReadTab); break;
      }
    });
    document.currencies = TakeList(currencies);
    document.items = TakeList(items);
    document.bundles = TakeList(bundles);
    document.tabs = TakeList(tabs);
  } catch (const GiveUp&) {
    return std::nullopt;
  }
  return document;
}

}  // namespace orvex
