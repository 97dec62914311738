// The nesting check every JSON text from outside passes before it is
// parsed. For any text the parser accepts, the byte scan gives exactly the
// depth of the parsed value (of the text before a NUL byte, where the parser
// stops); for any other text it must still end without reading past the end.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json_depth.h"

namespace {

// The deepest nesting the parser meets while it reads (a member whose key
// repeats still counts, though the value keeps only one of them).
struct DepthSax : nlohmann::json::json_sax_t {
  std::size_t depth = 0, deepest = 0;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t scanned = engine::JsonTextDepth(text, 1u << 20);
  DepthSax sax;
  if (!nlohmann::json::sax_parse(text, &sax)) return 0;
  // The parser takes a NUL byte as the end of the text, so what it read is
  // the text before the first NUL; the scan of the whole text may only count
  // more (it is a guard: counting too much refuses, too little would let a
  // deep text through).
  if (engine::JsonTextDepth(text.substr(0, text.find('\0')), 1u << 20) != sax.deepest) std::abort();
  if (scanned < sax.deepest) std::abort();
  return 0;
}
