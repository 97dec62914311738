/*
 * Runs the wire console with the native SDK host as its native side, and prints the calls the host
 * accepts and the messages it delivers as JSON lines. RunNativeHostConsole owns the app, lets the
 * console's set-up step create the host, then feeds it input lines until the input or the output
 * ends. The host writes through the console, so it must be gone before the console is, and both
 * before the app.
 */
#include "script/wire_native_host.h"

#include <ostream>

#include "engine/data_paths.h"
#include "engine/headless_app.h"
#include "host/native_sdk/host_error.h"
#include "host/native_sdk/native_sdk_host.h"
#include "host/native_sdk/screens/screen_installer.h"
#include "script/wire_console.h"
#include "script/wire_operations.h"

namespace wire {

namespace {

Json ArgumentJson(const bridge::JValue& value) {
  switch (value.Type()) {
    case bridge::JType::Null: return nullptr;
    case bridge::JType::Bool: return value.AsBool();
    case bridge::JType::Int: return value.AsInt();
    case bridge::JType::Long: return value.AsLong();
    case bridge::JType::Float: return value.AsFloat();
    case bridge::JType::Double: return value.AsDouble();
    case bridge::JType::String: return value.AsString();
    // Objects are printed as their text form, not as nested JSON.
    case bridge::JType::Object: return value.AsObject().ToString();
    case bridge::JType::StringArray: return value.AsStringArray();
  }
  // The switch has no default, so a compiler can warn when a new type lacks a case; such a value
  // would print as null.
  return nullptr;
}

}  // namespace

WireNativeHost::WireNativeHost(engine::App& app, WireOutput& out, NativeHostSettings settings) {
  host::HostOptions options;
  if (settings.dataDir) {
    options.dataDir = *settings.dataDir;
  } else {
    tempDir_ = engine::DataPaths::MakeTemporaryDir("skyhop-wire-host");
    options.dataDir = *tempDir_;
  }
  options.device = settings.device;
  options.seed = settings.seed;
  options.syncEachFrame = true;
  options.screens = host::screens::InstallScreens;
  // Both callbacks keep a reference to `out`, so `out` must outlive the host. A call with the
  // arguments 3 and null prints "args": [3, null].
  options.onMessage = [&out](const std::string& name, const std::string& text) {
    out.Emit(Json{{"message", name}, {"arg", text}});
  };
  options.onCall = [&out](const std::string& method, const bridge::JArgs& args) {
    Json list = Json::array();
    for (const bridge::JValue& arg : args) list.push_back(ArgumentJson(arg));
    out.Emit(Json{{"call", method}, {"args", std::move(list)}});
  };
  host_ = host::InstallNativeSdkHost(app, std::move(options));
}

WireNativeHost::~WireNativeHost() {
  // Members are destroyed only after this body, so the host is reset by hand to be gone before its
  // store folder is removed. A folder named in the settings is left in place.
  host_.reset();
  if (tempDir_) engine::DataPaths::RemoveTemporaryDir(*tempDir_);
}

void WireNativeHost::Sync() { host_->Flush(); }

int RunNativeHostConsole(std::istream& in, std::ostream& out, std::ostream& err, NativeHostSettings settings,
                         ConsoleOptions options) {
  // The app outlives the console and the host, and the host goes first.
  engine::HeadlessApp app;
  std::unique_ptr<WireNativeHost> nativeHost;
  std::string failure;
  // Taken out before `options.settle` is replaced below; the new step runs it first and then syncs
  // the host.
  std::function<void(WireConsole&)> settleFirst = std::move(options.settle);
  options.app = &app;
  options.recordingActivity = false;
  options.setUp = [&](WireConsole& console) {
    try {
      nativeHost = std::make_unique<WireNativeHost>(console.App(), console, settings);
    } catch (const host::HostError& error) {
      failure = error.what();
    }
  };
  options.settle = [&](WireConsole& console) {
    if (settleFirst) settleFirst(console);
    if (nativeHost) nativeHost->Sync();
  };
  int code = 0;
  {
    WireConsole console(out, std::move(options));
    // The set-up step has run by now; a HostError thrown there was caught and leaves this pointer
    // empty.
    if (!nativeHost) {
      err << "orvex_wire: the native SDK host cannot start: " << failure << "\n";
      return 2;
    }
    UntiedInput untied(in);
    std::string line;
    while (console.OutputGood() && std::getline(in, line)) console.HandleLine(line);
    if (console.OutputGood()) console.Finish();
    if (nativeHost) nativeHost->Sync();  // answers to the last lines, printed
    // Read after the last sync, so output that fails while the late answers print still gives 1.
    code = console.OutputGood() ? 0 : 1;
    nativeHost.reset();
  }
  return code;
}

}  // namespace wire
