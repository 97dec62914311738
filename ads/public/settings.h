#pragma once
// Settings: what the ads SDK is started with (VelmoraAds::Initialize). A
// plain mutable record: every value is given to the constructor and can be
// read and changed afterwards; there are no other defaults.

#include <optional>
#include <string>
#include <utility>

namespace velmora::ads {

class Settings {
 public:
  Settings(bool withUserConsent, std::optional<std::string> gdprConsentString, bool isCoppaCompliant,
           bool isTestModeEnabled, bool isDebugModeEnabled)
      : _withUserConsent(withUserConsent),
        _gdprConsentString(std::move(gdprConsentString)),
        _isCOPPACompliant(isCoppaCompliant),
        _isTestModeEnabled(isTestModeEnabled),
        _isDebugModeEnabled(isDebugModeEnabled) {}

  /// The player agreed to personalised adverts.
  bool WithUserConsent() const { return _withUserConsent; }
  void SetWithUserConsent(bool value) { _withUserConsent = value; }
  /// The GDPR consent string (absent: a Java null).
  const std::optional<std::string>& GdprConsentString() const { return _gdprConsentString; }
  void SetGdprConsentString(std::optional<std::string> value) { _gdprConsentString = std::move(value); }
  /// Child-directed (COPPA) treatment.
  bool IsCoppaCompliant() const { return _isCOPPACompliant; }
  void SetIsCoppaCompliant(bool value) { _isCOPPACompliant = value; }
  bool IsTestModeEnabled() const { return _isTestModeEnabled; }
  void SetIsTestModeEnabled(bool value) { _isTestModeEnabled = value; }
  bool IsDebugModeEnabled() const { return _isDebugModeEnabled; }
  void SetIsDebugModeEnabled(bool value) { _isDebugModeEnabled = value; }

 private:
  bool _withUserConsent;
  std::optional<std::string> _gdprConsentString;
  bool _isCOPPACompliant;
  bool _isTestModeEnabled;
  bool _isDebugModeEnabled;
};

}  // namespace velmora::ads
