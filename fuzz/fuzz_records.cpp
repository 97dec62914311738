// Arbitrary text into the records reader: it must either read a record or
// throw JsonError (never crash, hang or leak), and whatever it reads must
// write out and read back to the same text. The reader's token path and its
// DOM path must agree: the same record, or the same error message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex_error_message.h"

namespace {

enum class FuzzKind { First, Second };

struct FuzzLeaf {
  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  float f = 0;
  double d = 0;
  std::optional<std::string> text;
  FuzzKind kind = FuzzKind::First;
  ORVEX_RECORD(FuzzLeaf, flag, i32, i64, u32, f, d, text, kind)
};

struct FuzzNode {
  int32_t id = 0;
  std::string name;
  std::vector<FuzzLeaf> leaves;
  std::optional<FuzzLeaf> maybeLeaf;
  std::shared_ptr<FuzzLeaf> sharedLeaf;
  orvex::OrderedMap<nlohmann::ordered_json> properties;
  std::map<std::string, std::vector<int32_t>> lists;
  nlohmann::ordered_json anything;
  std::optional<orvex::OrvexErrorMessage> error;
  std::vector<bool> bits;
  ORVEX_RECORD(FuzzNode, id, name, leaves, maybeLeaf, sharedLeaf, properties, lists, anything, error, bits)
};

/// The record read from `text` on one path, written out, or the error.
template <class Text>
std::string Outcome(bool tokenPath, const Text& text) {
  orvex::records::UseTokenPath(tokenPath);
  std::string outcome;
  try {
    outcome = "read " + orvex::JsonHelper::getJSONFromObject(orvex::JsonHelper::getObjectFromJson<FuzzNode>(text));
  } catch (const orvex::JsonError& e) {
    outcome = std::string("error ") + e.what();
  }
  orvex::records::UseTokenPath(true);
  return outcome;
}

/// `text` in a string with spare capacity past it, holding bytes a value
/// could be mistaken to continue into: such a string is read in place.
std::string WithSpareCapacity(std::string_view text) {
  std::string spare(text);
  spare.reserve(text.size() + 128);
  spare.append("1e9\"]} tru");
  spare.append(100, '7');
  spare.resize(text.size());
  return spare;
}

}  // namespace

ORVEX_ENUM(FuzzKind, {"First", FuzzKind::First}, {"Second", FuzzKind::Second})

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string tokens = Outcome(true, text);
  if (tokens != Outcome(false, text)) std::abort();                   // the two paths disagree
  if (tokens != Outcome(true, WithSpareCapacity(text))) std::abort();  // reading in place changes the result
  FuzzNode node;
  try {
    node = orvex::JsonHelper::getObjectFromJson<FuzzNode>(text);
  } catch (const orvex::JsonError&) {
    return 0;  // rejected input is fine
  }
  const std::string written = orvex::JsonHelper::getJSONFromObject(node);
  const std::string again = orvex::JsonHelper::getJSONFromObject(orvex::JsonHelper::getObjectFromJson<FuzzNode>(written));
  if (written != again) std::abort();  // a round trip must be lossless
  // The same text as a plain JSON value and sorted: must not crash either.
  try {
    (void)orvex::JsonHelper::SortJSONAlphabetically(text);
  } catch (const orvex::JsonError&) {
  }
  return 0;
}
