/*
 * Compiles a PCRE2 pattern once and turns its matches into results that can be read by group name.
 * The constructor copies the name-to-number table out of the compiled code. Both public searches
 * then go through MatchAt, which runs one match and copies the matched texts. A Match therefore
 * stays valid after the subject and the pattern are gone.
 */
#include "sdk/core/named_group_regex.h"

// Must come before pcre2.h, which uses it to map the unsuffixed names to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <utility>

namespace orvex {

struct NamedGroupRegex::Code {
  pcre2_code* code = nullptr;
  /// (group name, group number) of every named group.
  std::vector<std::pair<std::string, uint32_t>> names;
  // Also runs when compilation fails and the constructor throws; pcre2_code_free accepts null.
  ~Code() { pcre2_code_free(code); }
};

namespace {

std::string ErrorText(int code) {
  PCRE2_UCHAR buffer[256];
  if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return "unknown error";
  return reinterpret_cast<const char*>(buffer);
}

// Owns the result block of one match, sized from the pattern so that each group has an offset
// pair. Copying is deleted because two owners would free the same block twice.
struct MatchData {
  explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {
    if (!data) throw std::bad_alloc();
  }
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
  pcre2_match_data* data;
};

}  // namespace

NamedGroupRegex::NamedGroupRegex(std::string pattern) : pattern_(std::move(pattern)), code_(std::make_unique<Code>()) {
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  // The length is passed explicitly, so the pattern may contain zero bytes. With PCRE2_UTF,
  // characters are UTF-8, but offsets still count bytes.
  code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern_.data()), pattern_.size(), PCRE2_UTF,
                              &error, &errorOffset, nullptr);
  if (!code_->code) {
    throw RegexError("pattern \"" + pattern_ + "\" does not compile at offset " + std::to_string(errorOffset) +
                     ": " + ErrorText(error));
  }
  uint32_t count = 0;
  uint32_t entrySize = 0;
  PCRE2_SPTR table = nullptr;
  pcre2_pattern_info(code_->code, PCRE2_INFO_NAMECOUNT, &count);
  pcre2_pattern_info(code_->code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
  pcre2_pattern_info(code_->code, PCRE2_INFO_NAMETABLE, &table);
  for (uint32_t i = 0; i < count; ++i) {
    // An entry is the group number in two bytes, high byte first, then the zero-terminated name.
    // Bytes 1 and 2 give 1 * 256 + 2 = 258.
    PCRE2_SPTR entry = table + i * entrySize;
    uint32_t number = (static_cast<uint32_t>(entry[0]) << 8) | entry[1];
    code_->names.emplace_back(reinterpret_cast<const char*>(entry + 2), number);
  }
}

// Defaulted here because unique_ptr needs the complete Code type to destroy it.
NamedGroupRegex::~NamedGroupRegex() = default;
NamedGroupRegex::NamedGroupRegex(NamedGroupRegex&&) noexcept = default;
NamedGroupRegex& NamedGroupRegex::operator=(NamedGroupRegex&&) noexcept = default;

std::optional<NamedGroupRegex::Match> NamedGroupRegex::MatchAt(std::string_view subject, std::size_t offset,
                                                              bool checked) const {
  MatchData match(code_->code);
  // The whole subject is passed with an offset, not a cut-off tail, so lookbehinds and anchors
  // still see the earlier text.
  int rc = pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), offset,
                       checked ? PCRE2_NO_UTF_CHECK : 0, match.data, nullptr);
  if (rc < 0) return std::nullopt;  // no match, or a text that is not valid UTF-8
  PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
  uint32_t pairs = pcre2_get_ovector_count(match.data);
  Match result;
  result.position_ = ovector[0];
  result.value_ = std::string(subject.substr(ovector[0], ovector[1] - ovector[0]));
  for (const auto& [name, number] : code_->names) {
    std::optional<std::string> text;
    // Group 2 has its bounds at ovector[4] and ovector[5].
    if (number < pairs && ovector[2 * number] != PCRE2_UNSET) {
      text = std::string(subject.substr(ovector[2 * number], ovector[2 * number + 1] - ovector[2 * number]));
    }
    result.groups_.emplace_back(name, std::move(text));
  }
  return result;
}

std::optional<NamedGroupRegex::Match> NamedGroupRegex::FirstMatch(std::string_view subject) const {
  return MatchAt(subject, 0);
}

std::vector<NamedGroupRegex::Match> NamedGroupRegex::Matches(std::string_view subject) const {
  std::vector<Match> found;
  std::size_t offset = 0;
  // The first call checks the whole text's UTF-8 (no match when it is not
  // valid); later calls start at a character boundary of the same text.
  while (offset <= subject.size()) {
    std::optional<Match> match = MatchAt(subject, offset, /*checked=*/!found.empty());
    if (!match) break;
    // A match at 4 of length 3 continues at 7. An empty match at 4 before a two-byte character
    // continues at 6; one at the end of the text moves past the size and ends the loop.
    std::size_t end = match->position_ + match->value_.size();
    if (end > match->position_) {
      offset = end;
    } else {
      // Step over one whole UTF-8 character after an empty match.
      offset = end + 1;
      while (offset < subject.size() && (static_cast<unsigned char>(subject[offset]) & 0xC0) == 0x80) ++offset;
    }
    found.push_back(std::move(*match));
  }
  return found;
}

std::optional<std::string> NamedGroupRegex::Match::Group(std::string_view name) const {
  for (const auto& [groupName, text] : groups_)
    if (groupName == name) return text;
  return std::nullopt;
}

}  // namespace orvex
