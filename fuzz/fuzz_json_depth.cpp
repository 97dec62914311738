// The nesting check every JSON text from outside passes before it is
// parsed. For any text the parser accepts, the byte scan gives exactly the
// nesting the parser walks through (its SAX events), and never less than
// the depth of the value it builds (repeated keys keep only the last value,
// so the value can be shallower than its text). The parser ends its input
// at a NUL byte, where the scan reads on: past a NUL the scan may only
// count more. For any other text the scan must still end without reading
// past the end.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_depth.h"

namespace {

using Json = nlohmann::json;

/// The deepest nesting the parser's events reach.
struct DepthSax : nlohmann::json_sax<Json> {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool Open() {
    deepest = std::max(deepest, ++depth);
    return true;
  }
  bool Close() {
    --depth;
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Open(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

std::size_t ValueDepth(const Json& root) {
  std::size_t deepest = 0;
  std::vector<std::pair<const Json*, std::size_t>> stack{{&root, 0}};
  while (!stack.empty()) {
    auto [value, depth] = stack.back();
    stack.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth + 1);
    for (const Json& child : *value) stack.push_back({&child, depth + 1});
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t scanned = engine::JsonTextDepth(text, 1u << 20);
  DepthSax sax;
  if (!Json::sax_parse(data, data + size, &sax)) return 0;
  const bool hasNul = text.find('\0') != std::string_view::npos;
  if (hasNul ? scanned < sax.deepest : scanned != sax.deepest) std::abort();
  const Json parsed = Json::parse(data, data + size, nullptr, false);
  if (!parsed.is_discarded() && ValueDepth(parsed) > scanned) std::abort();
  return 0;
}
