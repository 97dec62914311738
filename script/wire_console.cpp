#include "script/wire_console.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <utility>

#include "bridge/class_builder.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "bridge/runtime.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/log.h"
#include "engine/messages.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_testing.h"
#include "script/wire_receiver_settings.h"

namespace wire {

namespace {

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
    case bridge::JType::Object: return value.AsObject().ToString();
    case bridge::JType::StringArray: return value.AsStringArray();
  }
  return nullptr;
}

}  // namespace

WireConsole::WireConsole(std::ostream& out) : out_(out) {
  orvex::testing::ResetOrvexForTests();
  app_ = std::make_unique<engine::HeadlessApp>();
  InstallActivity();
  engine::Log::MessageReceived().Add(kLogKey, [this](const std::string& message, const std::string&, engine::LogLevel) {
    Emit(Json{{"log", message}});
  });
  SubscribeAllEvents(*this);
}

WireConsole::~WireConsole() {
  engine::Log::MessageReceived().Remove(kLogKey);
  orvex::testing::ResetOrvexForTests();
  app_.reset();
  bridge::Runtime::Instance().UnregisterClass(orvex::OrvexAndroidImplementation::PlayerActivityClassName);
  bridge::Runtime::Instance().UnregisterClass(kActivityClassName);
}

void WireConsole::InstallActivity() {
  bridge::Runtime& runtime = bridge::Runtime::Instance();
  // Every method of the activity is answered here: the ones named in
  // "returns" return their text, every other one returns nothing. A call
  // that asks a result of a method returning nothing is refused by the
  // runtime; only the calls that run are printed.
  runtime.RegisterClass(kActivityClassName).Fallback([this](const bridge::CallSite& call) -> std::optional<bridge::Answer> {
    if (call.kind == bridge::CallKind::Constructor) return bridge::Answer{};
    auto scripted = returns_.find(call.method);
    bridge::Answer answer;
    if (scripted != returns_.end()) {
      answer.returns = bridge::Returns::String;
      answer.value = bridge::JValue(scripted->second);
    }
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

void WireConsole::Emit(const Json& line) {
  out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  out_.flush();
}

void WireConsole::HandleLine(const std::string& line) {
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
  try {
    if (input.contains("prefs")) {
      Prefs(input["prefs"]);
    } else if (input.contains("returns")) {
      SetReturns(input["returns"]);
    } else if (input.contains("receiver")) {
      Receiver(input["receiver"]);
    } else if (input.contains("message")) {
      Message(input);
    } else if (input.contains("op")) {
      Op(input);
    } else if (input.contains("frames")) {
      const Json& frames = input["frames"];
      if (!frames.is_number_integer() || frames.get<int64_t>() < 0 || frames.get<int64_t>() > 1000000) {
        throw ArgError("\"frames\" must be a whole number from 0 to 1000000");
      }
      app_->RunFrames(static_cast<int>(frames.get<int64_t>()));
    } else if (input.contains("advance")) {
      const Json& seconds = input["advance"];
      if (!seconds.is_number() || !(seconds.get<double>() >= 0) || seconds.get<double>() > 86400) {
        throw ArgError("\"advance\" must be a number of seconds from 0 to 86400");
      }
      app_->Advance(seconds.get<double>());
    } else {
      throw ArgError("unknown input line; expected prefs, returns, receiver, message, op, frames or advance");
    }
  } catch (const std::exception& failure) {
    Error(failure.what());
  }
}

void WireConsole::Prefs(const Json& values) {
  if (!values.is_object()) throw ArgError("\"prefs\" must be an object");
  engine::Prefs& prefs = app_->GetPrefs();
  for (const auto& [key, value] : values.items()) {
    if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        value.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      prefs.SetInt(key, static_cast<int32_t>(value.get<int64_t>()));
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
      returns_[method] = std::nullopt;
    } else {
      Error("the return of \"" + method + "\" must be a string or null");
    }
  }
}

void WireConsole::Receiver(const Json& settings) {
  if (!settings.is_object()) throw ArgError("\"receiver\" must be an object");
  // Check every setting before anything is created: a bad line creates nothing.
  for (const auto& [field, value] : settings.items()) CheckReceiverSetting(field, value);
  engine::GameObject& object = app_->GetScene().CreateObject(orvex::Orvex::ReceiverObjectName);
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
  engine::Messages::Send(orvex::Orvex::ReceiverObjectName, name.get<std::string>(), std::move(text));
  app_->RunFrame();
}

void WireConsole::Op(const Json& line) {
  const Json& name = line["op"];
  if (!name.is_string()) throw ArgError("\"op\" must be an operation name");
  const std::string opName = name.get<std::string>();
  const OpHandler* handler = FindOp(opName);
  if (handler == nullptr) throw ArgError("unknown operation \"" + opName + "\"");
  static const Json kNoArgs = Json::array();
  static const Json kNoSteps;
  const Json& args = line.contains("args") ? line["args"] : kNoArgs;
  if (!args.is_array()) throw ArgError("\"args\" must be an array");
  const Json& steps = line.contains("steps") ? line["steps"] : kNoSteps;
  OpCall call{opName, args, steps, line, *this};
  (*handler)(call);
}

int RunWireConsole(std::istream& in, std::ostream& out) {
  WireConsole console(out);
  std::string line;
  while (std::getline(in, line)) console.HandleLine(line);
  return 0;
}

}  // namespace wire
