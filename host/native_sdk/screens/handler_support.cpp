/*
 * Lenient argument readers and small adapters that screen openers use to reach the layer, the
 * localization and the browser.
 */
#include "host/native_sdk/screens/handler_support.h"

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "host/native_sdk/host_context.h"
#include "host/native_sdk/screens/screen_layer.h"

namespace host::screens {

std::string ArgText(const bridge::JArgs& args, std::size_t index) {
  // A value of another type also gives "", so callers can't tell it from an empty text.
  if (index >= args.size() || args[index].IsNull() || args[index].Type() != bridge::JType::String) return "";
  return args[index].AsString();
}

// Both integer types widen to 64 bits; other types give 0.
int64_t ArgNumber(const bridge::JArgs& args, std::size_t index) {
  if (index >= args.size() || args[index].IsNull()) return 0;
  switch (args[index].Type()) {
    case bridge::JType::Int: return args[index].AsInt();
    case bridge::JType::Long: return args[index].AsLong();
    default: return 0;
  }
}

bool ArgBool(const bridge::JArgs& args, std::size_t index) {
  return index < args.size() && args[index].Type() == bridge::JType::Bool && args[index].AsBool();
}

std::string ScreenError(int id, const std::string& name, const std::string& message, const std::string& method,
                        const std::string& reason) {
  // The ordered type writes the members in the order they are assigned here.
  nlohmann::ordered_json error;
  error["id"] = id;
  error["name"] = name;
  error["message"] = message;
  error["errorContext"] = {{"methodCalled", method}, {"reason", reason}, {"data", nlohmann::ordered_json::object()}};
  return error.dump();
}

Localize LocalizeWith(HostContext& context) {
  // Holds the context by reference, so the context must outlive every screen given this function.
  return [&context](const std::string& key, const std::string& fallback) { return context.Localized(key, fallback); };
}

ScreenLayer& LayerOf(HostContext& context) { return ScreenLayer::Of(context.App()); }

void OpenUrl(HostContext& context, const std::string& url) {
  // An empty address is ignored, so callers may pass an unset one.
  if (!url.empty()) context.App().GetServices().OpenURL(url);
}

}  // namespace host::screens
