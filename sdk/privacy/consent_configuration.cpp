/*
 * Turns the full game configuration into the texts of one consent feature. The Load methods fetch
 * the configuration on each call and keep nothing; the Read methods take it as an argument, and
 * all four end in ReadConsentTexts. That template picks a platform section, finds the consent key
 * in it and parses the value into the requested type. Each failure it detects goes through one
 * lambda that logs and returns an empty result.
 */
#include "sdk/privacy/consent_configuration.h"

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "sdk/core/orvex.h"

namespace orvex {
namespace {

constexpr const char* kAndroidSection = "androidSdkConfig";
constexpr const char* kIosSection = "iosSdkConfig";
constexpr const char* kConsentKey = "brannock";

/// The two platform sections, kept as parsed.
struct SdkSections {
  std::optional<nlohmann::ordered_json> androidSdkConfig;
  std::optional<nlohmann::ordered_json> iosSdkConfig;
  ORVEX_RECORD(SdkSections, androidSdkConfig, iosSdkConfig)
};

// Decides whether a missing Android section may be replaced by the iOS one: PrivacyPolicy allows
// it, AgeGate does not.
enum class SectionRule { PrivacyPolicy, AgeGate };

/// Reads `text` as T without the records helper's own log line: the caller
/// writes one line that says what was being read.
template <class T>
T ReadQuietly(std::string_view text) {
  T value{};
  records::ParseText(text, [&value](records::Reader& r) { records::Read(r, value); });
  return value;
}

template <class T>
std::optional<T> ReadConsentTexts(const std::optional<std::string>& gameConfiguration, SectionRule rule,
                                  const char* what) {
  // Logs and returns the empty result together, so a failing path is a single return statement and
  // writes one line.
  auto fail = [what](const std::string& why) -> std::optional<T> {
    std::string line = "ConsentConfiguration: no ";
    line.append(what).append(" texts: ").append(why);
    engine::Log::Warning(line);
    return std::nullopt;
  };
  if (!gameConfiguration) return fail("the game configuration is missing");
  try {
    const SdkSections sections = ReadQuietly<SdkSections>(*gameConfiguration);
    const char* name = kAndroidSection;
    // Points into `sections`, which therefore has to outlive every use of `section` and `node`
    // below.
    const std::optional<nlohmann::ordered_json>* section = &sections.androidSdkConfig;
    // Only the privacy policy falls back to the other platform's section;
    // the age gate looks there only when running on that platform, which
    // this build never does.
    if (!sections.androidSdkConfig && rule == SectionRule::PrivacyPolicy && sections.iosSdkConfig) {
      name = kIosSection;
      section = &sections.iosSdkConfig;
    }
    // With only "iosSdkConfig" present, the privacy policy goes on with that section, while the
    // age gate stops here and its warning names "androidSdkConfig".
    if (!*section) return fail(std::string("the configuration has no \"") + name + "\" section");
    const nlohmann::ordered_json& node = **section;
    // The key is checked before it is read because operator[] on a const JSON object requires the
    // key to exist. A section that exists but lacks the key fails here; the other platform's
    // section is not tried.
    if (!node.is_object() || !node.contains(kConsentKey) || node[kConsentKey].is_null()) {
      return fail(std::string("\"") + name + "\" has no \"" + kConsentKey + "\" object");
    }
    const nlohmann::ordered_json& texts = node[kConsentKey];
    if (texts.is_string()) return ReadQuietly<T>(texts.get_ref<const std::string&>());
    if (!texts.is_object()) return fail(std::string("\"") + kConsentKey + "\" is not an object");
    // Written back to text so that an embedded object and a string holding one go through the same
    // reader.
    return ReadQuietly<T>(texts.dump());
  } catch (const std::exception& failure) {
    return fail(failure.what());
  }
}

}  // namespace

std::optional<PrivacyPolicyConfiguration> ConsentConfiguration::ReadPrivacyPolicy(
    const std::optional<std::string>& gameConfiguration) {
  return ReadConsentTexts<PrivacyPolicyConfiguration>(gameConfiguration, SectionRule::PrivacyPolicy,
                                                      "privacy policy");
}

std::optional<AgeGateConfiguration> ConsentConfiguration::ReadAgeGate(
    const std::optional<std::string>& gameConfiguration) {
  return ReadConsentTexts<AgeGateConfiguration>(gameConfiguration, SectionRule::AgeGate, "age gate");
}

std::optional<PrivacyPolicyConfiguration> ConsentConfiguration::LoadPrivacyPolicy() {
  return ReadPrivacyPolicy(Orvex::Instance().GetConfigAll(true));
}

std::optional<AgeGateConfiguration> ConsentConfiguration::LoadAgeGate() {
  return ReadAgeGate(Orvex::Instance().GetConfigAll(true));
}

}  // namespace orvex
