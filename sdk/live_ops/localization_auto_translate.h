#pragma once
// LocalizationAutoTranslate: a component placed next to a text widget that
// fills the widget with the translation of its key.
//
// It translates when it wakes, each time it is enabled, and on demand
// (`TranslateTextComponent`), but only while translations are loaded
// (`LocalizationHelper::isLocalizationAvailable`); a locale becoming
// available re-translates every active one. The text is looked up with the
// key itself as the default value, upper-cased when `AllCaps`, framed by the
// prefix and suffix, kept in `LocalizationValue` and written into the
// `engine::TextLabel` on the same object (nothing is written when there is
// none). Texts are data: they are shown as they are, never interpreted.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "sdk/core/records.h"

namespace orvex {

/// How `LocalizationAutoTranslate` passes arguments to the lookup.
enum class AutoTranslateMode : int32_t {
  Simple = 0,         ///< key only
  ArgumentsList = 1,  ///< `TranslateArguments` as a list
  Dictionary = 2,     ///< `TranslateDictionary` as named arguments
};

/// One named argument of `Dictionary` mode.
struct TranslateDictionaryEntry {
  std::string Key;
  std::string Value;
};

class LocalizationAutoTranslate : public engine::Cloneable<LocalizationAutoTranslate> {
 public:
  // ---- set in the scene ----
  /// The translation key; nothing is translated while it is empty.
  std::string LocalizationKey;
  bool AllCaps = false;
  /// Put in front of the translation when not empty.
  std::string PrefixValue;
  /// Put after the translation when not empty.
  std::string SuffixValue;
  AutoTranslateMode TranslateMode = AutoTranslateMode::Simple;
  std::vector<std::string> TranslateArguments;
  /// Keys must be distinct: a repeated key stops the lookup.
  std::vector<TranslateDictionaryEntry> TranslateDictionary;

  /// The last text written (also kept when there is no text widget).
  std::string LocalizationValue;

  /// Translates now (see the file comment). A mode outside the three, or a
  /// repeated dictionary key (one warning line), keeps the previous
  /// `LocalizationValue` and writes nothing.
  void TranslateTextComponent();

  void Awake() override;
  void OnEnable() override;
};

}  // namespace orvex

ORVEX_ENUM(orvex::AutoTranslateMode, {"Simple", orvex::AutoTranslateMode::Simple},
           {"ArgumentsList", orvex::AutoTranslateMode::ArgumentsList},
           {"Dictionary", orvex::AutoTranslateMode::Dictionary})
