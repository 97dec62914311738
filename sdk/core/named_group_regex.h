#pragma once
// NamedGroupRegex: a compiled PCRE2 pattern with named groups, `(?<name>...)`.
// Used by crash reporting to read stack frames; usable by anyone who needs a
// pattern with named groups.
//
// A compiled pattern is immutable and may be matched from several threads at
// once (each match has its own match data).

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

/// The pattern text does not compile.
class RegexError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NamedGroupRegex {
 public:
  /// One match: the whole matched text and the named groups that took part.
  class Match {
   public:
    /// The matched text.
    const std::string& Value() const { return value_; }
    /// Offset of the match in the subject, in bytes.
    std::size_t Position() const { return position_; }
    /// The text of group `name`, or absent when that group did not take part
    /// in the match (or the pattern has no such group).
    std::optional<std::string> Group(std::string_view name) const;

   private:
    friend class NamedGroupRegex;
    std::string value_;
    std::size_t position_ = 0;
    std::vector<std::pair<std::string, std::optional<std::string>>> groups_;
  };

  /// Compiles `pattern` (UTF-8). Throws RegexError when it does not compile.
  explicit NamedGroupRegex(std::string pattern);
  ~NamedGroupRegex();
  NamedGroupRegex(NamedGroupRegex&&) noexcept;
  NamedGroupRegex& operator=(NamedGroupRegex&&) noexcept;

  const std::string& Pattern() const { return pattern_; }

  /// The first match in `subject`, or absent.
  std::optional<Match> FirstMatch(std::string_view subject) const;
  /// Every non-overlapping match, left to right (an empty match advances by
  /// one character).
  std::vector<Match> Matches(std::string_view subject) const;

 private:
  /// `checked`: the subject's UTF-8 was already found valid, so PCRE2 need
  /// not check it again (it would check the whole rest of the text on
  /// every call, which made Matches quadratic).
  std::optional<Match> MatchAt(std::string_view subject, std::size_t offset, bool checked = false) const;

  struct Code;
  std::string pattern_;
  std::unique_ptr<Code> code_;
};

}  // namespace orvex
