#pragma once
// CatalogueReader: the fast path of `OrvexGameDataHelper::UpdateOrvexGameData`.
//
// The catalogue is the largest document the SDK reads. Reading it into the
// `OrvexGameData` records and then converting those into catalogue objects
// holds every string twice over and costs several times the parse itself, so
// this reader parses the text itself and builds the catalogue objects in
// place:
// - simdjson's first stage checks the UTF-8, closes the strings and lists
//   every token's position. It runs on the text where it lies when the
//   caller's std::string has room for the bytes the reader may read past the
//   end (as simdjson's own parse does); otherwise on a padded copy.
// - Each record is read in two steps: its members' token positions are
//   collected into one slot per known name (a perfect hash on the key's
//   length and first two bytes, the length taken from the token positions),
//   then the slots are read in declaration order, so the branches meet the
//   members in the same order whatever the key order.
// - Each object is built in place (`CatalogueBuilder`, a friend of the
//   catalogue types, reads members straight into a new object); strings
//   without escapes are copied straight from the text; doubles whose digits
//   and power of ten are exact take one multiplication or division (the
//   correctly rounded result), others go to std::from_chars.
// It accepts exactly what the records reader accepts for `OrvexGameData`
// (same member names, kinds, ranges, null rules, duplicate keys); anything
// it is not sure of makes it give up, and the caller then reads the text
// with `JsonHelper`, which decides and reports failures. So this reader
// never reports an error of its own and can only be stricter, never more
// lenient, than the records reader (the game-data fuzzer checks that both
// agree, on a copy and in place).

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
