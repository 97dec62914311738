#pragma once
// CatalogueReader: the fast path of `OrvexGameDataHelper::UpdateOrvexGameData`.
//
// The catalogue is the largest document the SDK reads. Reading it into the
// `OrvexGameData` records and then converting those into catalogue objects
// holds every string twice over and costs several times the parse itself, so
// this reader parses the text itself (after simdjson's first stage, which
// checks UTF-8 and finds the tokens) and builds the catalogue objects
// directly, reading each record's members in declaration order whatever the
// order of its keys. It accepts exactly what the records reader accepts for
// `OrvexGameData` (same member names, kinds, ranges, null rules, duplicate
// keys); anything it is not sure of makes it give up, and the caller then
// reads the text with `JsonHelper`, which decides and reports failures. So
// this reader never reports an error of its own and can only be stricter,
// never more lenient, than the records reader (the game-data fuzzer checks
// that both agree).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/game_data/bundle.h"
#include "sdk/game_data/currency.h"
#include "sdk/game_data/item.h"
#include "sdk/game_data/tab.h"

namespace orvex {

class CatalogueReader {
 public:
  /// A catalogue document read into new objects.
  struct Document {
    /// The text was the JSON literal null: a document that changes nothing.
    bool isNull = false;
    std::vector<Currency> currencies;
    std::vector<Item> items;
    std::vector<Bundle> bundles;
    std::vector<Tab> tabs;
  };

  /// The document, or nullopt when the fast path cannot read `text` (the
  /// caller then reads it with the records reader).
  static std::optional<Document> TryRead(std::string_view text);
  /// The same; reads the text in place (without a copy) when its spare
  /// capacity holds the bytes the reader may read past its end.
  static std::optional<Document> TryRead(const std::string& text);
  static std::optional<Document> TryRead(const char* text) { return TryRead(std::string_view(text)); }

 private:
  /// `readable`: how many bytes past the text's end may be read.
  static std::optional<Document> Read(std::string_view text, std::size_t readable);
};

}  // namespace orvex
