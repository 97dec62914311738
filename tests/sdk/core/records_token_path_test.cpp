// The records reader's two paths: the token walk that decides most reads and
// the DOM walk it falls back to. Every text must read to the same value on
// both, or fail on both with the same message; the texts the token walk is
// meant to decide must really be decided there.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/records.h"

namespace records_token_test {

// The values leave a gap between 0 and 5, so a text that gives the enum by number, such as
// "kind":5, shows that the number is taken as the value and not as a position in the list of
// names.
enum class Kind { Plain, Fancy = 5 };

}  // namespace records_token_test

// Stands outside the namespace, so Kind is spelled out in full, and before Node, which has a
// member of this type. The strings are what a text may use in place of the number; "Other" is not
// among them and must fail.
ORVEX_ENUM(records_token_test::Kind, {"Plain", records_token_test::Kind::Plain},
           {"Fancy", records_token_test::Kind::Fancy})

namespace records_token_test {
namespace {

using orvex::JsonError;
using orvex::JsonHelper;
using orvex::OrderedMap;
using Json = nlohmann::ordered_json;

// Node holds this record directly, in an optional, behind a shared pointer and in a list, so the
// same small text goes through each kind of holder.
struct Leaf {
  int32_t a = 0;
  std::optional<std::string> b;
  ORVEX_RECORD(Leaf, a, b)
};

// The target of nearly every case: one member for each kind of value under test, with keys in the
// texts equal to the member names. A new kind of member needs an entry in the ORVEX_RECORD list as
// well as a value in the "everyKind" text, or that case no longer covers the whole record.
struct Node {
  bool flag = false;
  int32_t i32 = 0;
  int64_t i64 = 0;
  uint32_t u32 = 0;
  // Narrower than d on purpose: 3.5e38 is a valid double but lies past the largest float, about
  // 3.4e38, so "floatOverflow" can fail only on the conversion.
  float f = 0;
  double d = 0;
  std::string text;
  std::optional<std::string> maybeText;
  Kind kind = Kind::Plain;
  Json anyValue;
  Leaf leaf;
  std::optional<Leaf> maybeLeaf;
  std::shared_ptr<Leaf> sharedLeaf;
  std::vector<int32_t> numbers;
  // std::vector<bool> packs its elements and cannot hand out a bool& to one of them, so a reader
  // cannot fill it in place like the other lists.
  std::vector<bool> bits;
  std::vector<Leaf> leaves;
  // std::map sorts its keys, so {"z":1,"a":2} is written back with a first, on both paths.
  std::map<std::string, int32_t> sortedMap;
  OrderedMap<Json> properties;
  // The shared pointer lets Node contain itself while the type is still incomplete, and it allows
  // null elements, which "everyKind" uses.
  std::vector<std::shared_ptr<Node>> children;
  ORVEX_RECORD(Node, flag, i32, i64, u32, f, d, text, maybeText, kind, anyValue, leaf, maybeLeaf, sharedLeaf, numbers,
               bits, leaves, sortedMap, properties, children)
};

/// What one read gave: the value written back, or the error message; and
/// whether the token walk decided it.
struct Outcome {
  // Holds either the written value or an error message, so two outcomes are alike only if failed
  // is equal too.
  std::string result;
  bool failed = false;
  bool onTokens = false;
};

// Reads text as a T with the token walk switched on or off. The value is compared by writing it
// back to JSON, so T needs no equality operator and one string comparison covers all of its
// members. The switch and the "last read" flag live outside this function, so the order matters:
// set the switch, read, take the flag, set the switch back. Only JsonError counts as an outcome;
// another exception leaves the function and fails the test.
template <class T>
Outcome ReadWith(bool tokens, const std::string& text) {
  orvex::records::UseTokenPath(tokens);
  Outcome outcome;
  try {
    outcome.result = JsonHelper::getJSONFromObject(JsonHelper::getObjectFromJson<T>(text));
  } catch (const JsonError& e) {
    outcome.result = e.what();
    outcome.failed = true;
  }
  // Describes the most recent read, so it is taken before another read can replace it.
  outcome.onTokens = orvex::records::LastReadUsedTokenPath();
  // Turns the token walk on again whatever was asked for, so a DOM read does not change the path
  // of the reads that follow.
  orvex::records::UseTokenPath(true);
  return outcome;
}

// Says what the read with the token walk enabled must show; the DOM read has to agree in every
// case. A failed read never counts as decided on tokens, so kError also implies that onTokens is
// false.
enum class Expect {
  kTokens,    // reads, decided on the token walk
  kFallback,  // reads, after the token walk gave up
  kError,     // fails on both
};

struct Case {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores, as gtest requires.
  const char* name;
  std::string text;
  Expect expect;
};

// Deep(2, "1") gives [[1]], and an empty inner leaves the innermost array empty. levels must not
// be negative, since the cast to size_t would turn it into a huge count.
std::string Deep(int levels, const std::string& inner) {
  return std::string(static_cast<std::size_t>(levels), '[') + inner + std::string(static_cast<std::size_t>(levels), ']');
}

// The cases fix where each path ends. Nesting of 150 arrays stays on the token walk, 230 goes to
// the DOM walk and 300 fails on both. A key repeated in a record or in sortedMap makes the token
// walk give up, while one repeated inside a Json value does not. Unknown members are skipped but
// still checked: a bad escape, a doubled comma or invalid UTF-8 inside one fails the whole read.
std::vector<Case> Cases() {
  // Sets every member of Node. The i64 value is -(2^53 + 1), which a double cannot hold, so a
  // detour through floating point would change it; the u32 value is 2^32 - 1, the largest that
  // fits.
  const std::string all =
      R"({"flag":true,"i32":-5,"i64":-9007199254740993,"u32":4294967295,"f":1.5,"d":0.1,"text":"t",)"
      R"("maybeText":"m","kind":"Fancy","anyValue":{"x":[1,2.5,"s",null,true,{"y":{}}]},"leaf":{"a":1,"b":"x"},)"
      R"("maybeLeaf":{"a":2},"sharedLeaf":{"b":null},"numbers":[1,2,3],"bits":[true,false],)"
      R"("leaves":[{"a":1},{"b":"q","a":2}],"sortedMap":{"z":1,"a":2},"properties":{"p":1,"q":[{}],"r":"s"},)"
      R"("children":[{"i32":7,"children":[{"text":"deep"}]},null]})";
  // Number cases sit right at the limits: 2147483648 is one past the largest int32, and
  // 9223372036854775808 is 2^63, one past the largest int64. A real is accepted for an integer
  // when it is whole and in range, so 1e3 reads as 1000 while 0.5 and 3e9 into an int32 fail. Each
  // text with a syntax error has to fail even if the damaged part comes after members that read
  // well.
  return {
      // Decided on the token walk.
      {"everyKind", all, Expect::kTokens},
      {"everyKindShuffled",
       R"({"children":[{"children":[{"text":"deep"}],"i32":7}],"properties":{"r":"s","p":1},"leaves":[{"a":2,"b":"q"}],)"
       R"("u32":1,"kind":5,"bits":[false],"f":-0.0,"flag":false,"sortedMap":{"a":2,"z":1},"leaf":{"b":"x","a":1}})",
       Expect::kTokens},
      {"whitespaceEverywhere", " \n\t{ \"i32\" : 1 ,\r\n \"numbers\" : [ 1 , 2 ] , \"leaf\" : { \"a\" : 3 } } \n",
       Expect::kTokens},
      {"emptyContainers", R"({"numbers":[],"leaves":[],"sortedMap":{},"properties":{},"anyValue":[],"leaf":{}})",
       Expect::kTokens},
      {"nullForEveryKind",
       R"({"flag":null,"i32":null,"text":null,"maybeText":null,"kind":null,"anyValue":null,"leaf":null,)"
       R"("maybeLeaf":null,"sharedLeaf":null,"numbers":null,"sortedMap":null,"properties":null,"children":null})",
       Expect::kTokens},
      {"unknownMembersOfEveryKind",
       R"({"u1":{"a":[1,{"b":null}],"c":"\u00e9"},"i32":1,"u2":[],"u3":-1.5e-3,"u4":"x\"y","u5":true,"u6":null})",
       Expect::kTokens},
      {"escapes", R"({"text":"a\"b\\c\/d\b\f\n\r\t\u00e9\ud83d\ude00","properties":{"k\u00e9":"\u0041"}})",
       Expect::kTokens},
      {"escapedKeyNamesAMember", R"({"i\u0033\u0032":12,"leaf":{"\u0061":4}})", Expect::kTokens},
      {"integersWrittenAsReals", R"({"i32":3.0,"i64":1e3,"u32":2E+2,"leaf":{"a":-0}})", Expect::kTokens},
      {"negativeZeros", R"({"d":-0,"f":-0.0,"anyValue":[-0,-0.0,-0e0,0e-5]})", Expect::kTokens},
      {"numbersInJsonValues",
       R"({"anyValue":[18446744073709551615,-9223372036854775808,9223372036854775807,1234567890123456789,)"
       R"(1e-320,1.7976931348623157e308,123456789012345678901234567890e-10,0.30000000000000004]})",
       Expect::kTokens},
      {"enumByNumber", R"({"kind":5})", Expect::kTokens},
      {"duplicateKeysInJsonValues", R"({"properties":{"a":1,"b":2,"a":{"c":3,"c":4}},"anyValue":{"x":1,"x":[2]}})",
       Expect::kTokens},
      {"nestingWithinTheWalk", R"({"anyValue":)" + Deep(150, "1") + "}", Expect::kTokens},
      {"rootNull", "null", Expect::kTokens},

      // Read after the token walk gives up: the DOM walk decides.
      {"repeatedMember", R"({"i32":1,"leaf":{"a":1,"a":2},"i32":3})", Expect::kFallback},
      {"repeatedMemberThenNull", R"({"leaf":{"a":5,"a":null}})", Expect::kFallback},
      {"repeatedMapKey", R"({"sortedMap":{"a":1,"b":2,"a":3}})", Expect::kFallback},
      {"escapedMapKey", R"({"sortedMap":{"\u0061":1}})", Expect::kFallback},
      {"nestingBeyondTheWalk", R"({"anyValue":)" + Deep(230, "1") + "}", Expect::kFallback},

      // Fail on both paths with the same message.
      {"empty", "", Expect::kError},
      {"onlyWhitespace", "  \n", Expect::kError},
      {"garbage", "x", Expect::kError},
      {"trailingValue", R"({} {})", Expect::kError},
      {"trailingBrace", R"({}})", Expect::kError},
      {"leadingComma", R"(,{})", Expect::kError},
      {"missingColon", R"({"i32" 1})", Expect::kError},
      {"missingComma", R"({"i32":1 "u32":2})", Expect::kError},
      {"missingValue", R"({"i32":})", Expect::kError},
      {"trailingCommaInArray", R"({"numbers":[1,]})", Expect::kError},
      {"trailingCommaInObject", R"({"leaf":{"a":1,}})", Expect::kError},
      {"keyNotAString", R"({"leaf":{1:2}})", Expect::kError},
      {"spaceSeparatedElements", R"({"numbers":[1 2]})", Expect::kError},
      {"truncatedLiteral", R"({"flag":tru})", Expect::kError},
      {"literalWithSuffix", R"({"flag":truex})", Expect::kError},
      {"nullPrefix", R"({"anyValue":nul})", Expect::kError},
      {"leadingZero", R"({"i32":01})", Expect::kError},
      {"bareMinus", R"({"anyValue":-})", Expect::kError},
      {"fractionWithoutDigits", R"({"d":1.})", Expect::kError},
      {"exponentWithoutDigits", R"({"d":1e})", Expect::kError},
      {"leadingPlus", R"({"d":+1})", Expect::kError},
      {"leadingDot", R"({"d":.5})", Expect::kError},
      {"notANumber", R"({"d":NaN})", Expect::kError},
      {"numberTooLarge", R"({"anyValue":1e400})", Expect::kError},
      {"integerTooLong", R"({"anyValue":123456789012345678901})", Expect::kError},
      {"badEscape", R"({"text":"\x"})", Expect::kError},
      {"loneSurrogate", R"({"text":"\ud800"})", Expect::kError},
      {"badEscapeInSkippedMember", R"({"unknown":{"deep":["\q"]},"i32":1})", Expect::kError},
      {"malformedInSkippedMember", R"({"unknown":[1,2,,3],"i32":1})", Expect::kError},
      {"invalidUtf8InSkippedMember", "{\"unknown\":\"\xC3\x28\",\"i32\":1}", Expect::kError},
      {"unclosedString", R"({"text":"abc})", Expect::kError},
      {"controlCharacter", "{\"text\":\"a\tb\"}", Expect::kError},
      {"unclosedObject", R"({"leaf":{"a":1})", Expect::kError},
      {"unclosedArray", R"({"numbers":[1,2})", Expect::kError},
      {"mismatchedBrackets", R"({"numbers":[1,2}])", Expect::kError},
      {"tooDeep", R"({"anyValue":)" + Deep(300, "") + "}", Expect::kError},
      {"int32OutOfRange", R"({"i32":2147483648})", Expect::kError},
      {"uint32Negative", R"({"u32":-1})", Expect::kError},
      {"int64FromUnsigned", R"({"i64":9223372036854775808})", Expect::kError},
      {"fractionIntoInteger", R"({"leaf":{"a":0.5}})", Expect::kError},
      {"realOutOfRangeForInteger", R"({"i32":3e9})", Expect::kError},
      {"floatOverflow", R"({"f":3.5e38})", Expect::kError},
      {"stringIntoInteger", R"({"i32":"1"})", Expect::kError},
      {"numberIntoString", R"({"leaves":[{"b":1}]})", Expect::kError},
      {"numberIntoBool", R"({"bits":[1]})", Expect::kError},
      {"nullInBoolList", R"({"bits":[null,true]})", Expect::kTokens},
      {"objectIntoList", R"({"numbers":{}})", Expect::kError},
      {"arrayIntoRecord", R"({"leaf":[]})", Expect::kError},
      {"arrayIntoMap", R"({"properties":[1]})", Expect::kError},
      {"unknownEnumName", R"({"kind":"Other"})", Expect::kError},
      {"enumNumberOutOfRange", R"({"kind":1e10})", Expect::kError},
      {"enumFraction", R"({"kind":1.5})", Expect::kError},
      {"errorAfterRepeatedMember", R"({"i32":1,"i32":2,"u32":-1})", Expect::kError},
      {"errorDeepInAList", R"({"children":[{},{"children":[{"leaves":[{"a":"x"}]}]}]})", Expect::kError},
      {"rootArrayForRecord", "[1]", Expect::kError},
  };
}

class RecordsTokenPathTest : public ::testing::TestWithParam<Case> {
 protected:
  // The quiet setting is global to the process. gtest calls TearDown even after a failed ASSERT,
  // so one failing case does not silence the log for later tests.
  void SetUp() override { engine::Log::SetQuiet(true); }
  void TearDown() override { engine::Log::SetQuiet(false); }
};

TEST_P(RecordsTokenPathTest, BothPathsAgree) {
  const Case& c = GetParam();
  const Outcome tokens = ReadWith<Node>(true, c.text);
  const Outcome dom = ReadWith<Node>(false, c.text);
  // Shows that the switch really took effect; otherwise the comparison below could set the token
  // walk against itself.
  EXPECT_FALSE(dom.onTokens);
  // Compared on its own, because a string value and an error message could have the same text.
  // Both results are printed, as either side may be the wrong one.
  EXPECT_EQ(tokens.failed, dom.failed) << tokens.result << "\n" << dom.result;
  EXPECT_EQ(tokens.result, dom.result);
  switch (c.expect) {
    case Expect::kTokens:
      EXPECT_FALSE(tokens.failed) << tokens.result;
      // Agreement alone would still hold if the token walk gave up on everything and left the work
      // to the DOM walk; this check catches such a silent loss.
      EXPECT_TRUE(tokens.onTokens) << "the token walk gave up";
      break;
    case Expect::kFallback:
      // Together with the equal failed flags above, this also shows that the DOM read succeeded.
      EXPECT_FALSE(tokens.failed) << tokens.result;
      EXPECT_FALSE(tokens.onTokens) << "expected the DOM walk to decide";
      break;
    case Expect::kError:
      EXPECT_TRUE(tokens.failed) << tokens.result;
      EXPECT_FALSE(tokens.onTokens);
      break;
  }
}

// A string with spare capacity is read where it is: the bytes past its end
// (digits and a quote here, as another text left them) must change nothing.
TEST_P(RecordsTokenPathTest, ReadsAlikeInPlace) {
  const Case& c = GetParam();
  std::string inPlace = c.text;
  // Comes before the appends so that their 203 bytes fit in the 256 spare ones and the buffer does
  // not move.
  inPlace.reserve(c.text.size() + 256);
  inPlace.append(200, '7');
  inPlace.append("\"]}");
  // Shrinking only moves the end: the digits, quote and brackets stay in the buffer behind the
  // terminator. A reader that ran past the end could take them for more digits, a closing quote or
  // closing brackets.
  inPlace.resize(c.text.size());
  // Guards the setup: if the string had lost its spare room, the comparison below would prove
  // nothing.
  ASSERT_GE(inPlace.capacity() - inPlace.size(), 64u);
  // Building from a string_view takes only the characters of the text, so this string carries
  // nothing of another buffer's leftovers.
  const Outcome copied = ReadWith<Node>(true, std::string(std::string_view(c.text)));
  const Outcome read = ReadWith<Node>(true, inPlace);
  EXPECT_EQ(read.failed, copied.failed) << read.result;
  EXPECT_EQ(read.result, copied.result);
  // Equal results are not enough, as a fallback could hide a walk that was misled by the bytes
  // behind the text.
  EXPECT_EQ(read.onTokens, copied.onTokens);
}

// Runs each TEST_P of the fixture once per case. The generator takes the suffix from the case's
// name, so a failure reads like BothPathsAgree/rootNull instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Texts, RecordsTokenPathTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Roots other than a record take the token walk too.
TEST(RecordsTokenPathRootTest, ListsMapsAndPlainValuesAgree) {
  // A plain TEST has no fixture to restore the log. The body uses only EXPECT checks, which do not
  // return early, so the last line is reached after a failed check too.
  engine::Log::SetQuiet(true);
  // The tag carries the root type as a std::type_identity, so no value of that type has to be made
  // for the call. The token outcome is returned for the caller to check who decided or whether the
  // read failed.
  const auto both = [](auto tag, const std::string& text) {
    using T = typename decltype(tag)::type;
    const Outcome tokens = ReadWith<T>(true, text);
    const Outcome dom = ReadWith<T>(false, text);
    EXPECT_EQ(tokens.result, dom.result) << text;
    EXPECT_EQ(tokens.failed, dom.failed) << text;
    return tokens;
  };
  EXPECT_TRUE(both(std::type_identity<std::vector<Leaf>>{}, R"([{"a":1},{"b":"x"},null])").onTokens);
  EXPECT_TRUE(both(std::type_identity<std::map<std::string, Leaf>>{}, R"({"k":{"a":2},"j":{}})").onTokens);
  EXPECT_TRUE(both(std::type_identity<OrderedMap<Json>>{}, R"({"k":[1],"j":{"a":null}})").onTokens);
  EXPECT_TRUE(both(std::type_identity<int32_t>{}, "42").onTokens);
  EXPECT_TRUE(both(std::type_identity<double>{}, " 2.5 ").onTokens);
  EXPECT_TRUE(both(std::type_identity<std::string>{}, R"("\u00e9")").onTokens);
  EXPECT_TRUE(both(std::type_identity<Json>{}, R"({"a":[true,false,null]})").onTokens);
  // In this and the next two texts the beginning would read well alone, 42, 4 or one empty record,
  // so they fail only if the reader insists on a complete text.
  EXPECT_TRUE(both(std::type_identity<int32_t>{}, "42 43").failed);
  EXPECT_TRUE(both(std::type_identity<int32_t>{}, "4x").failed);
  EXPECT_TRUE(both(std::type_identity<std::vector<Leaf>>{}, "[{}").failed);
  engine::Log::SetQuiet(false);
}

// A root scalar runs up to the text's end: what follows in the buffer is
// not part of it.
TEST(RecordsTokenPathRootTest, ScalarsEndWithTheText) {
  engine::Log::SetQuiet(true);
  // Builds text with after left in its spare capacity; after must stay within 256 bytes, or the
  // append would move the buffer. Returning the local by move or elision keeps that buffer,
  // whereas a copy could drop the leftovers.
  const auto spare = [](const std::string& text, const std::string& after) {
    std::string s = text;
    s.reserve(text.size() + 256);
    s.append(after);
    s.resize(text.size());
    return s;
  };
  EXPECT_EQ(ReadWith<int32_t>(true, spare("42", std::string(100, '7'))).result, "42");
  EXPECT_EQ(ReadWith<double>(true, spare("2.5", "e9 " + std::string(100, ' '))).result, "2.5");
  EXPECT_EQ(ReadWith<bool>(true, spare("true", std::string(100, 'x'))).result, "true");
  EXPECT_EQ(ReadWith<std::string>(true, spare(R"("ab")", std::string(100, '"'))).result, R"("ab")");
  // The list is not closed within the text, so the read must fail whatever the buffer held behind
  // it.
  EXPECT_TRUE(ReadWith<std::vector<int32_t>>(true, spare("[1,2", "]" + std::string(100, ' '))).failed);
  engine::Log::SetQuiet(false);
}

// A read that gives up part way leaves nothing of its first attempt behind.
TEST(RecordsTokenPathRootTest, FallbackAfterPartialReadGivesTheCompleteValue) {
  // This test calls the helper directly instead of through ReadWith, so it sets the switch itself.
  orvex::records::UseTokenPath(true);
  // The repeated i32 comes in the last member, after numbers, properties and leaves have been
  // read. If the DOM walk added to that first attempt, numbers would come out as 1,2,1,2.
  const auto node = JsonHelper::getObjectFromJson<Node>(
      R"({"numbers":[1,2],"properties":{"a":1},"leaves":[{"a":1}],"children":[{"i32":1,"i32":2}]})");
  EXPECT_FALSE(orvex::records::LastReadUsedTokenPath());
  EXPECT_EQ(node.numbers, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(node.properties.size(), 1u);
  ASSERT_EQ(node.leaves.size(), 1u);
  ASSERT_EQ(node.children.size(), 1u);
  // With a repeated key the last value wins, so 2 and not 1.
  EXPECT_EQ(node.children[0]->i32, 2);
}

// A member whose reader reads an embedded JSON text: its failure is a
// JsonError from inside the walk.
struct WithEmbedded {
  // Travels as a string that itself holds JSON, as in {"inner":"{\"a\":2}","after":1}.
  Leaf inner;
  int32_t after = 0;
  // Takes the string from the outer reader, then runs a complete second read on it while the outer
  // one is still under way. A JsonError from the inner read passes through the outer walk. record
  // must point to a WithEmbedded, since the cast is unchecked.
  static void ReadInner(orvex::records::Reader& r, void* record) {
    std::string text;
    orvex::records::ReadValue(r, text);
    static_cast<WithEmbedded*>(record)->inner = JsonHelper::getObjectFromJson<Leaf>(text);
  }
  // Written by hand because inner needs its own reader and writer. The writer mirrors ReadInner by
  // putting the Leaf's JSON into a string, so a value is written in the form it was read from. The
  // static local is built once, on the first call.
  static const orvex::records::RecordInfo& RecordInfo() {
    static const orvex::records::RecordInfo info(
        "WithEmbedded", {{"inner", &ReadInner,
                          [](orvex::records::Writer& w, const void* record) {
                            orvex::records::WriteValue(
                                w, JsonHelper::getJSONFromObject(static_cast<const WithEmbedded*>(record)->inner));
                          }},
                         orvex::records::Member<&WithEmbedded::after>("after")});
    return info;
  }
};

TEST(RecordsTokenPathRootTest, AFailingEmbeddedReadIsJudgedLikeTheDomPathJudgesIt) {
  engine::Log::SetQuiet(true);
  // The three texts cover an embedded failure inside a malformed outer text, the same failure
  // inside a well-formed one, and a read that succeeds.
  for (const std::string text : {R"({"inner":"{\"a\":\"x\"}","after":1,})",  // the outer text is malformed too
                                 R"({"inner":"{\"a\":\"x\"}","after":1})", R"({"inner":"{\"a\":2}","after":1})"}) {
    const Outcome tokens = ReadWith<WithEmbedded>(true, text);
    const Outcome dom = ReadWith<WithEmbedded>(false, text);
    EXPECT_EQ(tokens.failed, dom.failed) << text;
    EXPECT_EQ(tokens.result, dom.result) << text;
  }
  // The embedded text is valid JSON with a wrong type, so "malformed" can only refer to the outer
  // trailing comma. The walk meets the embedded failure first and must still report the outer one.
  EXPECT_NE(ReadWith<WithEmbedded>(true, R"({"inner":"{\"a\":\"x\"}","after":1,})").result.find("malformed"),
            std::string::npos);
  engine::Log::SetQuiet(false);
}

}  // namespace
}  // namespace records_token_test
