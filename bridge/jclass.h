#pragma once
// JClass: a Java class named by its fully qualified name ("java.lang.String",
// "com.velmora.sdk.ads.VelmoraAds"). A light handle: it holds only the name
// and looks the class up in the process runtime on every use, so it may be
// made before the class is registered.

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "bridge/jobject.h"
#include "bridge/jvalue.h"

namespace bridge {

/// A Java class by name.
class JClass {
 public:
  /// The class named `name` (dots as separators, "$" before nested classes).
  explicit JClass(std::string name);

  const std::string& Name() const { return name_; }

  /// Calls the static method `method` asking for a result of type `R` (the
  /// types of `JObject::Call`).
  /// @throws JavaException for an unknown class or method, a result asked of
  /// a method that returns nothing or of another type, or a Java failure.
  template <class R = void>
  R CallStatic(const std::string& method, const std::vector<JValue>& args = {}) const {
    if constexpr (std::is_void_v<R>) {
      InvokeStatic(method, args, Returns::Nothing);
    } else {
      return JResult<R>::From(InvokeStatic(method, args, JResult<R>::kind));
    }
  }
  /// `CallStatic<void>`.
  void CallStaticVoid(const std::string& method, const std::vector<JValue>& args = {}) const;
  /// The untyped static call.
  JValue InvokeStatic(const std::string& method, const std::vector<JValue>& args, Returns requested) const;

  /// Reads the static field `field` as `T` (bool, numbers, std::string,
  /// std::optional<std::string>, JObject, std::optional<JObject>, JValue...).
  /// @throws JavaException for an unknown class or field, or a wrong type.
  template <class T>
  T GetStatic(const std::string& field) const {
    return JResult<T>::From(GetStaticValue(field));
  }
  /// The static field's value as stored.
  JValue GetStaticValue(const std::string& field) const;
  /// Sets the static field `field` (creating it), as Java code of the class
  /// would. @throws JavaException for an unknown class.
  void SetStatic(const std::string& field, JValue value) const;

  /// Constructs a new object of the class with `args`.
  /// @throws JavaException for an unknown class, a class without constructor,
  /// or a failure in the constructor.
  JObject New(const std::vector<JValue>& args = {}) const;

  /// The "java.lang.Class" object that stands for this class when passed as
  /// an argument (`Array.newInstance(String.class, n)`); the class need not be
  /// registered. The same object every time for the same name.
  JObject ClassObject() const;
  /// The class a "java.lang.Class" object stands for; absent for any other
  /// object.
  static std::optional<JClass> FromClassObject(const JObject& object);

  /// The Java class name of class objects.
  static constexpr const char* ClassClassName = "java.lang.Class";

 private:
  std::string name_;
};

}  // namespace bridge
