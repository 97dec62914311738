#pragma once
// The error records the host answers with, by id, and the exception a
// request handler throws to answer with one instead of its normal messages
// (the request's transaction is rolled back first, so nothing changes).

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

namespace error {
inline constexpr int ItemNotFound = 2, CurrencyNotFound = 3, BundleNotFound = 4, NotEnoughCurrency = 7,
                     ItemAmountToLow = 8, CurrencyOperation = 9, ItemOperation = 10, BundleOperation = 11,
                     PublicGameStateOperation = 12, GameStateOtherUsersServerError = 13, DailyBonusServerError = 14,
                     DailyBonusLoadError = 15, SplashScreenLoadError = 16, ImageLoadFailedError = 17,
                     RewardServerError = 18, ConfigServerError = 19, GameDataServerError = 20,
                     GameStateServerError = 21, PlayerDataServerError = 23, GachaNotFound = 29, GachaOperation = 30,
                     NotEnoughGachaBoxes = 31, RequiresLoginError = 33, InvalidSocialTokenError = 34,
                     SocialLoginServerError = 37, UserDataServerError = 38, TieredEventShowProgressError = 42,
                     TieredEventUpdateProgressError = 43, TieredEventClaimTierError = 44, UniqueItemAdd = 45,
                     MissionConfigurationServerError = 46, ContainerOperation = 47, MissionOperation = 48,
                     TransactionOperation = 49;
}

/// {"id", "name", "message", "errorContext"} of a well-known error; the
/// context holds the method, the reason and extra data when given.
nlohmann::json ErrorRecord(int id, const std::string& method = "", const std::string& reason = "",
                           const nlohmann::json& data = nullptr);

/// Thrown by a request handler: answer with message `messageName` and
/// payload `payload` (text) instead of the request's own messages.
struct RequestFailed {
  std::string messageName;
  std::string payload;
};

}  // namespace host
