#pragma once
// Small helpers shared by the screen handlers: reading the checked argument
// list, the error record of a failed screen, the device language's texts,
// a screen opener as a handler.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "bridge/jvalue.h"
#include "host/native_sdk/host_context.h"
#include "host/native_sdk/screens/reward_view.h"

namespace host::screens {

class ScreenLayer;

/// Argument `index` as text ("" for null or a missing argument).
std::string ArgText(const bridge::JArgs& args, std::size_t index);
/// Argument `index` as a number (0 for null or a missing argument).
int64_t ArgNumber(const bridge::JArgs& args, std::size_t index);
bool ArgBool(const bridge::JArgs& args, std::size_t index);

/// The error record {"id", "name", "message", "errorContext"} of a screen
/// that could not be shown.
std::string ScreenError(int id, const std::string& name, const std::string& message, const std::string& method,
                        const std::string& reason);

/// The context's localization as a Localize function.
Localize LocalizeWith(HostContext& context);
/// The screen layer of the context's app.
ScreenLayer& LayerOf(HostContext& context);
/// Opens `url` in the browser of the context's app (only web addresses).
void OpenUrl(HostContext& context, const std::string& url);

/// A screen opener that answers nothing (its screen answers later) as a
/// native handler: `methods.Register(name, RunsOn::MainThread, Run<Open>)`.
template <void (*Open)(HostContext&, const bridge::JArgs&)>
NativeResult Run(HostContext& context, const bridge::JArgs& args) {
  Open(context, args);
  return std::nullopt;
}

}  // namespace host::screens
