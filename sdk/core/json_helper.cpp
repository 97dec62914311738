#include "sdk/core/json_helper.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/log.h"

namespace orvex {
namespace {

/// Deepest nesting SortJSONAlphabetically and SortJsonNodesAlphabetically
/// accept (the same limit as the record reader and writer).
constexpr int kMaxSortDepth = 256;

/// The one platform-log line of a JSON reader or writer failure. The C++
/// library is linked in, so the "JSON library was stripped from the build"
/// case of other platforms cannot happen here.
void LogJsonFailure(std::string_view what) {
  engine::Log::Error(
      "JsonHelper: Something went wrong while loading the JSON library or parsing the supplied JSON: " +
      std::string(what));
}

/// The float's shortest decimal form read as a double, so 0.1f becomes the
/// number 0.1 and not 0.100000001490116.
double FloatAsDouble(float v) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

nlohmann::ordered_json FloatMember(float v) {
  if (!std::isfinite(v)) return nullptr;  // what the writer makes of it anyway
  return FloatAsDouble(v);
}

nlohmann::ordered_json SortNode(const nlohmann::ordered_json& node, int depth) {
  if (depth > kMaxSortDepth) throw JsonError("cannot sort JSON: nesting deeper than 256 levels");
  const auto sorted = [depth](const nlohmann::ordered_json& child) {
    return child.is_object() || child.is_array() ? SortNode(child, depth + 1) : child;
  };
  if (node.is_array()) {
    nlohmann::ordered_json result = nlohmann::ordered_json::array();
    for (const auto& element : node) result.push_back(sorted(element));
    return result;
  }
  if (!node.is_object()) return node;
  std::map<std::string, nlohmann::ordered_json> members;  // byte-wise key order
  for (const auto& [key, value] : node.items()) members.insert_or_assign(key, sorted(value));
  Dict dict;
  auto& entries = static_cast<Dict::Container&>(dict);
  entries.reserve(members.size());
  for (auto& [key, value] : members) entries.emplace_back(key, DictValue(std::move(value)));
  return JsonHelper::DictToJsonObjectValue(dict);
}

}  // namespace

void JsonHelper::ReportFailure(const std::exception& failure) {
  LogJsonFailure(failure.what());
  throw JsonError(failure.what());
}

void JsonHelper::ReportAbsentText() {
  static constexpr const char* kText = "the JSON text is absent";
  LogJsonFailure(kText);
  throw JsonError(kText);
}

nlohmann::ordered_json JsonHelper::DictToJsonObjectValue(const Dict& dict) {
  nlohmann::ordered_json result = nlohmann::ordered_json::object();
  // Keys of a Dict are distinct, so members are appended without the ordered
  // map's linear lookup.
  auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
      result.get_ref<nlohmann::ordered_json::object_t&>());
  members.reserve(dict.size());
  for (const auto& member : dict) {
    const std::string& key = member.first;
    const DictValue& entry = member.second;
    const auto add = [&members, &key](nlohmann::ordered_json value) { members.emplace_back(key, std::move(value)); };
    const DictValue::Storage& value = entry.Value();
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, std::monostate>) {
            add(nullptr);
          } else if constexpr (std::is_same_v<V, std::shared_ptr<const Dict>>) {
            add(v ? DictToJsonObjectValue(*v) : nlohmann::ordered_json::object());
          } else if constexpr (std::is_same_v<V, nlohmann::ordered_json>) {
            add(v);
          } else if constexpr (records::IsVector<V>::value) {
            add(getJSONFromObject(v));  // the list's JSON text, as a string member
          } else if constexpr (std::is_same_v<V, float>) {
            add(FloatMember(v));
          } else if constexpr (std::is_same_v<V, DictValue::OtherKind>) {
            engine::Log::Error("JsonHelper.DictToJsonObjectValue: the value of key \"" + key +
                               "\" has the unsupported type " + v.typeName +
                               " and is left out; allowed kinds are string, bool, float, int, "
                               "JSON object value and map from string to value");
          } else {
            add(v);  // string, bool, int32_t, int64_t
          }
        },
        value);
  }
  return result;
}

nlohmann::ordered_json JsonHelper::SortJsonNodesAlphabetically(const nlohmann::ordered_json& node) {
  return SortNode(node, 0);
}

std::string JsonHelper::SortJSONAlphabetically(std::string_view jsonString) {
  nlohmann::ordered_json node;
  try {
    // Lenient: comments are allowed. The callback bounds the nesting so the
    // recursive sort below cannot run off the stack.
    node = nlohmann::ordered_json::parse(
        jsonString,
        [](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
          if (depth > kMaxSortDepth) throw JsonError("nesting deeper than 256 levels");
          return true;
        },
        /*allow_exceptions=*/true, /*ignore_comments=*/true);
    return records::WriteText(
        [sorted = SortJsonNodesAlphabetically(node)](records::Writer& w) { records::WriteJson(w, sorted); });
  } catch (const std::exception& failure) {
    ReportFailure(failure);
  }
}

}  // namespace orvex
