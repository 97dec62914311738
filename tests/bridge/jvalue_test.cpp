/*
 * Pins down the rules of JValue, the tagged value that carries arguments and results between C++
 * and Java, and of JObject, the shared handle to a Java object. A constructor fixes the kind; a
 * typed read returns the value, widens a number or throws a JavaException; equality and printing
 * respect the kind. The tests use no fixture: values and objects work here without any class being
 * registered first.
 */
#include "bridge/jvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "bridge/java_exception.h"
#include "tests/bridge/runtime_fixture.h"

namespace bridge {
namespace {

using test::JavaFailureOf;

TEST(JValueTest, EachConstructorGivesItsKind) {
  struct Case {
    JValue value;
    JType type;
  };
  // Null pointers and empty optionals all become Null, but an optional holding "" is a String:
  // presence decides, not content. The argument's C++ type picks between Int and Long and between
  // Float and Double.
  const Case cases[] = {
      {JValue(), JType::Null},
      {JValue(nullptr), JType::Null},
      {JValue(static_cast<const char*>(nullptr)), JType::Null},
      {JValue(std::optional<std::string>()), JType::Null},
      {JValue(std::optional<JObject>()), JType::Null},
      {JValue(true), JType::Bool},
      {JValue(int32_t{7}), JType::Int},
      {JValue(int64_t{7}), JType::Long},
      {JValue(1.5f), JType::Float},
      {JValue(1.5), JType::Double},
      {JValue("text"), JType::String},
      {JValue(std::string("text")), JType::String},
      {JValue(std::optional<std::string>("")), JType::String},
      {JValue(JObject::Create("a.B")), JType::Object},
      {JValue::StringArray({"a"}), JType::StringArray},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.Type(), c.type) << c.value.ToString();
}

TEST(JValueTest, TypedReadsReturnTheValue) {
  JObject object = JObject::Create("a.B");
  EXPECT_TRUE(JValue(true).AsBool());
  EXPECT_EQ(JValue(int32_t{-3}).AsInt(), -3);
  EXPECT_EQ(JValue(std::numeric_limits<int64_t>::max()).AsLong(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(JValue(0.25f).AsFloat(), 0.25f);
  EXPECT_EQ(JValue(0.1).AsDouble(), 0.1);
  EXPECT_EQ(JValue("héllo").AsString(), "héllo");
  EXPECT_EQ(JValue(object).AsObject(), object);
  EXPECT_EQ(JValue::StringArray({"x", "y"}).AsStringArray(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(JValue().AsOptionalString(), std::nullopt);
  EXPECT_EQ(JValue("").AsOptionalString(), std::optional<std::string>(""));
  EXPECT_EQ(JValue().AsOptionalObject(), std::nullopt);
}

TEST(JValueTest, NumbersWidenAsJavaWidens) {
  EXPECT_EQ(JValue(int32_t{5}).AsLong(), 5);
  EXPECT_EQ(JValue(int32_t{5}).AsFloat(), 5.0f);
  EXPECT_EQ(JValue(int32_t{5}).AsDouble(), 5.0);
  // 2 to the 40th does not fit in 32 bits yet is exact in a double, so a shortcut through int
  // would show.
  EXPECT_EQ(JValue(int64_t{1} << 40).AsDouble(), std::ldexp(1.0, 40));
  EXPECT_EQ(JValue(0.5f).AsDouble(), 0.5);
}

TEST(JValueTest, WrongKindOrNullRaisesJavaException) {
  struct Case {
    const char* name;
    std::function<void()> read;
    const char* exception;
  };
  // Narrowing is refused by kind, even for a 1 that would fit. The optional reads forgive null
  // alone: a wrong kind is still a ClassCast, while null in a plain read is a NullPointer.
  const Case cases[] = {
      {"long as int (narrowing)", [] { JValue(int64_t{1}).AsInt(); }, JavaException::ClassCast},
      {"double as float (narrowing)", [] { JValue(1.0).AsFloat(); }, JavaException::ClassCast},
      {"bool as int", [] { JValue(true).AsInt(); }, JavaException::ClassCast},
      {"int as bool", [] { JValue(int32_t{1}).AsBool(); }, JavaException::ClassCast},
      {"string as int", [] { JValue("5").AsInt(); }, JavaException::ClassCast},
      {"int as string", [] { JValue(int32_t{5}).AsString(); }, JavaException::ClassCast},
      {"int as optional string", [] { JValue(int32_t{5}).AsOptionalString(); }, JavaException::ClassCast},
      {"string as object", [] { JValue("x").AsOptionalObject(); }, JavaException::ClassCast},
      {"string array as string", [] { JValue::StringArray({}).AsString(); }, JavaException::ClassCast},
      {"null as bool", [] { JValue().AsBool(); }, JavaException::NullPointer},
      {"null as string", [] { JValue().AsString(); }, JavaException::NullPointer},
      {"null as object", [] { JValue().AsObject(); }, JavaException::NullPointer},
      {"null as string array", [] { JValue().AsStringArray(); }, JavaException::NullPointer},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaFailureOf(c.read), c.exception) << c.name;
}

TEST(JValueTest, FailureMessagesNameKindsButNeverValues) {
  try {
    JValue("secret-token-123").AsInt();
    FAIL() << "no exception";
  } catch (const JavaException& e) {
    // The text must not leak into what(), while the kind String must appear in the message to keep
    // it useful.
    EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    EXPECT_NE(e.Message().find("String"), std::string::npos) << e.Message();
  }
}

TEST(JValueTest, ToStringIsReadable) {
  JObject object = JObject::Create("com.x.Y");
  struct Case {
    JValue value;
    std::string text;
  };
  const Case cases[] = {
      {JValue(), "null"},
      {JValue(false), "false"},
      {JValue(int32_t{-12}), "-12"},
      {JValue(int64_t{12}), "12L"},
      {JValue(1.5f), "1.5f"},
      {JValue(2.0f), "2.0f"},
      {JValue(2.0), "2.0"},
      {JValue(0.1), "0.1"},
      {JValue(1e300), "1e+300"},
      {JValue("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\u0001\""},
      {JValue(object), "com.x.Y@" + std::to_string(object.Id())},
      {JValue::StringArray({"a", ""}), "[\"a\", \"\"]"},
      {JValue::StringArray({}), "[]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToString(), c.text);
}

TEST(JValueTest, EqualityComparesKindValueAndObjectIdentity) {
  JObject a = JObject::Create("a.A");
  JObject b = JObject::Create("a.A");
  EXPECT_EQ(JValue(a), JValue(a));
  EXPECT_NE(JValue(a), JValue(b));
  // Widening applies to reads and not to equality: an int 1 can be read as a long but does not
  // equal the long 1.
  EXPECT_NE(JValue(int32_t{1}), JValue(int64_t{1}));
  EXPECT_NE(JValue(""), JValue());
  EXPECT_EQ(JValue::StringArray({"a"}), JValue::StringArray({"a"}));
  EXPECT_NE(JValue::StringArray({"a"}), JValue::StringArray({"b"}));
}

TEST(JObjectTest, CopiesShareOneObjectAndItsState) {
  struct Counter {
    int value = 0;
  };
  JObject original = JObject::Create("a.Counter", std::make_shared<Counter>());
  JObject copy = original;
  // Writing 4 through the copy and reading it through the original proves that copying a JObject
  // copies the handle and not the state.
  copy.State<Counter>()->value = 4;
  EXPECT_EQ(original.State<Counter>()->value, 4);
  EXPECT_EQ(copy, original);
  EXPECT_EQ(copy.Id(), original.Id());
  EXPECT_NE(JObject::Create("a.Counter").Id(), original.Id());
  EXPECT_EQ(original.State<std::string>(), nullptr) << "state of another type reads as none";
  EXPECT_EQ(JObject::Create("a.B").State<Counter>(), nullptr);
  EXPECT_FALSE(original.IsProxy());
}

}  // namespace
}  // namespace bridge
