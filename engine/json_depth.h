#pragma once
// How deeply a JSON text nests its arrays and objects, found by one pass over
// the bytes without building anything. Values from outside the process (wire
// lines, content files, bundle manifests, stored values) are checked with it
// before they are parsed, because copying, dumping or describing a parsed
// value recurses once per level: a few hundred kilobytes of brackets would
// otherwise overflow the stack of whichever thread touches the value.

#include <cstddef>
#include <string_view>

namespace engine {

/// The deepest level any text from outside may nest; far above what any of
/// our own files or messages use, far below what the stack can take.
inline constexpr std::size_t kMaxJsonDepth = 100;

/// The nesting depth of `text`: 0 for a scalar, 1 for `[]` or `{"a":1}`.
/// Brackets inside strings do not count. Counting stops once `limit` is
/// passed (the result is then `limit + 1`), so a hostile text costs no more
/// than a pass up to that point.
std::size_t JsonTextDepth(std::string_view text, std::size_t limit = kMaxJsonDepth);

/// True when `text` nests no deeper than `limit`.
inline bool JsonDepthWithin(std::string_view text, std::size_t limit = kMaxJsonDepth) {
  return JsonTextDepth(text, limit) <= limit;
}

}  // namespace engine
