#pragma once
// OrvexErrorMessage: the record every failure reported by the native SDK
// arrives as, plus the table of well-known errors that game code compares
// against by id.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/core/orvex_error_context.h"
#include "sdk/core/records.h"

namespace orvex {

/// An error reported by the native SDK (or by the SDK client itself).
///
/// Read from and written to JSON by member name ("id", "name", "message",
/// "errorContext"); members missing from a text keep their defaults (0 or
/// absent).
///
/// Well-known errors are shared instances: `OrvexErrorMessage::LoadFailed`
/// etc. are `const std::shared_ptr<OrvexErrorMessage>` static members, created
/// during static initialisation of the SDK library and never replaced. The
/// pointer is const, the record is not: SetOperationError / SetErrorContext
/// called on a shared instance change it for every user, so code that needs a
/// variant builds its own record with the three-argument constructor (or
/// copies `*OrvexErrorMessage::X`). Compare errors by `id`. Do not read the
/// shared instances from another static initialiser (their construction order
/// relative to other libraries' statics is unspecified).
class OrvexErrorMessage {
 public:
  /// Error number (see the well-known instances below). 0 when not given.
  int32_t id = 0;
  /// Symbolic name; absent when not given.
  std::optional<std::string> name;
  /// Text for people; absent when not given.
  std::optional<std::string> message;
  /// Optional details; absent when not given.
  std::optional<OrvexErrorContext> errorContext;

  /// An empty record: id 0, every text and the context absent.
  OrvexErrorMessage();
  /// A record with the given id, name and message and no context.
  OrvexErrorMessage(int32_t id, std::optional<std::string> name, std::optional<std::string> message);

  /// When `message` is present, replaces it with the OperationTooFrequent text
  /// followed by `operation` (an absent operation appends nothing). Returns
  /// this record. Changes the record it is called on.
  OrvexErrorMessage& SetOperationError(const std::optional<std::string>& operation);
  /// When `errorContext` is present, stores it in this record; an absent
  /// argument leaves the existing context. Returns this record.
  OrvexErrorMessage& SetErrorContext(const std::optional<OrvexErrorContext>& errorContext);
  /// The record as compact JSON text, members in the order id, name, message,
  /// errorContext; absent values are written as null.
  std::string ToJson() const;

  /// JSON member table.
  static const records::RecordInfo& RecordInfo();

  friend bool operator==(const OrvexErrorMessage&, const OrvexErrorMessage&) = default;

  // ---- well-known errors (ids 22 and 25 to 28 are not used) ----------------
  static const std::shared_ptr<OrvexErrorMessage> LoadFailed;                      // 1
  static const std::shared_ptr<OrvexErrorMessage> ItemNotFound;                    // 2
  static const std::shared_ptr<OrvexErrorMessage> CurrencyNotFound;                // 3
  static const std::shared_ptr<OrvexErrorMessage> BundleNotFound;                  // 4
  static const std::shared_ptr<OrvexErrorMessage> WalletNotFound;                  // 5
  static const std::shared_ptr<OrvexErrorMessage> InventoryNotFound;               // 6
  static const std::shared_ptr<OrvexErrorMessage> NotEnoughCurrency;               // 7
  static const std::shared_ptr<OrvexErrorMessage> ItemAmountToLow;                 // 8
  static const std::shared_ptr<OrvexErrorMessage> CurrencyOperation;               // 9
  static const std::shared_ptr<OrvexErrorMessage> ItemOperation;                   // 10
  static const std::shared_ptr<OrvexErrorMessage> BundleOperation;                 // 11
  /// Name text "UserIdMissing".
  static const std::shared_ptr<OrvexErrorMessage> PublicGameStateOperation;        // 12
  /// Name text "OtherUsersGameStateError".
  static const std::shared_ptr<OrvexErrorMessage> GameStateOtherUsersServerError;  // 13
  static const std::shared_ptr<OrvexErrorMessage> DailyBonusServerError;           // 14
  static const std::shared_ptr<OrvexErrorMessage> DailyBonusLoadError;             // 15
  static const std::shared_ptr<OrvexErrorMessage> SplashScreenLoadError;           // 16
  static const std::shared_ptr<OrvexErrorMessage> ImageLoadFailedError;            // 17
  /// Message text is empty (present, "").
  static const std::shared_ptr<OrvexErrorMessage> RewardServerError;               // 18
  static const std::shared_ptr<OrvexErrorMessage> ConfigServerError;               // 19
  static const std::shared_ptr<OrvexErrorMessage> GameDataServerError;             // 20
  static const std::shared_ptr<OrvexErrorMessage> GameStateServerError;            // 21
  static const std::shared_ptr<OrvexErrorMessage> PlayerDataServerError;           // 23
  static const std::shared_ptr<OrvexErrorMessage> ServerTimeRequestError;          // 24
  static const std::shared_ptr<OrvexErrorMessage> GachaNotFound;                   // 29
  static const std::shared_ptr<OrvexErrorMessage> GachaOperation;                  // 30
  static const std::shared_ptr<OrvexErrorMessage> NotEnoughGachaBoxes;             // 31
  /// Name text "InvalidBrannockTokenError".
  static const std::shared_ptr<OrvexErrorMessage> InvalidOrvexTokenError;          // 32
  /// Name text "RequriesLoginError" (spelled as the native SDK sends it).
  static const std::shared_ptr<OrvexErrorMessage> RequiresLoginError;              // 33
  static const std::shared_ptr<OrvexErrorMessage> InvalidSocialTokenError;         // 34
  static const std::shared_ptr<OrvexErrorMessage> UserAlreadyLinkedError;          // 35
  static const std::shared_ptr<OrvexErrorMessage> SocialIdAlreadyLinkedError;      // 36
  static const std::shared_ptr<OrvexErrorMessage> SocialLoginServerError;          // 37
  /// User data (game state and player data) failed to load.
  static const std::shared_ptr<OrvexErrorMessage> UserDataServerError;             // 38
  static const std::shared_ptr<OrvexErrorMessage> ConfigResetError;                // 39
  static const std::shared_ptr<OrvexErrorMessage> GameDataResetError;              // 40
  static const std::shared_ptr<OrvexErrorMessage> UserDataResetError;              // 41
  static const std::shared_ptr<OrvexErrorMessage> TieredEventShowProgressError;    // 42
  static const std::shared_ptr<OrvexErrorMessage> TieredEventUpdateProgressError;  // 43
  static const std::shared_ptr<OrvexErrorMessage> TieredEventClaimTierError;       // 44
  static const std::shared_ptr<OrvexErrorMessage> UniqueItemAdd;                   // 45
  static const std::shared_ptr<OrvexErrorMessage> MissionConfigurationServerError; // 46
  static const std::shared_ptr<OrvexErrorMessage> ContainerOperation;              // 47
  static const std::shared_ptr<OrvexErrorMessage> MissionOperation;                // 48
  static const std::shared_ptr<OrvexErrorMessage> TransactionOperation;            // 49
  /// Message text ends with ": "; SetOperationError appends the operation.
  static const std::shared_ptr<OrvexErrorMessage> OperationTooFrequent;            // 100
};

}  // namespace orvex
