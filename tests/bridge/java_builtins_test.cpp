/*
 * Runs the built-in Java maps, their key sets and reflected string arrays through plain JClass and
 * JObject calls, with maps made either by a Java constructor or by JavaBuiltins::NewMap. Key order
 * is checked through KeysOf, which goes from key set to size to array to toArray. The last test
 * covers the failures, comparing Java exception class names.
 */
#include "bridge/java_builtins.h"

#include <gtest/gtest.h>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "tests/bridge/runtime_fixture.h"

namespace bridge {
namespace {

using test::JavaFailureOf;

class JavaBuiltinsTest : public test::RuntimeFixture {};

// The keys of a Java map, read the way the ads client reads adapter names:
// keySet, size, Array.newInstance(String.class, size), toArray.
std::vector<std::string> KeysOf(const JObject& map) {
  JObject keySet = map.Call<JObject>("keySet");
  // The array length comes from the map, so toArray fills it exactly: a shorter one would be
  // replaced and a longer one would keep leftover slots.
  int32_t size = map.Call<int32_t>("size");
  JValue array = JClass("java.lang.reflect.Array")
                     .CallStatic<JValue>("newInstance", {JValue(JClass("java.lang.String")), JValue(size)});
  return keySet.Call<std::vector<std::string>>("toArray", {array});
}

TEST_F(JavaBuiltinsTest, MapKeysComeBackInInsertionOrderThroughAStringArray) {
  JObject status = JObject::Create("com.x.Status");
  JObject map = JClass("java.util.HashMap").New();
  // Zeta, Alpha, Mid is neither sorted nor reversed, so only kept insertion order passes. The
  // values cover an object, a null and a string.
  map.CallVoid("put", {JValue("com.ads.Zeta"), JValue(status)});
  map.CallVoid("put", {JValue("com.ads.Alpha"), JValue()});
  map.CallVoid("put", {JValue("com.ads.Mid"), JValue("text")});
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"com.ads.Zeta", "com.ads.Alpha", "com.ads.Mid"}));
  EXPECT_EQ(map.Call<std::optional<JObject>>("get", {JValue("com.ads.Zeta")}), status);
  EXPECT_EQ(map.Call<std::optional<JObject>>("get", {JValue("com.ads.Alpha")}), std::nullopt);
  EXPECT_EQ(map.Call<JValue>("get", {JValue("com.ads.None")}), JValue());
  // get answers null both for a key holding null and for an unknown key; containsKey is what tells
  // Alpha from None.
  EXPECT_TRUE(map.Call<bool>("containsKey", {JValue("com.ads.Alpha")}));
  EXPECT_FALSE(map.Call<bool>("containsKey", {JValue("com.ads.None")}));
}

TEST_F(JavaBuiltinsTest, PutReplacesInPlaceAndRemoveShrinks) {
  // The repeated key a overwrites 1 with 3 but keeps its first position, so the size is 2 and a
  // still precedes b.
  JObject map = JavaBuiltins::NewMap({{"a", JValue(1)}, {"b", JValue(2)}, {"a", JValue(3)}});
  EXPECT_EQ(map.Call<int32_t>("size"), 2);
  EXPECT_EQ(map.Call<JValue>("get", {JValue("a")}), JValue(3));
  EXPECT_EQ(map.Call<JValue>("put", {JValue("b"), JValue(4)}), JValue(2)) << "put gives the previous value";
  EXPECT_EQ(map.Call<JValue>("put", {JValue("c"), JValue(5)}), JValue());
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"a", "b", "c"}));
  // Taken while the map has three keys; after one removal this same object must report 2.
  JObject keySet = map.Call<JObject>("keySet");
  EXPECT_EQ(map.Call<JValue>("remove", {JValue("a")}), JValue(3));
  EXPECT_EQ(map.Call<JValue>("remove", {JValue("a")}), JValue());
  EXPECT_EQ(keySet.Call<int32_t>("size"), 2) << "the key set is a live view";
  EXPECT_EQ(KeysOf(map), (std::vector<std::string>{"b", "c"}));
}

TEST_F(JavaBuiltinsTest, EmptyMapsGiveNoKeys) {
  EXPECT_TRUE(KeysOf(JClass("java.util.LinkedHashMap").New()).empty());
  EXPECT_TRUE(KeysOf(JavaBuiltins::NewMap()).empty());
}

TEST_F(JavaBuiltinsTest, ToArrayHandlesArraysOfAnySize) {
  JObject keySet = JavaBuiltins::NewMap({{"a", JValue(1)}, {"b", JValue(2)}}).Call<JObject>("keySet");
  EXPECT_EQ(keySet.Call<std::vector<std::string>>("toArray", {JValue::StringArray({})}),
            (std::vector<std::string>{"a", "b"}));
  // Two keys in four slots: a and b are written, slot 2 gets Java's end marker, a null that reads
  // as "" here, and slot 3 keeps its old w.
  EXPECT_EQ(keySet.Call<std::vector<std::string>>("toArray", {JValue::StringArray({"x", "y", "z", "w"})}),
            (std::vector<std::string>{"a", "b", "", "w"}));
}

TEST_F(JavaBuiltinsTest, BadArgumentsFailAsJavaWould) {
  JObject map = JavaBuiltins::NewMap();
  JValue stringClass(JClass("java.lang.String"));
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* exception;
  };
  // Create makes an object without running a constructor, so the last case has no map behind it
  // and size fails with a null pointer exception.
  const Case cases[] = {
      {"array of another class",
       [] { JClass("java.lang.reflect.Array").CallStatic<JValue>("newInstance", {JValue(JClass("java.lang.Object")), JValue(1)}); },
       JavaException::IllegalArgument},
      {"negative array size",
       [&] { JClass("java.lang.reflect.Array").CallStatic<JValue>("newInstance", {stringClass, JValue(-1)}); },
       "java.lang.NegativeArraySizeException"},
      {"missing argument", [&] { map.Call<JValue>("get"); }, JavaException::IllegalArgument},
      {"non-string key", [&] { map.Call<JValue>("get", {JValue(1)}); }, JavaException::ClassCast},
      {"map made without constructor", [] { JObject::Create("java.util.HashMap").Call<int32_t>("size"); },
       JavaException::NullPointer},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaFailureOf(c.call), c.exception) << c.name;
}

}  // namespace
}  // namespace bridge
