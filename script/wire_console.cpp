/*
 * Turns JSON input lines into work on a headless app and its SDK object, and reports what happens
 * as JSON output lines. RunWireConsole reads the input and hands each line to HandleLine, which
 * parses and bounds it; Dispatch then picks one handler by the first known key it finds. Handlers
 * refuse bad input by throwing, and HandleLine turns the exception into an error line so the run
 * goes on. Output from handlers, the log subscription and the recording activity meets in Emit,
 * which writes under one mutex. Feature factories must be registered before a console is built,
 * since the constructor goes through them once.
 */
#include "script/wire_console.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <thread>
#include <utility>

#include "bridge/class_builder.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "bridge/runtime.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "engine/ui/widget.h"
#include "engine/web/web_requests.h"
#include "engine/log.h"
#include "engine/signal.h"
#include "engine/messages.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"
#include "script/wire_receiver_settings.h"

namespace wire {

namespace {

constexpr const char* kLeftOut = "(left out)";

/// `text` (a JSON object as text) with the value of its "token" member left
/// out; other texts unchanged.
std::string WithoutToken(const std::string& text) {
  // The false argument turns parse exceptions off: text that is not JSON comes back as a discarded
  // value, and the next line returns it as it was.
  Json object = Json::parse(text, nullptr, false);
  if (object.is_discarded() || !object.is_object() || !object.contains("token")) return text;
  object["token"] = kLeftOut;
  return object.dump();
}

/// `line` with the login credentials it carries left out: the account
/// service's token (its message and event) and the social token of
/// "userLogin". They are secrets; the console's output is not the place.
Json WithoutSecrets(const Json& line) {
  Json copy = line;
  // The social token is the third argument, so the array needs more than two entries. Args ["a",
  // "b", "tok"] print as ["a", "b", "(left out)"], while a null in third place stays null.
  if (copy.contains("call") && copy["call"] == "userLogin" && copy["args"].is_array() && copy["args"].size() > 2 &&
      copy["args"][2].is_string()) {
    copy["args"][2] = kLeftOut;
  } else if (copy.contains("message") && copy["message"] == "VelmoraLoginSuccessful" && copy["arg"].is_string()) {
    // The payload is JSON held inside a string, so the token can be reached only by parsing that
    // string again. The event branch below does the same with its first argument.
    copy["arg"] = WithoutToken(copy["arg"].get<std::string>());
  } else if (copy.contains("event") && copy["event"] == "VelmoraConnectCallback.OnVelmoraLoginSuccessful" &&
             copy["args"].is_array() && !copy["args"].empty() && copy["args"][0].is_string()) {
    copy["args"][0] = WithoutToken(copy["args"][0].get<std::string>());
  }
  return copy;
}

/// The recording host activity the console installs.
constexpr const char* kActivityClassName = "com.skyhop.wire.WireActivity";
/// Key of the console's log subscription.
constexpr const char* kLogKey = "wire-console-log";

Json ToJsonValue(const bridge::JValue& value) {
  switch (value.Type()) {
    case bridge::JType::Null: return nullptr;
    case bridge::JType::Bool: return value.AsBool();
    case bridge::JType::Int: return value.AsInt();
    case bridge::JType::Long: return value.AsLong();
    case bridge::JType::Float: return value.AsFloat();
    case bridge::JType::Double: return value.AsDouble();
    case bridge::JType::String: return value.AsString();
    // An object has no JSON form of its own here, so its ToString text stands in for it.
    case bridge::JType::Object: return value.AsObject().ToString();
    case bridge::JType::StringArray: return value.AsStringArray();
  }
  return nullptr;
}

// The map lives inside a function so that a LineRegistration constructed during static
// initialisation finds it ready, whichever source file is initialised first.
std::map<std::string, LineHandler>& LineKinds() {
  static std::map<std::string, LineHandler> kinds;
  return kinds;
}

/// True when `object` is `target` or lies below it.
bool IsWithin(const engine::GameObject* object, const engine::GameObject* target) {
  // The walk starts at `object` itself and climbs through the parents. A null `object` gives
  // false.
  for (; object != nullptr; object = object->Parent()) {
    if (object == target) return true;
  }
  return false;
}

}  // namespace

namespace {
std::vector<FeatureRegistration::Factory>& FeatureFactories() {
  static std::vector<FeatureRegistration::Factory> factories;
  return factories;
}
}  // namespace

// Only stores the factory; each console's constructor calls it. The vector keeps registration
// order, which becomes the order in which features are built.
FeatureRegistration::FeatureRegistration(Factory factory) { FeatureFactories().push_back(std::move(factory)); }

LineRegistration::LineRegistration(std::string key, LineHandler handler) {
  // A second registration under the same key replaces the first. A key that equals a built-in kind
  // never gets its handler called, because Dispatch returns before it reaches this table.
  LineKinds()[std::move(key)] = std::move(handler);
}

WireConsole::WireConsole(std::ostream& out, ConsoleOptions options) : out_(out), options_(std::move(options)) {
  orvex::testing::ResetOrvexForTests();
  if (options_.app != nullptr) {
    app_ = options_.app;
  } else {
    ownApp_ = std::make_unique<engine::HeadlessApp>();
    app_ = ownApp_.get();
  }
  if (options_.recordingActivity) InstallActivity();
  // The callback captures `this`, so the subscription must not outlive the console; the destructor
  // removes it by the same key.
  engine::Log::MessageReceived().Add(kLogKey, [this](const std::string& message, const std::string&, engine::LogLevel) {
    Emit(Json{{"log", message}});
  });
  if (options_.setUp) options_.setUp(*this);
  SubscribeAllEvents(*this);
  // Features come last, so each factory receives a console whose app, activity and event
  // subscriptions are already in place.
  for (const FeatureRegistration::Factory& factory : FeatureFactories()) features_.push_back(factory(*this));
}

// The order matters. Features go while the app, the SDK object and the log subscription still
// exist; a plain vector destructor would not promise newest first. The SDK is reset before the
// console's own app is destroyed, and the activity classes stay registered until both are done, so
// a native call made during that teardown still finds them. The activity's fallback captures
// `this`, so it has to be unregistered here.
WireConsole::~WireConsole() {
  while (!features_.empty()) features_.pop_back();
  engine::Log::MessageReceived().Remove(kLogKey);
  orvex::testing::ResetOrvexForTests();
  ownApp_.reset();
  if (options_.recordingActivity) {
    bridge::Runtime::Instance().UnregisterClass(orvex::OrvexAndroidImplementation::PlayerActivityClassName);
    bridge::Runtime::Instance().UnregisterClass(kActivityClassName);
  }
}

void WireConsole::InstallActivity() {
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  // Every method of the activity is answered here: the ones named in
  // "returns" return their text, every other one returns nothing. A call
  // that asks a result of a method returning nothing is refused by the
  // runtime; only the calls that run are printed.
  runtime.RegisterClass(kActivityClassName).Fallback([this](const bridge::CallSite& call) -> std::optional<bridge::Answer> {
    // Construction is accepted without printing a line. The Create call below depends on this,
    // since it builds the activity through this same class.
    if (call.kind == bridge::CallKind::Constructor) return bridge::Answer{};
    // Looked up at the time of the call, so a later "returns" line changes the answers from then
    // on.
    auto scripted = returns_.find(call.method);
    bridge::Answer answer;
    if (scripted != returns_.end()) {
      answer.returns = bridge::Returns::String;
      answer.value = bridge::JValue(scripted->second);
    }
    // Decides whether the call is printed. A caller that wants nothing back counts as running even
    // when a string is scripted; a caller that accepts any result counts only when there is one to
    // give.
    bool runs = call.requested == bridge::Returns::Nothing || call.requested == answer.returns ||
                (call.requested == bridge::Returns::Any && answer.returns != bridge::Returns::Nothing);
    if (runs) {
      Json args = Json::array();
      for (const bridge::JValue& arg : call.args) args.push_back(ToJsonValue(arg));
      Emit(Json{{"call", call.method}, {"args", std::move(args)}});
    }
    return answer;
  });
  bridge::JObject activity = bridge::JObject::Create(kActivityClassName);
  runtime.RegisterClass(orvex::OrvexAndroidImplementation::PlayerActivityClassName)
      .StaticField("currentActivity", bridge::JValue(activity));
}

bool WireConsole::OutputGood() {
  std::lock_guard<std::mutex> lock(emitMutex_);
  return static_cast<bool>(out_);
}

void WireConsole::Emit(const Json& line) {
  // The credentials are removed before the lock is taken, so other threads wait only for the write
  // itself.
  const Json shown = line.is_object() ? WithoutSecrets(line) : line;
  std::lock_guard<std::mutex> lock(emitMutex_);
  // Indent -1 keeps the JSON on one line, and line breaks inside strings are escaped, so one Emit
  // makes exactly one output line. The replace handler puts U+FFFD in place of invalid UTF-8,
  // where the default would throw.
  out_ << shown.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  out_.flush();
}

void WireConsole::Settle() {
  if (options_.settle) options_.settle(*this);
}

void WireConsole::RunFrame() {
  Settle();
  app_->RunFrame();
}

void WireConsole::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void WireConsole::Advance(double seconds) {
  // The same frames HeadlessApp::Advance runs, with a settle before each.
  double left = seconds;
  // With 0.05 seconds left and frames of 0.02, the steps are 0.02, 0.02 and 0.01. The small
  // threshold keeps a rounding remainder from adding one more, nearly empty frame. Zero seconds
  // runs no frame, and FrameSeconds must be positive for `left` to shrink.
  while (left > 1e-9) {
    const double step = std::min(left, app_->FrameSeconds());
    Settle();
    app_->RunFrame(step);
    left -= step;
  }
}

void WireConsole::Wake() {
  if (woken_) return;
  // Set before the hook runs, so a hook that leads back to Wake returns at once. It also stays set
  // if the hook throws, so the hook is not tried again.
  woken_ = true;
  if (options_.wake) options_.wake(*this);
}

void WireConsole::Finish() { Wake(); }

void WireConsole::HandleLine(const std::string& line) {
  // The carriage return is in the set because getline leaves it on lines that end in CR LF.
  if (line.find_first_not_of(" \t\r\n") == std::string::npos) return;
  Json input;
  try {
    input = Json::parse(line);
  } catch (const std::exception& failure) {
    Error(std::string("not a JSON line: ") + failure.what());
    return;
  }
  if (!input.is_object() || input.empty()) {
    Error("an input line is one JSON object");
    return;
  }
  // The line itself and an "args" array take two levels above the values.
  if (NestingDepth(input, kMaxInputDepth + 2) > kMaxInputDepth + 2) {
    Error("the line nests deeper than " + std::to_string(kMaxInputDepth) + " levels");
    return;
  }
  // A failing handler costs only its own line. Whatever it did before throwing is kept.
  try {
    Dispatch(input);
  } catch (const std::exception& failure) {
    Error(failure.what());
  }
}

void WireConsole::Dispatch(const Json& input) {
  // These two kinds are handled ahead of Wake so a script can prepare preferences and answers
  // first. Here and below the first matching key wins: a line with both "prefs" and "op" only sets
  // preferences. Past this point even a line of an unknown kind wakes the scene.
  if (input.contains("prefs")) return Prefs(input["prefs"]);
  if (input.contains("returns")) return SetReturns(input["returns"]);
  Wake();
  if (input.contains("receiver")) return Receiver(input["receiver"]);
  if (input.contains("message")) return Message(input);
  if (input.contains("op")) return Op(input);
  if (input.contains("frames")) {
    std::optional<int64_t> frames = WholeNumber(input["frames"]);
    // The upper bound also guarantees that the cast to int below keeps the value.
    if (!frames || *frames < 0 || *frames > 1000000) {
      throw ArgError("\"frames\" must be a whole number from 0 to 1000000");
    }
    return RunFrames(static_cast<int>(*frames));
  }
  if (input.contains("advance")) {
    const Json& seconds = input["advance"];
    if (!seconds.is_number() || !(seconds.get<double>() >= 0) || seconds.get<double>() > 86400) {
      throw ArgError("\"advance\" must be a number of seconds from 0 to 86400");
    }
    return Advance(seconds.get<double>());
  }
  if (input.contains("click")) return Click(input["click"]);
  if (input.contains("dump")) return Dump(input["dump"]);
  // Registered kinds are tried in key order, and the first one present handles the whole line.
  for (const auto& [key, handler] : LineKinds()) {
    if (input.contains(key)) return handler(*this, input);
  }
  // This list is written by hand and has to follow the built-in tests above; registered kinds are
  // appended from the table.
  std::string known = "prefs, returns, receiver, message, op, frames, advance, click, dump";
  for (const auto& entry : LineKinds()) known += ", " + entry.first;
  throw ArgError("unknown input line; expected " + known);
}

void WireConsole::Prefs(const Json& values) {
  if (!values.is_object()) throw ArgError("\"prefs\" must be an object");
  engine::Prefs& prefs = app_->GetPrefs();
  for (const auto& [key, value] : values.items()) {
    // The way a number is written picks its stored type: 5 becomes an int and 5.0 a float. A value
    // that cannot be used gets an error line, and the remaining entries are still stored.
    if (value.is_number_integer()) {
      std::optional<int32_t> number = Int32Number(value);
      if (number) {
        prefs.SetInt(key, *number);
      } else {
        Error("preference \"" + key + "\" is a whole number past 32 bits (write a float as 1.0e10)");
      }
    } else if (value.is_number()) {
      prefs.SetFloat(key, value.get<float>());
    } else if (value.is_string()) {
      prefs.SetString(key, value.get<std::string>());
    } else {
      Error("preference \"" + key + "\" must be a number or a string");
    }
  }
}

void WireConsole::SetReturns(const Json& values) {
  if (!values.is_object()) throw ArgError("\"returns\" must be an object");
  for (const auto& [method, value] : values.items()) {
    if (value.is_string()) {
      returns_[method] = value.get<std::string>();
    } else if (value.is_null()) {
      // Stored as an empty optional instead of being erased: a present entry without text answers
      // with null, while a missing entry means the method returns nothing.
      returns_[method] = std::nullopt;
    } else {
      Error("the return of \"" + method + "\" must be a string or null");
    }
  }
}

void WireConsole::Receiver(const Json& settings) {
  if (!options_.receiverLine) throw ArgError("this script runs over a scene that has its own receiver");
  if (!settings.is_object()) throw ArgError("\"receiver\" must be an object");
  // Check every setting before anything is created: a bad line creates nothing.
  for (const auto& [field, value] : settings.items()) CheckReceiverSetting(field, value);
  engine::GameObject& object = app_->GetScene().CreateObject(orvex::Orvex::ReceiverObjectName);
  // Inactive while the component is added and configured, so start-up waits until every setting
  // has been applied.
  object.SetActive(false);
  orvex::Orvex& receiver = object.AddComponent<orvex::Orvex>();
  for (const auto& [field, value] : settings.items()) ApplyReceiverSetting(receiver, field, value);
  object.SetActive(true);  // wakes: start-up as the settings say
}

void WireConsole::Message(const Json& line) {
  const Json& name = line["message"];
  if (!name.is_string() || name.get<std::string>().empty()) throw ArgError("\"message\" must be a method name");
  std::string text;
  if (line.contains("arg")) {
    const Json& arg = line["arg"];
    if (arg.is_string()) {
      text = arg.get<std::string>();
    } else if (!arg.is_null()) {
      throw ArgError("\"arg\" must be a string (write JSON payloads as JSON text)");
    }
  }
  // A missing or null "arg" arrives as empty text. The frame that follows runs before the next
  // input line is handled.
  engine::Messages::Send(orvex::Orvex::ReceiverObjectName, name.get<std::string>(), std::move(text));
  RunFrame();
}

void WireConsole::Op(const Json& line) {
  const Json& name = line["op"];
  if (!name.is_string()) throw ArgError("\"op\" must be an operation name");
  const std::string opName = name.get<std::string>();
  const OpHandler* handler = FindOp(opName);
  if (handler == nullptr) throw ArgError("unknown operation \"" + opName + "\"");
  static const Json kNoArgs = Json::array();
  static const Json kNoSteps;
  // Indexing a const Json requires the key to exist, so `contains` is asked first. The static
  // defaults give the references something lasting to bind to: without "args" the handler sees an
  // empty array, without "steps" a null.
  const Json& args = line.contains("args") ? line["args"] : kNoArgs;
  if (!args.is_array()) throw ArgError("\"args\" must be an array");
  const Json& steps = line.contains("steps") ? line["steps"] : kNoSteps;
  OpCall call{opName, args, steps, line, *this};
  (*handler)(call);
}

void WireConsole::Click(const Json& name) {
  if (!name.is_string() || name.get<std::string>().empty()) throw ArgError("\"click\" must be an object name");
  const std::string objectName = name.get<std::string>();
  engine::GameObject* object = app_->GetScene().Find(objectName);
  if (object == nullptr) throw ArgError("click: no active object named \"" + objectName + "\"");
  if (object->GetComponent<engine::Button>() == nullptr && object->GetComponent<engine::Toggle>() == nullptr) {
    throw ArgError("click: \"" + objectName + "\" is not a button or a toggle");
  }
  std::optional<engine::Vector2> point = app_->ClickPoint(objectName);
  if (!point) throw ArgError("click: \"" + objectName + "\" is not on screen");
  // The press goes wherever the hit-testing sends it; refuse a click that
  // something on top would take instead.
  engine::Widget* hit = app_->GetEventSystem().HitTest(*point);
  // A hit on a child, such as a button's label, counts as a hit on the button.
  if (hit == nullptr || !IsWithin(&hit->GetGameObject(), object)) {
    // A screen opened in this frame takes its place on top in its first
    // frame (a dialog the native side shows at start-up): the click waits
    // for that one frame before it is refused.
    RunFrame();
    // The frame may have removed, hidden or moved the object, so the object, the point and the hit
    // are all looked up afresh.
    object = app_->GetScene().Find(objectName);
    if (object == nullptr) throw ArgError("click: no active object named \"" + objectName + "\"");
    point = app_->ClickPoint(objectName);
    if (!point) throw ArgError("click: \"" + objectName + "\" is not on screen");
    hit = app_->GetEventSystem().HitTest(*point);
  }
  if (hit == nullptr || !IsWithin(&hit->GetGameObject(), object)) {
    throw ArgError("click: \"" + objectName + "\" is covered by " +
                   (hit == nullptr ? std::string("nothing that takes a press") : "\"" + hit->GetGameObject().Name() + "\""));
  }
  // Move, press and release are queued at the same point, and the frame below is what processes
  // them.
  app_->GetInput().QueuePointerMove(*point);
  app_->GetInput().QueuePointerDown(*point);
  app_->GetInput().QueuePointerUp(*point);
  RunFrame();
}

void WireConsole::Dump(const Json& name) {
  if (!name.is_string()) throw ArgError("\"dump\" must be an object name");
  const std::string objectName = name.get<std::string>();
  // These defaults are also the answer for a name that is not found, so a dump of a missing object
  // gives active false and nulls, not an error.
  Json line{{"object", objectName}, {"active", false}, {"text", nullptr}, {"on", nullptr}};
  // Where copies share a name (shop tabs and entries), the first active one
  // in hierarchy order, as a click takes; an inactive one only when none is.
  engine::GameObject* object = app_->GetScene().Find(objectName);
  if (object == nullptr) object = app_->GetScene().Find(objectName, /*includeInactive=*/true);
  if (object != nullptr) {
    line["active"] = object->ActiveInHierarchy();
    const engine::TextLabel* label = object->GetComponent<engine::TextLabel>();
    const engine::Toggle* toggle = object->GetComponent<engine::Toggle>();
    if (label == nullptr && (object->GetComponent<engine::Button>() != nullptr || toggle != nullptr)) {
      // A button or toggle without a label of its own reports the text of a label below it, even
      // an inactive one.
      label = object->GetComponentInChildren<engine::TextLabel>(/*includeInactive=*/true);
    }
    if (label != nullptr) line["text"] = label->text;
    if (toggle != nullptr) line["on"] = toggle->IsOn();
  }
  Emit(line);
}

void WaitForWebWork(engine::App& app, std::chrono::milliseconds limit) {
  engine::WebRequests& requests = engine::WebRequests::Of(app);
  // The steady clock keeps the limit true when the system time is changed. Running out of time is
  // not reported; the caller just carries on.
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (requests.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int RunWireConsole(std::istream& in, std::ostream& out, ConsoleOptions options) {
  // Declared before `untied`, so on return the tie is restored first and the console is torn down
  // after it. The exit code is worked out before either happens.
  WireConsole console(out, std::move(options));
  UntiedInput untied(in);
  std::string line;
  while (console.OutputGood() && std::getline(in, line)) console.HandleLine(line);
  // Input holding only prefs or returns lines still wakes the scene here, unless the output has
  // already failed.
  if (console.OutputGood()) console.Finish();
  return console.OutputGood() ? 0 : 1;
}

}  // namespace wire
