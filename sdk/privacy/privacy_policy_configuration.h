#pragma once
// The consent texts of the built-in privacy screens, as the game
// configuration carries them (JSON member names are the field names). Every
// text may be absent; the screens show an absent text as empty.

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {

/// One partner row of the settings screen.
struct PrivacyPolicyPartner {
  std::optional<std::string> name;
  std::optional<std::string> url;
  ORVEX_RECORD(PrivacyPolicyPartner, name, url)
};

/// Texts of the main screen.
struct PrivacyPolicyMain {
  std::optional<std::string> accept;
  std::optional<std::string> rejectAll;
  std::optional<std::string> settings;
  std::optional<std::string> description;
  std::optional<std::string> topText;
  std::optional<std::string> provideGame;
  std::optional<std::string> understandHow;
  std::optional<std::string> personalizedContent;
  std::optional<std::string> acceptConsent;
  std::optional<std::string> note;
  std::optional<std::string> privacyPolicy;
  ORVEX_RECORD(PrivacyPolicyMain, accept, rejectAll, settings, description, topText, provideGame, understandHow,
               personalizedContent, acceptConsent, note, privacyPolicy)
};

/// Texts and links of the settings screen.
struct PrivacyPolicySettings {
  std::optional<std::string> privacyPolicyUrl;
  std::optional<std::string> save;
  std::optional<std::string> rejectAll;
  std::optional<std::string> title;
  std::optional<std::string> personalisedContent;
  std::optional<std::string> personalisedAds;
  std::optional<std::string> rememberSettings;
  std::optional<std::string> understandHow;
  std::optional<std::string> socialMedia;
  std::optional<std::string> description;
  std::optional<std::string> learnMore;
  std::optional<std::string> learnMoreUrl;
  std::optional<std::vector<PrivacyPolicyPartner>> partners;
  std::optional<std::string> coreFunctionalitiesTitle;
  std::optional<std::string> coreFunctionalities;
  std::optional<std::string> analyticsTitle;
  std::optional<std::string> analytics;
  std::optional<std::string> personalisedContentTitle;
  std::optional<std::string> personalContent;
  std::optional<std::string> noteConsent;
  std::optional<std::string> personalData;
  std::optional<std::string> privacyPolicy;

  // More members than ORVEX_RECORD takes: the table is written out.
  static const records::RecordInfo& RecordInfo() {
    using T = PrivacyPolicySettings;
    using records::Member;
    static const records::RecordInfo info = records::MakeRecord<T>(
        "PrivacyPolicySettings", Member<&T::privacyPolicyUrl>("privacyPolicyUrl"), Member<&T::save>("save"),
        Member<&T::rejectAll>("rejectAll"), Member<&T::title>("title"),
        Member<&T::personalisedContent>("personalisedContent"), Member<&T::personalisedAds>("personalisedAds"),
        Member<&T::rememberSettings>("rememberSettings"), Member<&T::understandHow>("understandHow"),
        Member<&T::socialMedia>("socialMedia"), Member<&T::description>("description"),
        Member<&T::learnMore>("learnMore"), Member<&T::learnMoreUrl>("learnMoreUrl"),
        Member<&T::partners>("partners"), Member<&T::coreFunctionalitiesTitle>("coreFunctionalitiesTitle"),
        Member<&T::coreFunctionalities>("coreFunctionalities"), Member<&T::analyticsTitle>("analyticsTitle"),
        Member<&T::analytics>("analytics"), Member<&T::personalisedContentTitle>("personalisedContentTitle"),
        Member<&T::personalContent>("personalContent"), Member<&T::noteConsent>("noteConsent"),
        Member<&T::personalData>("personalData"), Member<&T::privacyPolicy>("privacyPolicy"));
    return info;
  }
};

/// Texts of the info screen shown after a changed settings save.
struct PrivacyPolicyInfo {
  std::optional<std::string> description;
  std::optional<std::string> ok;
  ORVEX_RECORD(PrivacyPolicyInfo, description, ok)
};

/// Texts for an ads-consent page (read, not shown by any screen).
struct PrivacyPolicyAds {
  std::optional<std::string> title;
  std::optional<std::string> personalisedAds;
  std::optional<std::string> description;
  std::optional<std::string> save;
  ORVEX_RECORD(PrivacyPolicyAds, title, personalisedAds, description, save)
};

/// The texts of one language.
struct PrivacyPolicy {
  std::optional<std::string> locale;  ///< language code, e.g. "en"
  std::optional<PrivacyPolicyMain> main;
  std::optional<PrivacyPolicySettings> settings;
  std::optional<PrivacyPolicyInfo> info;
  std::optional<PrivacyPolicyAds> ads;
  ORVEX_RECORD(PrivacyPolicy, locale, main, settings, info, ads)
};

/// Every language's consent texts.
struct PrivacyPolicyConfiguration {
  std::optional<std::vector<PrivacyPolicy>> privacyPolicies;
  ORVEX_RECORD(PrivacyPolicyConfiguration, privacyPolicies)
};

}  // namespace orvex
