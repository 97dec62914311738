/*
 * Holds the program-wide tables of operation handlers and event subscribers, and reads the JSON
 * arguments of a call as checked C++ values. Static registration objects fill the tables at
 * program start; FindOp and SubscribeAllEvents read them afterwards. The tables have no lock, so
 * registering must not overlap with reading from another thread. The argument readers all go
 * through OpCall::Arg and report a wrong type by throwing ArgError with the argument's index and
 * the operation's name.
 */
#include "script/wire_operations.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

namespace wire {

namespace {

// Built on first use: registration objects in other source files may run before this file's own
// statics would be ready.
std::map<std::string, OpHandler>& Ops() {
  static std::map<std::string, OpHandler> ops;
  return ops;
}

std::vector<EventRegistration::Subscriber>& Subscribers() {
  static std::vector<EventRegistration::Subscriber> subscribers;
  return subscribers;
}

// Counts from zero, as in "argument 0 of UrlText.Unescape".
std::string Where(const OpCall& call, std::size_t i) {
  return "argument " + std::to_string(i) + " of " + call.name;
}

}  // namespace

OpRegistration::OpRegistration(std::initializer_list<std::pair<std::string, OpHandler>> operations) {
  for (const auto& [name, handler] : operations) {
    // Checked before the assignment, which would make every name look registered.
    if (Ops().count(name) != 0) std::cerr << "orvex_wire: operation " << name << " registered twice\n";
    Ops()[name] = handler;
  }
}

// The pointer stays valid when more operations are added, since map entries do not move;
// registering the same name again changes the handler it points to.
const OpHandler* FindOp(const std::string& name) {
  auto found = Ops().find(name);
  return found == Ops().end() ? nullptr : &found->second;
}

std::vector<std::string> OpNames() {
  std::vector<std::string> names;
  // The map iterates in key order, which is what sorts the list.
  for (const auto& entry : Ops()) names.push_back(entry.first);
  return names;
}

EventRegistration::EventRegistration(Subscriber subscribe) { Subscribers().push_back(std::move(subscribe)); }

void SubscribeAllEvents(WireOutput& out) {
  // Subscribers from different source files run in no order to rely on, because it follows the
  // order of static initialisation.
  for (const EventRegistration::Subscriber& subscribe : Subscribers()) subscribe(out);
}

void PrintEvent(WireOutput& out, const std::string& name, std::initializer_list<Json> args) {
  // Starts as an explicit array so that an event without arguments prints [] and not null.
  Json list = Json::array();
  for (const Json& arg : args) list.push_back(arg);
  out.Event(name, std::move(list));
}

// ---- numbers and nesting ----------------------------------------------------------------

std::optional<int64_t> WholeNumber(const Json& value) {
  // Must come before the signed test, because is_number_integer is also true for unsigned values.
  // 9223372036854775808 is one past the maximum and gives nothing here instead of wrapping to a
  // negative.
  if (value.is_number_unsigned()) {
    const uint64_t number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(number);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  // Floating-point values end here too, so 1.0 does not count as a whole number.
  return std::nullopt;
}

std::optional<int32_t> Int32Number(const Json& value) {
  std::optional<int64_t> number = WholeNumber(value);
  // 2147483647 passes, 2147483648 gives nothing.
  if (!number || !std::in_range<int32_t>(*number)) return std::nullopt;
  return static_cast<int32_t>(*number);
}

int64_t CheckedWholeNumber(const Json& value, const std::string& where) {
  std::optional<int64_t> number = WholeNumber(value);
  if (!number) throw ArgError(where + ": " + value.dump() + " is past the 64-bit range");
  return *number;
}

int NestingDepth(const Json& value, int limit) {
  // Depth-first over containers with an explicit stack: a hostile line may
  // nest far deeper than the call stack allows.
  struct Frame {
    const Json* value;
    int depth;
  };
  std::vector<Frame> stack{{&value, 0}};
  int deepest = 0;
  while (!stack.empty()) {
    Frame frame = stack.back();
    stack.pop_back();
    // Scalars add no depth. For [[1], 2] the outer array counts 1, the inner one 2, and the
    // numbers are skipped, so the result is 2.
    if (!frame.value->is_structured()) continue;
    const int depth = frame.depth + 1;
    deepest = std::max(deepest, depth);
    // Depth grows by one per level, so with a limit of zero or more this returns exactly limit +
    // 1, enough for the caller to see the excess without walking the rest.
    if (deepest > limit) return deepest;
    for (const Json& child : *frame.value) stack.push_back({&child, depth});
  }
  return deepest;
}

// ---- arguments ----------------------------------------------------------------------------

const Json& OpCall::Arg(std::size_t i) const {
  // Static so that the returned reference outlives the call. A missing argument and an explicit
  // null therefore look the same to every reader below.
  static const Json kNull;
  return i < args.size() ? args[i] : kNull;
}

std::optional<std::string> OpCall::Text(std::size_t i) const {
  const Json& value = Arg(i);
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) throw ArgError(Where(*this, i) + " must be a string or null");
  return value.get<std::string>();
}

std::string OpCall::RequiredText(std::size_t i) const {
  std::optional<std::string> text = Text(i);
  if (!text) throw ArgError(Where(*this, i) + " must be a string");
  return *text;
}

int32_t OpCall::Int(std::size_t i) const {
  // A missing argument reads as null, which is no number, so it is refused here rather than taken
  // as 0.
  std::optional<int32_t> number = Int32Number(Arg(i));
  if (!number) throw ArgError(Where(*this, i) + " must be a 32-bit whole number");
  return *number;
}

int64_t OpCall::Long(std::size_t i) const {
  std::optional<int64_t> number = WholeNumber(Arg(i));
  if (!number) throw ArgError(Where(*this, i) + " must be a 64-bit whole number");
  return *number;
}

double OpCall::Double(std::size_t i) const {
  const Json& value = Arg(i);
  // Whole numbers are accepted as well; beyond 2^53 they may be rounded.
  if (!value.is_number()) throw ArgError(Where(*this, i) + " must be a number");
  return value.get<double>();
}

bool OpCall::Bool(std::size_t i) const {
  const Json& value = Arg(i);
  if (!value.is_boolean()) throw ArgError(Where(*this, i) + " must be true or false");
  return value.get<bool>();
}

std::optional<std::vector<std::string>> OpCall::TextList(std::size_t i) const {
  const Json& value = Arg(i);
  // Null means absent, while [] gives a list that is present but empty.
  if (value.is_null()) return std::nullopt;
  if (!value.is_array()) throw ArgError(Where(*this, i) + " must be an array of strings or null");
  std::vector<std::string> list;
  for (const Json& element : value) {
    // One bad element refuses the whole argument, so no partial list reaches the operation.
    if (!element.is_string()) throw ArgError(Where(*this, i) + " must be an array of strings");
    list.push_back(element.get<std::string>());
  }
  return list;
}

std::optional<orvex::OrderedMap<std::string>> OpCall::TextMap(std::size_t i) const {
  const Json& value = Arg(i);
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) throw ArgError(Where(*this, i) + " must be an object of strings or null");
  orvex::OrderedMap<std::string> map;
  for (const auto& [key, element] : value.items()) {
    // Numbers and null are refused as values, not converted to text.
    if (!element.is_string()) throw ArgError(Where(*this, i) + " must hold string values");
    map[key] = element.get<std::string>();
  }
  return map;
}

}  // namespace wire
