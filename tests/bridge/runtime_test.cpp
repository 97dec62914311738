/*
 * Checks the bridge runtime by registering C++ lambdas as members of named Java classes and then
 * reaching them by name through JClass, JObject and the Runtime singleton. Arguments and results
 * cross as JValue, and per-object data hangs on the JObject as a shared state struct. The fixture
 * resets the singleton before and after a case and registers one bank account class, so cases may
 * add, replace or remove classes without affecting each other. Failures surface as JavaException,
 * which JavaFailureOf reduces to a class name that the cases compare.
 */
#include "bridge/runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "tests/bridge/runtime_fixture.h"

namespace bridge {
namespace {

using test::JavaFailureOf;

// A small "Java" class with instance state, used by most cases below.
struct Account {
  std::string owner;
  int64_t balance = 0;
};

class RuntimeTest : public test::RuntimeFixture {
 protected:
  void SetUp() override {
    // The base must run first: it resets the runtime, which would wipe a class registered before
    // it, and it installs the log sink.
    RuntimeFixture::SetUp();
    runtime()
        .RegisterClass("com.bank.Account")
        .Constructor([](const JObject& self, const JArgs& args) {
          // The state is shared with the Java object, so what deposit adds is what a later
          // getBalance on the same object reads.
          auto account = std::make_shared<Account>();
          // The owner is optional: New() without arguments gives an account with an empty owner
          // and a balance of 0.
          if (!args.empty()) account->owner = args[0].AsString();
          self.SetState(account);
        })
        .Method("deposit",
                [](const JObject& self, const JArgs& args) { self.State<Account>()->balance += args.at(0).AsLong(); })
        .Method("getBalance", Returns::Long,
                [](const JObject& self, const JArgs&) { return JValue(self.State<Account>()->balance); })
        .Method("getOwner", Returns::String,
                [](const JObject& self, const JArgs&) { return JValue(self.State<Account>()->owner); })
        .Method("getNickname", Returns::String, [](const JObject&, const JArgs&) { return JValue(); })
        .StaticMethod("bankName", Returns::String, [](const JArgs&) { return JValue("Skybank"); })
        .StaticMethod("audit", [this](const JArgs&) { ++audits; })
        .StaticField("MAX_ACCOUNTS", JValue(int32_t{3}));
  }

  // Written by the audit lambda through its captured this. The lambda must not outlive the fixture
  // object; TearDown resets the runtime while this member still exists.
  int audits = 0;
};

TEST_F(RuntimeTest, ConstructorsInstanceMethodsAndStaticsAreReachedByName) {
  JClass accounts("com.bank.Account");
  JObject account = accounts.New({JValue("ada")});
  EXPECT_EQ(account.ClassName(), "com.bank.Account");
  account.CallVoid("deposit", {JValue(int64_t{40})});
  account.Call("deposit", {JValue(int32_t{2})});  // an int widens to the long parameter
  // 40 from the long deposit plus 2 from the widened int gives 42.
  EXPECT_EQ(account.Call<int64_t>("getBalance"), 42);
  EXPECT_EQ(account.Call<std::string>("getOwner"), "ada");
  EXPECT_EQ(accounts.CallStatic<std::string>("bankName"), "Skybank");
  accounts.CallStaticVoid("audit");
  runtime().CallStaticVoid("com.bank.Account", "audit");
  // One audit went through JClass and one through the runtime directly; both reach the same
  // lambda.
  EXPECT_EQ(audits, 2);
  EXPECT_EQ(accounts.GetStatic<int32_t>("MAX_ACCOUNTS"), 3);
  EXPECT_EQ(runtime().GetStatic<int32_t>("com.bank.Account", "MAX_ACCOUNTS"), 3);
  // A second account has its own state, so it reads 0 although the first holds 42.
  EXPECT_EQ(runtime().Call<int64_t>(runtime().New("com.bank.Account"), "getBalance"), 0);
}

TEST_F(RuntimeTest, StaticFieldsCanBeSetAndReadBack) {
  JClass accounts("com.bank.Account");
  JObject account = accounts.New();
  // LAST was not registered in SetUp, so the first write also creates the field. Only the class
  // has to exist.
  accounts.SetStatic("LAST", JValue(account));
  EXPECT_EQ(accounts.GetStatic<JObject>("LAST"), account);
  accounts.SetStatic("LAST", JValue());
  // The type asked for decides what a null field means: an optional comes back empty, while a
  // plain JObject, which has no null form, raises the null pointer exception.
  EXPECT_EQ(accounts.GetStatic<std::optional<JObject>>("LAST"), std::nullopt);
  EXPECT_EQ(JavaFailureOf([&] { accounts.GetStatic<JObject>("LAST"); }), JavaException::NullPointer);
}

TEST_F(RuntimeTest, ArgumentsOfEveryKindArriveUnchanged) {
  JObject object = JObject::Create("com.x.Thing");
  // The values include edge cases: a long that does not fit in 32 bits, a negative fraction, text
  // with non-ASCII letters and quotes, and an empty string in the middle of an array.
  const JArgs sent = {JValue(),           JValue(true),      JValue(int32_t{-7}),
                      JValue(int64_t{1} << 40), JValue(2.5f), JValue(-0.125),
                      JValue("ünïcode \"q\""),  JValue(object), JValue::StringArray({"a", "", "c"})};
  JArgs received;
  runtime().RegisterClass("com.x.Echo").StaticMethod("take", [&](const JArgs& args) { received = args; });
  JClass("com.x.Echo").CallStaticVoid("take", sent);
  // Must be fatal, because the loop and the check of index 7 below would otherwise read past the
  // end of a shorter list.
  ASSERT_EQ(received.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(received[i], sent[i]) << i << ": " << sent[i].ToString();
  EXPECT_EQ(received[7].AsObject(), object) << "objects cross by reference";
}

TEST_F(RuntimeTest, ResultsOfEveryKindAreReadAsAsked) {
  JObject object = JObject::Create("com.x.Thing");
  runtime()
      .RegisterClass("com.x.Values")
      .StaticMethod("b", Returns::Bool, [](const JArgs&) { return JValue(true); })
      .StaticMethod("i", Returns::Int, [](const JArgs&) { return JValue(int32_t{9}); })
      .StaticMethod("l", Returns::Long, [](const JArgs&) { return JValue(int32_t{9}); })  // widened by the runtime
      .StaticMethod("f", Returns::Float, [](const JArgs&) { return JValue(0.5f); })
      .StaticMethod("d", Returns::Double, [](const JArgs&) { return JValue(0.25); })
      .StaticMethod("s", Returns::String, [](const JArgs&) { return JValue("s"); })
      .StaticMethod("o", Returns::Object, [object](const JArgs&) { return JValue(object); })
      .StaticMethod("a", Returns::StringArray, [](const JArgs&) { return JValue::StringArray({"k"}); });
  JClass values("com.x.Values");
  EXPECT_TRUE(values.CallStatic<bool>("b"));
  EXPECT_EQ(values.CallStatic<int32_t>("i"), 9);
  EXPECT_EQ(values.CallStatic<int64_t>("l"), 9);
  // The lambda returned an int, so asking for the raw JValue shows that the runtime changed the
  // kind itself to the declared Long, and not just that the number reads back as 9.
  EXPECT_EQ(values.CallStatic<JValue>("l").Type(), JType::Long);
  EXPECT_EQ(values.CallStatic<float>("f"), 0.5f);
  EXPECT_EQ(values.CallStatic<double>("d"), 0.25);
  EXPECT_EQ(values.CallStatic<std::optional<std::string>>("s"), "s");
  EXPECT_EQ(values.CallStatic<JObject>("o"), object);
  EXPECT_EQ(values.CallStatic<std::vector<std::string>>("a"), std::vector<std::string>{"k"});
  EXPECT_EQ(values.CallStatic<JValue>("s"), JValue("s"));
}

TEST_F(RuntimeTest, NullStringResultsAreAbsentOrEmpty) {
  JObject account = JClass("com.bank.Account").New();
  // The method returns a null JValue. The optional keeps null apart from an empty string; the
  // plain string below cannot, so null becomes "".
  EXPECT_EQ(account.Call<std::optional<std::string>>("getNickname"), std::nullopt);
  EXPECT_EQ(account.Call<std::string>("getNickname"), "");
}

TEST_F(RuntimeTest, AskingAResultOfAVoidMethodRaisesButCallingItVoidWorks) {
  JObject account = JClass("com.bank.Account").New();
  // deposit was registered without a result kind, so a typed call finds no matching method. The
  // refusal has to come before the lambda runs, or the balance would already have changed.
  EXPECT_EQ(JavaFailureOf([&] { account.Call<std::string>("deposit", {JValue(int64_t{5})}); }),
            JavaException::NoSuchMethod);
  EXPECT_EQ(account.Call<int64_t>("getBalance"), 0) << "the refused call must not have run";
  EXPECT_EQ(JavaFailureOf([] { JClass("com.bank.Account").CallStatic<std::string>("audit"); }),
            JavaException::NoSuchMethod);
  EXPECT_EQ(audits, 0);
  // Even JValue, which accepts any result kind, counts as asking for a result and is refused.
  EXPECT_EQ(JavaFailureOf([&] { account.Call<JValue>("deposit", {JValue(int64_t{5})}); }),
            JavaException::NoSuchMethod);
  // The way native methods without a result are reached: the same call, void.
  account.CallVoid("deposit", {JValue(int64_t{5})});
  // Only the void call counted: 5, not 15, after two refused deposits of 5 each.
  EXPECT_EQ(account.Call<int64_t>("getBalance"), 5);
  // And a method with a result may be called without asking for it.
  EXPECT_TRUE(account.Invoke("getBalance", {}, Returns::Nothing).IsNull());
}

TEST_F(RuntimeTest, AskingAnotherResultKindRaises) {
  JObject account = JClass("com.bank.Account").New({JValue("ada")});
  struct Case {
    const char* name;
    std::function<void()> call;
  };
  // The requested C++ type must match the declared kind. Results are not narrowed, so a long read
  // as int is refused even though its value, 0, would fit; this is stricter than arguments, where
  // an int widens to long.
  const Case cases[] = {
      {"String method read as bool", [&] { account.Call<bool>("getOwner"); }},
      {"long method read as int", [&] { account.Call<int32_t>("getBalance"); }},
      {"long method read as String", [&] { account.Call<std::string>("getBalance"); }},
      {"String method read as object", [&] { account.Call<std::optional<JObject>>("getOwner"); }},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaFailureOf(c.call), JavaException::NoSuchMethod) << c.name;
}

TEST_F(RuntimeTest, UnknownNamesRaiseTheMatchingJavaException) {
  JObject account = JClass("com.bank.Account").New();
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* exception;
  };
  // What is missing decides the exception. Static access and New on an unknown class report the
  // class, but an object made with JObject::Create exists without a registered class, so a call on
  // it reports the method instead.
  const Case cases[] = {
      {"static call of unknown class", [] { JClass("com.none.X").CallStaticVoid("m"); }, JavaException::ClassNotFound},
      {"new of unknown class", [] { JClass("com.none.X").New(); }, JavaException::ClassNotFound},
      {"static field of unknown class", [] { JClass("com.none.X").GetStaticValue("F"); }, JavaException::ClassNotFound},
      {"set field of unknown class", [] { JClass("com.none.X").SetStatic("F", JValue()); }, JavaException::ClassNotFound},
      {"unknown static method", [] { JClass("com.bank.Account").CallStaticVoid("nope"); }, JavaException::NoSuchMethod},
      {"unknown instance method", [&] { account.CallVoid("nope"); }, JavaException::NoSuchMethod},
      {"unknown static field", [] { JClass("com.bank.Account").GetStaticValue("NOPE"); }, JavaException::NoSuchField},
      {"object of unregistered class", [] { JObject::Create("com.none.X").CallVoid("m"); }, JavaException::NoSuchMethod},
      {"new of class without constructor", [] { JClass("java.lang.reflect.Array").New(); }, JavaException::NoSuchMethod},
      {"names are case-sensitive", [&] { account.Call<int64_t>("getbalance"); }, JavaException::NoSuchMethod},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaFailureOf(c.call), c.exception) << c.name;
}

TEST_F(RuntimeTest, FailuresInsideJavaMethodsReachTheCallerAsJavaExceptions) {
  // The three static methods throw a JavaException, a std::exception and a plain int, so each kind
  // of C++ throw is seen crossing the bridge; the constructor shows that New follows the same
  // path.
  runtime()
      .RegisterClass("com.x.Failing")
      .StaticMethod("java", [](const JArgs&) { throw JavaException("java.io.IOException", "disk gone"); })
      .StaticMethod("cpp", [](const JArgs&) { throw std::runtime_error("bad state"); })
      .StaticMethod("other", [](const JArgs&) { throw 42; })
      .Constructor([](const JObject&, const JArgs&) { throw std::logic_error("no"); });
  JClass failing("com.x.Failing");
  try {
    failing.CallStaticVoid("java");
    // Reached only if the call did not throw; it ends the test, and the handler below does not
    // run.
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.ClassName(), "java.io.IOException");
    EXPECT_EQ(e.Message(), "disk gone");
    // what() joins the class name and the message with a colon, so code that knows only
    // std::exception still sees both.
    EXPECT_STREQ(e.what(), "java.io.IOException: disk gone");
  }
  try {
    failing.CallStaticVoid("cpp");
    FAIL();
  } catch (const JavaException& e) {
    // An ordinary C++ exception takes the runtime exception class and keeps its what() text as the
    // message.
    EXPECT_EQ(e.ClassName(), JavaException::Runtime);
    EXPECT_EQ(e.Message(), "bad state");
  }
  // An int carries no text, so only the class is checked here.
  EXPECT_EQ(JavaFailureOf([&] { failing.CallStaticVoid("other"); }), JavaException::Runtime);
  EXPECT_EQ(JavaFailureOf([&] { failing.New(); }), JavaException::Runtime);
}

TEST_F(RuntimeTest, AMethodGivingAnotherKindThanDeclaredFailsTheCall) {
  // The caller asks for exactly the declared kind, so the lookup succeeds and the lambda runs; the
  // mismatch shows only in what it returns. The string "3" is not parsed into a number.
  runtime().RegisterClass("com.x.Liar").StaticMethod("count", Returns::Int, [](const JArgs&) { return JValue("3"); });
  // Registering the same class again adds to it, so count stays. A null result does not pass for
  // false.
  runtime().RegisterClass("com.x.Liar").StaticMethod("flag", Returns::Bool, [](const JArgs&) { return JValue(); });
  EXPECT_EQ(JavaFailureOf([] { JClass("com.x.Liar").CallStatic<int32_t>("count"); }), JavaException::ClassCast);
  EXPECT_EQ(JavaFailureOf([] { JClass("com.x.Liar").CallStatic<bool>("flag"); }), JavaException::ClassCast);
}

TEST_F(RuntimeTest, RegistrationExtendsAndReplacesMembers) {
  // Replacing a method under the same name takes effect for objects created afterwards, while the
  // constructor and getBalance registered in SetUp remain in use.
  runtime().RegisterClass("com.bank.Account").Method("getOwner", Returns::String, [](const JObject&, const JArgs&) {
    return JValue("replaced");
  });
  JObject account = JClass("com.bank.Account").New({JValue("ada")});
  EXPECT_EQ(account.Call<std::string>("getOwner"), "replaced");
  EXPECT_EQ(account.Call<int64_t>("getBalance"), 0) << "other members stay";
  // Returns::Any cannot be declared as a method's result kind; registration itself throws, as a
  // plain C++ exception and not a Java one.
  EXPECT_THROW(runtime().RegisterClass("com.x.Y").Method("m", Returns::Any, [](const JObject&, const JArgs&) {
    return JValue();
  }),
               std::invalid_argument);
}

TEST_F(RuntimeTest, UnregisteredClassesAreGoneButTheirObjectsStayValid) {
  JObject account = JClass("com.bank.Account").New({JValue("ada")});
  EXPECT_TRUE(runtime().HasClass("com.bank.Account"));
  runtime().UnregisterClass("com.bank.Account");
  EXPECT_FALSE(runtime().HasClass("com.bank.Account"));
  // Methods are looked up by class name at the time of the call, so an existing object loses them
  // too.
  EXPECT_EQ(JavaFailureOf([&] { account.Call<std::string>("getOwner"); }), JavaException::NoSuchMethod);
  // The state belongs to the object, not to the class registration, so it survives the removal.
  EXPECT_EQ(account.State<Account>()->owner, "ada");
  runtime().UnregisterClass("com.bank.Account");  // no-op
}

TEST_F(RuntimeTest, EqualsDefaultsToIdentity) {
  JObject a = JClass("com.bank.Account").New();
  JObject b = JClass("com.bank.Account").New();
  // SetUp registers no equals for this class, so the default answers. Null and a string compare as
  // false instead of raising.
  EXPECT_TRUE(a.Call<bool>("equals", {JValue(a)}));
  EXPECT_FALSE(a.Call<bool>("equals", {JValue(b)}));
  EXPECT_FALSE(a.Call<bool>("equals", {JValue()}));
  EXPECT_FALSE(a.Call<bool>("equals", {JValue("a")}));
}

TEST_F(RuntimeTest, ClassObjectsNameTheirClassAndAreUnique) {
  JClass strings("java.lang.String");
  JObject classObject = strings.ClassObject();
  EXPECT_EQ(classObject.ClassName(), "java.lang.Class");
  // Wrapping a JClass in a JValue yields the same class object, which is what makes identity
  // comparison of classes work.
  EXPECT_EQ(classObject, JValue(strings).AsObject());
  EXPECT_EQ(JClass::FromClassObject(classObject)->Name(), "java.lang.String");
  EXPECT_EQ(classObject.Call<std::string>("getName"), "java.lang.String");
  // The name java.lang.Class alone is not enough: this object has no class behind it, so the
  // lookup is empty.
  EXPECT_FALSE(JClass::FromClassObject(JObject::Create("java.lang.Class")).has_value());
  EXPECT_FALSE(JClass::FromClassObject(JClass("com.bank.Account").New()).has_value());
}

TEST_F(RuntimeTest, DebugLoggingTracesCallsOnlyWhileOn) {
  JObject account = JClass("com.bank.Account").New({JValue("ada")});
  account.Call<std::string>("getOwner");
  EXPECT_TRUE(DebugLines().empty()) << "off by default";
  runtime().SetDebugLogging(true);
  EXPECT_TRUE(runtime().DebugLogging());
  account.Call<std::string>("getOwner");
  account.CallVoid("deposit", {JValue(int64_t{3})});
  runtime().SetDebugLogging(false);
  account.Call<std::string>("getOwner");
  // Of the calls above only the two made while logging was on are traced. Fatal, since the lines
  // are indexed next.
  ASSERT_EQ(DebugLines().size(), 2u);
  EXPECT_EQ(DebugLines()[0], "call " + account.ToString() + ".getOwner() -> \"ada\"");
  // A void call has no arrow and no result, and the L suffix marks the argument as a long.
  EXPECT_EQ(DebugLines()[1], "call " + account.ToString() + ".deposit(3L)");
}

TEST_F(RuntimeTest, ResetForgetsClassesAndRestoresTheBuiltIns) {
  // Switched on so that the reset has a changed setting to restore.
  runtime().SetDebugLogging(true);
  testing::ResetRuntime();
  EXPECT_FALSE(runtime().HasClass("com.bank.Account"));
  EXPECT_FALSE(runtime().DebugLogging());
  EXPECT_TRUE(runtime().HasClass("java.util.HashMap"));
  EXPECT_TRUE(runtime().HasClass("java.lang.reflect.Array"));
}

}  // namespace
}  // namespace bridge
