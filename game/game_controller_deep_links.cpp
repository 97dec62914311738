// GameController: links that opened the game, reported by the
// social-network SDK. A link may carry a reward token; the token is only
// handed to the SDK to claim (the native side decides), and never logged.
#include <string>

#include "engine/log.h"
#include "game/app_link_result.h"
#include "game/game_controller.h"
#include "game/link_redaction.h"
#include "sdk/core/orvex.h"
#include "sdk/live_ops/deep_link_params.h"

namespace skyhop {

namespace {

bool Empty(const std::optional<std::string>& text) { return !text || text->empty(); }

/// `text` with its first "://" turned into "://&", so the first parameter
/// after the scheme is found like the others.
std::string MarkFirstParameter(std::string text) {
  const auto at = text.find("://");
  if (at != std::string::npos) text.replace(at, 3, "://&");
  return text;
}

}  // namespace

orvex::OrderedMap<std::string> GameController::GetParams(const std::string& address) {
  return orvex::DeepLinkParams::GetParams(address);
}

void GameController::DeepLinkCallback(const AppLinkResult& result) {
  engine::Log::Info("FB DeeplinkCallback: " + LinkRedaction::RawResult(result.RawResult));
  if (Empty(result.Url) && Empty(result.TargetUrl)) return;
  engine::Log::Info("FB Deeplink detected: " + LinkRedaction::Link(result.Url ? *result.Url : result.TargetUrl.value_or("")));
  std::optional<std::string> address;
  if (!result.Url || result.Url->find('?') != std::string::npos) {
    address = result.TargetUrl;
    if (address && address->find('?') == std::string::npos) address = MarkFirstParameter(*address);
  } else {
    address = MarkFirstParameter(*result.Url);
  }
  if (!address) return;
  const orvex::OrderedMap<std::string> params = GetParams(*address);
  auto token = params.find("token");
  if (token == params.end() || token->second.empty()) return;
  engine::Log::Info("RewardToken: ");
  auto reward = params.find("reward");
  if (reward != params.end() && !reward->second.empty()) {
    orvex::Orvex::Instance().ClaimToken(token->second, "deeplink");
  }
}

}  // namespace skyhop
