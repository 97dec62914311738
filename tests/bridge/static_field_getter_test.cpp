// Computed static fields: each read calls the getter (outside the bridge
// lock, so it may call the bridge itself), and a plain field of the same
// name replaces it again.

#include <gtest/gtest.h>

#include "bridge/jclass.h"
#include "bridge/jvalue.h"
#include "bridge/runtime.h"
#include "bridge/runtime_testing.h"

namespace bridge {
namespace {

TEST(StaticFieldGetterTest, EachReadCallsTheGetterUntilAPlainFieldReplacesIt) {
  testing::ResetRuntime();
  Runtime& runtime = Runtime::Instance();
  int reads = 0;
  runtime.RegisterClass("test.Enum").StaticFieldGetter("READY", [&reads, &runtime] {
    ++reads;
    runtime.HasClass("test.Enum");  // the getter may use the bridge
    return JValue(reads);
  });
  EXPECT_EQ(JClass("test.Enum").GetStatic<int32_t>("READY"), 1);
  EXPECT_EQ(JClass("test.Enum").GetStatic<int32_t>("READY"), 2);
  runtime.RegisterClass("test.Enum").StaticField("READY", JValue(7));
  EXPECT_EQ(JClass("test.Enum").GetStatic<int32_t>("READY"), 7);
  EXPECT_EQ(reads, 2);
  testing::ResetRuntime();
}

}  // namespace
}  // namespace bridge
