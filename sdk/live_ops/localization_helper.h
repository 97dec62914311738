/*
 * Holds the state and names that the localization code shares.
 * `LocalizationAutoTranslate::TranslateTextComponent` reads the flag first and returns without
 * touching its text while it is false. The flag must therefore be true before
 * `TranslateAllAutoTranslateComponents` runs, or the refresh changes nothing. Clearing the flag
 * does not blank labels that are already filled; they keep their last text until a later
 * translation succeeds in replacing it.
 */
#pragma once
// LocalizationHelper: the locale codes the game may ask translations for,
// the process-wide "translations loaded" flag, and the refresh of every
// auto-translated text on screen.
//
// The translations themselves live in the native SDK: `RequestLocalization`
// loads a locale, `GetLocalization` (three argument styles) looks a key up;
// both are operations of `Orvex::Instance()`. Main thread only.

#include <string_view>
#include <utility>
#include <vector>

namespace orvex {

// Everything here is static, so no instance is needed and all users see the same flag. It is a
// plain bool without locking, which is why it must stay on one thread.
class LocalizationHelper {
 public:
  /// True while translations for some locale are loaded: set by the
  /// "LocalizationAvailable" message, cleared by "LocalizationNotAvailable"
  /// and "LocalizationError". False at start.
  static bool isLocalizationAvailable;

  /// One constant per supported locale, passed to `RequestLocalization`.
  /// Some codes are irregular on purpose (`Spanish_Uruguay` is "es_UT",
  /// `Korean_Johab` "ko_KO", `Spanish_Latin_America` "es_419"): the native
  /// translation store knows them by exactly these texts.
  struct Locales {
    // Codes without a country in their name mostly repeat the language part as the region, as
    // "af_AF" does here. Do not build a code by that rule, because several entries below break it.
    // These are C string pointers: compare them by text, not with ==. A constant added to this
    // list also needs its pair in `All()`, at the same position.
    static constexpr const char* Afrikaans = "af_AF";
    static constexpr const char* Albanian = "sq_SQ";
    // General Arabic uses the region "AA" rather than a doubled "AR"; the entries that follow it
    // name a country.
    static constexpr const char* Arabic = "ar_AA";
    static constexpr const char* Arabic_Algeria = "ar_DZ";
    static constexpr const char* Arabic_Bahrain = "ar_BH";
    static constexpr const char* Arabic_Egypt = "ar_EG";
    static constexpr const char* Arabic_Iraq = "ar_IQ";
    static constexpr const char* Arabic_Jordan = "ar_JO";
    static constexpr const char* Arabic_Kuwait = "ar_KW";
    static constexpr const char* Arabic_Lebanon = "ar_LB";
    static constexpr const char* Arabic_Libya = "ar_LY";
    static constexpr const char* Arabic_Morocco = "ar_MA";
    static constexpr const char* Arabic_Oman = "ar_OM";
    static constexpr const char* Arabic_Qatar = "ar_QA";
    static constexpr const char* Arabic_Saudi_Arabia = "ar_SA";
    static constexpr const char* Arabic_Syria = "ar_SY";
    static constexpr const char* Arabic_Tunisia = "ar_TN";
    static constexpr const char* Arabic_UAE = "ar_AE";
    static constexpr const char* Arabic_Yemen = "ar_YE";
    static constexpr const char* Basque = "eu_EU";
    // The region half cannot be read as a country: "BE" is doubled from the language here, yet
    // means Belgium in "nl_BE" and "fr_BE".
    static constexpr const char* Belarusian = "be_BE";
    static constexpr const char* Bulgarian = "bg_BG";
    static constexpr const char* Catalan = "ca_CA";
    // The region selects the script for Chinese: "CN" for simplified and "TW" for traditional.
    static constexpr const char* Chinese_Simplified = "zh_CN";
    static constexpr const char* Chinese_Traditional = "zh_TW";
    static constexpr const char* Croatian = "hr_HR";
    static constexpr const char* Czech = "cs_CS";
    static constexpr const char* Danish = "da_DA";
    static constexpr const char* Dutch_Belgium = "nl_BE";
    static constexpr const char* Dutch = "nl_NL";
    // Plain English is a code of its own, separate from "en_US" and "en_GB"; asking for one does
    // not name the others.
    static constexpr const char* English = "en_EN";
    static constexpr const char* English_Australia = "en_AU";
    static constexpr const char* English_Belize = "en_BZ";
    static constexpr const char* English_Canada = "en_CA";
    static constexpr const char* English_Ireland = "en_IE";
    static constexpr const char* English_Jamaica = "en_JM";
    static constexpr const char* English_New_Zealand = "en_NZ";
    static constexpr const char* English_South_Africa = "en_ZA";
    static constexpr const char* English_Trinidad = "en_TT";
    static constexpr const char* English_United_Kingdom = "en_GB";
    static constexpr const char* English_United_States = "en_US";
    static constexpr const char* Estonian = "et_ET";
    static constexpr const char* Faeroese = "fo_FO";
    static constexpr const char* Farsi = "fa_FA";
    static constexpr const char* Finnish = "fi_FI";
    static constexpr const char* French_Belgium = "fr_BE";
    static constexpr const char* French_Canada = "fr_CA";
    static constexpr const char* French_Luxembourg = "fr_LU";
    static constexpr const char* French = "fr_FR";
    static constexpr const char* French_Switzerland = "fr_CH";
    static constexpr const char* Gaelic_Scotland = "gd_GD";
    static constexpr const char* German_Austria = "de_AT";
    static constexpr const char* German_Liechtenstein = "de_LI";
    static constexpr const char* German_Luxembourg = "de_LU";
    static constexpr const char* German = "de_DE";
    static constexpr const char* German_Switzerland = "de_CH";
    static constexpr const char* Greek = "el_EL";
    static constexpr const char* Hebrew = "he_HE";
    static constexpr const char* Hindi = "hi_HI";
    static constexpr const char* Hungarian = "hu_HU";
    static constexpr const char* Icelandic = "is_IS";
    static constexpr const char* Indonesian = "id_ID";
    static constexpr const char* Irish = "ga_GA";
    static constexpr const char* Italian = "it_IT";
    static constexpr const char* Italian_Switzerland = "it_CH";
    // Uses the real country code, so a doubled "ja_JA" would not match this constant.
    static constexpr const char* Japanese = "ja_JP";
    // The doubled form "ko_KO" belongs to `Korean_Johab` below, so deriving plain Korean by the
    // doubling pattern would select the wrong entry.
    static constexpr const char* Korean = "ko_KR";
    static constexpr const char* Korean_Johab = "ko_KO";
    static constexpr const char* Kurdish = "ku_KU";
    static constexpr const char* Latvian = "lv_LV";
    static constexpr const char* Lithuanian = "lt_LT";
    static constexpr const char* Macedonian_FYROM = "mk_MK";
    static constexpr const char* Malayalam = "ml_ML";
    static constexpr const char* Malaysian = "ms_MS";
    static constexpr const char* Maltese = "mt_MT";
    static constexpr const char* Norwegian = "no_NO";
    // The identifier contains a non-ASCII letter, so this header must be saved and compiled as
    // UTF-8, and callers must spell the name the same way.
    static constexpr const char* Norwegian_Bokmål = "nb_NB";
    static constexpr const char* Norwegian_Nynorsk = "nn_NN";
    static constexpr const char* Polish = "pl_PL";
    // Portuguese has no entry without a country; a caller has to choose between Brazil and
    // Portugal.
    static constexpr const char* Portuguese_Brazil = "pt_BR";
    static constexpr const char* Portuguese_Portugal = "pt_PT";
    static constexpr const char* Punjabi = "pa_PA";
    static constexpr const char* Rhaeto_Romanic = "rm_RM";
    static constexpr const char* Romanian = "ro_RO";
    static constexpr const char* Romanian_Republic_of_Moldova = "ro_MD";
    static constexpr const char* Russian = "ru_RU";
    static constexpr const char* Russian_Republic_of_Moldova = "ru_MD";
    static constexpr const char* Serbian = "sr_SR";
    static constexpr const char* Slovak = "sk_SK";
    static constexpr const char* Slovenian = "sl_SL";
    static constexpr const char* Sorbian = "sb_SB";
    static constexpr const char* Spanish_Argentina = "es_AR";
    static constexpr const char* Spanish_Bolivia = "es_BO";
    static constexpr const char* Spanish_Chile = "es_CL";
    static constexpr const char* Spanish_Colombia = "es_CO";
    static constexpr const char* Spanish_Costa_Rica = "es_CR";
    static constexpr const char* Spanish_Dominican_Republic = "es_DO";
    static constexpr const char* Spanish_Ecuador = "es_EC";
    static constexpr const char* Spanish_El_Salvador = "es_SV";
    static constexpr const char* Spanish_Guatemala = "es_GT";
    static constexpr const char* Spanish_Honduras = "es_HN";
    static constexpr const char* Spanish_Mexico = "es_MX";
    static constexpr const char* Spanish_Nicaragua = "es_NI";
    static constexpr const char* Spanish_Panama = "es_PA";
    static constexpr const char* Spanish_Paraguay = "es_PY";
    static constexpr const char* Spanish_Peru = "es_PE";
    static constexpr const char* Spanish_Puerto_Rico = "es_PR";
    // European Spanish is listed by country like its neighbours, as there is no plain `Spanish`
    // constant.
    static constexpr const char* Spanish_Spain = "es_ES";
    static constexpr const char* Spanish_Uruguay = "es_UT";
    static constexpr const char* Spanish_Venezuela = "es_VE";
    // The one code with digits, and six characters long where the others have five. Code that
    // splits a locale should cut at the underscore and not assume a two-letter region.
    static constexpr const char* Spanish_Latin_America = "es_419";
    // A device set to Swedish in Sweden usually reports "sv_SE", which is not in this list.
    // Platform locales need mapping to these constants before they are used in a request.
    static constexpr const char* Swedish = "sv_SV";
    static constexpr const char* Swedish_Finland = "sv_FI";
    static constexpr const char* Thai = "th_TH";
    static constexpr const char* Tsonga = "ts_TS";
    static constexpr const char* Tswana = "tn_TN";
    static constexpr const char* Turkish = "tr_TR";
    // "uk" is the language code for Ukrainian; the United Kingdom is "en_GB" above.
    static constexpr const char* Ukrainian = "uk_UK";
    static constexpr const char* Urdu = "ur_UR";
    static constexpr const char* Venda = "ve_VE";
    static constexpr const char* Vietnamese = "vi_VI";
    static constexpr const char* Welsh = "cy_CY";
    static constexpr const char* Xhosa = "xh_XH";
    // Uses the older language code "ji"; current ISO 639 lists Yiddish as "yi", so a modern
    // platform code will not match by text.
    static constexpr const char* Yiddish = "ji_JI";
    static constexpr const char* Zulu = "zu_ZU";

    /// Every constant as (name, code), in declaration order.
    static const std::vector<std::pair<std::string_view, std::string_view>>& All();
  };

  /// Translates every active `LocalizationAutoTranslate` in the loaded
  /// scenes (components on inactive objects, or disabled ones, are left as
  /// they are; they translate themselves when they are enabled).
  static void TranslateAllAutoTranslateComponents();
};

}  // namespace orvex
