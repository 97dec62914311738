/*
 * Looks up a component's translation, shapes it and hands it to the label beside it. `Awake` and
 * `OnEnable` both end in `TranslateTextComponent`, which picks the lookup by mode, then applies
 * capitals, prefix and suffix in that order. The upper-casing helpers above it work on raw UTF-8
 * bytes and share one process-wide locale object.
 */
#include "sdk/live_ops/localization_auto_translate.h"

#include <locale.h>
#include <wctype.h>

#include <optional>

#include "engine/log.h"
#include "engine/ui/text_label.h"
#include "sdk/core/orvex.h"
#include "sdk/live_ops/localization_helper.h"

namespace orvex {
namespace {

/// The C library's Unicode case tables ("C.UTF-8"), or null when the
/// system has none (then only ASCII letters are upper-cased).
locale_t UnicodeLocale() {
  // Created on first use and kept for the life of the process, so it is never passed to
  // `freelocale`.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// U+00C9 takes the two-byte branch: 0xC9 >> 6 is 3, giving 0xC3, and 0xC9 & 0x3F is 9, giving
// 0x89.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// Upper-cases UTF-8 text code point by code point; bytes that are not
/// valid UTF-8 are kept as they are.
std::string ToUpper(const std::string& text) {
  const locale_t locale = UnicodeLocale();
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // stray continuation byte such as 0x89 fits no case and gets 0.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    bool valid = length != 0 && i + length <= text.size();
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; valid && k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      // Only one byte is skipped, so a valid character right after a broken sequence is still
      // recognised.
      out += text[i];
      ++i;
      continue;
    }
    char32_t upper = c;
    if (c < 0x80) {
      if (c >= 'a' && c <= 'z') upper = c - 'a' + 'A';
    } else if (locale != static_cast<locale_t>(nullptr)) {
      upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), locale));
    }
    if (length == 1) {
      out += static_cast<char>(upper);
    } else if (upper == c) {
      // Unchanged characters are copied from the source; changed ones are encoded anew because the
      // capital may need a different number of bytes.
      out.append(text, i, length);
    } else {
      AppendUtf8(out, upper);
    }
    i += length;
  }
  return out;
}

}  // namespace

void LocalizationAutoTranslate::TranslateTextComponent() {
  if (!LocalizationHelper::isLocalizationAvailable || LocalizationKey.empty()) return;
  OrvexAndroidImplementation& sdk = Orvex::Instance();
  std::optional<std::string> translation;
  switch (TranslateMode) {
    case AutoTranslateMode::Simple:
      translation = sdk.GetLocalization(LocalizationKey, LocalizationKey);
      break;
    case AutoTranslateMode::ArgumentsList:
      translation = sdk.GetLocalization(LocalizationKey, LocalizationKey, TranslateArguments);
      break;
    case AutoTranslateMode::Dictionary: {
      OrderedMap<std::string> arguments;
      for (const TranslateDictionaryEntry& entry : TranslateDictionary) {
        // Checked before the insert, since the assignment below would silently overwrite the
        // earlier value.
        if (arguments.find(entry.Key) != arguments.end()) {
          engine::Log::Warning("LocalizationAutoTranslate: the key \"" + entry.Key + "\" of \"" + LocalizationKey +
                               "\" appears twice in its dictionary; the text is not translated");
          return;
        }
        arguments[entry.Key] = entry.Value;
      }
      translation = sdk.GetLocalization(LocalizationKey, LocalizationKey, arguments);
      break;
    }
    default:
      return;
  }
  std::string text = translation.value_or(std::string());
  // Runs before the framing, so the prefix and suffix keep their own case.
  if (AllCaps) text = ToUpper(text);
  if (!PrefixValue.empty()) text = PrefixValue + text;
  if (!SuffixValue.empty()) text += SuffixValue;
  LocalizationValue = text;
  if (auto* label = GetComponent<engine::TextLabel>()) label->text = LocalizationValue;
}

void LocalizationAutoTranslate::Awake() {
  // An enabled component is translated by OnEnable, which follows at once.
  if (!Enabled()) TranslateTextComponent();
}

void LocalizationAutoTranslate::OnEnable() { TranslateTextComponent(); }

}  // namespace orvex
