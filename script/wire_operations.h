#pragma once
// The wire console's extension points. A feature adds its operations and
// event subscriptions in one new file under script/, with a static
// registration object; nothing else has to change:
//
//   // script/wire_player_data.cpp
//   #include "script/wire_operations.h"
//   namespace {
//   const wire::OpRegistration ops({
//       {"PlayerData.Wallet.Add", [](const wire::OpCall& call) {
//          Orvex::Instance().PlayerData().Wallet()->Add(call.Int(0), call.Int(1), call.Text(2), ...);
//        }},
//       {"GameData.GetItem", [](const wire::OpCall& call) {
//          call.Result(wire::ToJson(Orvex::Instance().GameData().GetItem(call.Int(0))));
//        }},
//   });
//   }  // namespace
//
// Operations run on the console's main thread, between frames. An
// operation that throws (a bad argument, a failure of the SDK) prints one
// {"error": ...} line and the console goes on with the next input line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/event.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/records.h"

namespace wire {

using Json = nlohmann::ordered_json;

/// An argument of the wrong JSON type, or one that is missing.
class ArgError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where the console's output lines go, in the order things happen.
class WireOutput {
 public:
  virtual ~WireOutput() = default;
  /// Writes one JSON object as one line.
  virtual void Emit(const Json& line) = 0;
  /// {"result": value}
  void Result(const Json& value) { Emit(Json{{"result", value}}); }
  /// {"error": what}, `what` cut to kMaxErrorText bytes (at a character's
  /// start, "..." added): a message may quote the input, which can be huge.
  void Error(const std::string& what) { Emit(Json{{"error", CutErrorText(what)}}); }
  static constexpr std::size_t kMaxErrorText = 1000;
  static std::string CutErrorText(const std::string& what) {
    if (what.size() <= kMaxErrorText) return what;
    std::size_t cut = kMaxErrorText;
    while (cut > 0 && (static_cast<unsigned char>(what[cut]) & 0xC0) == 0x80) --cut;
    return what.substr(0, cut) + "...";
  }
  /// {"event": name, "args": args}
  void Event(const std::string& name, Json args) { Emit(Json{{"event", name}, {"args", std::move(args)}}); }
};

/// One {"op": name, "args": [...], "steps": [...]} input line.
struct OpCall {
  const std::string& name;
  const Json& args;   ///< always an array (empty when the line has none)
  const Json& steps;  ///< the "steps" member, or null
  const Json& line;   ///< the whole input line
  WireOutput& out;

  /// Number of arguments given.
  std::size_t Count() const { return args.size(); }
  /// Argument `i` as JSON (null when missing).
  const Json& Arg(std::size_t i) const;
  /// A string or null (absent). Missing arguments read as null.
  std::optional<std::string> Text(std::size_t i) const;
  /// A string that must be present.
  std::string RequiredText(std::size_t i) const;
  int32_t Int(std::size_t i) const;
  int64_t Long(std::size_t i) const;
  double Double(std::size_t i) const;
  bool Bool(std::size_t i) const;
  /// A list of strings, or absent for null.
  std::optional<std::vector<std::string>> TextList(std::size_t i) const;
  /// An object of string values, or absent for null.
  std::optional<orvex::OrderedMap<std::string>> TextMap(std::size_t i) const;
  /// A record (or any value the records helper reads) from its JSON form.
  template <class T>
  T Record(std::size_t i) const {
    try {
      return orvex::JsonHelper::getObjectFromJson<T>(Arg(i).dump());
    } catch (const std::exception& failure) {
      throw ArgError("argument " + std::to_string(i) + " of " + name + ": " + failure.what());
    }
  }
  /// Prints {"result": value}.
  void Result(const Json& value) const { out.Result(value); }
};

using OpHandler = std::function<void(const OpCall&)>;

/// `value` as a whole number when it is one that fits a signed 64-bit
/// integer; nothing otherwise. The JSON reader keeps numbers past INT64_MAX
/// as unsigned, and reading those as int64_t would wrap them to negatives.
std::optional<int64_t> WholeNumber(const Json& value);
/// `value` as a whole number that fits 32 bits, or nothing.
std::optional<int32_t> Int32Number(const Json& value);
/// An integer value of a custom parameter or property: 32 bits when it fits,
/// else 64; throws ArgError (naming `where`) past the 64-bit range.
int64_t CheckedWholeNumber(const Json& value, const std::string& where);

/// Deepest nesting of arrays and objects an input line may hold below its
/// members, as the SDK's own JSON reader allows.
inline constexpr int kMaxInputDepth = 256;
/// How deeply `value` nests (a scalar is 0, [] is 1); counted without
/// recursion, and stops counting once past `limit`.
int NestingDepth(const Json& value, int limit);

/// Registers operations by name when the program starts. A second
/// registration of a name replaces the first (and is reported on stderr).
class OpRegistration {
 public:
  OpRegistration(std::initializer_list<std::pair<std::string, OpHandler>> operations);
};

/// The handler of `name`, or null.
const OpHandler* FindOp(const std::string& name);
/// Every registered name, sorted.
std::vector<std::string> OpNames();

/// Registers a function that subscribes the console to events of
/// `Orvex::Instance()`; it runs whenever the console builds a fresh SDK object.
class EventRegistration {
 public:
  using Subscriber = std::function<void(WireOutput& out)>;
  explicit EventRegistration(Subscriber subscribe);
};
/// Runs every registered event subscriber.
void SubscribeAllEvents(WireOutput& out);

// ---- values to JSON ------------------------------------------------------------

/// How an event argument or a result becomes JSON. The default writes the
/// value with the SDK's JSON writer (records as objects, enumerations by
/// member name, absent as null). Specialise it (before use, in the file that
/// needs it) for types the writer does not know.
template <class T, class Enable = void>
struct WireValue {
  // Out of line: one copy per value type, not one per event or result using it.
  [[gnu::noinline]] static Json Of(const T& value) { return Json::parse(orvex::JsonHelper::getJSONFromObject(value)); }
};
template <>
struct WireValue<Json> {
  static Json Of(const Json& value) { return value; }
};
template <>
struct WireValue<orvex::Dict> {
  static Json Of(const orvex::Dict& value) { return orvex::JsonHelper::DictToJsonObjectValue(value); }
};

/// `value` as JSON through `WireValue`.
template <class T>
Json ToJson(const T& value) {
  return WireValue<std::remove_cvref_t<T>>::Of(value);
}

/// Prints {"event": name, "args": args} (one copy for every subscription).
void PrintEvent(WireOutput& out, const std::string& name, std::initializer_list<Json> args);

/// Subscribes the console to `event`: each raise prints
/// {"event": name, "args": [every argument as JSON]}.
template <class... Args>
void Subscribe(orvex::Event<Args...>& event, const std::string& name, WireOutput& out) {
  event.Add(orvex::HandlerKey::Named("wire:" + name), [name, &out](Args... args) {
    PrintEvent(out, name, {ToJson(args)...});
  });
}

}  // namespace wire
