/*
 * Turns operations on a class name into calls on the process-wide runtime, passing the stored name
 * each time, so no handle caches anything about the class. FromClassObject goes the other way,
 * from an object back to a handle, and does not ask the runtime.
 */
#include "bridge/jclass.h"

#include <utility>

#include "bridge/runtime.h"
#include "bridge/runtime_internals.h"

namespace bridge {

JClass::JClass(std::string name) : name_(std::move(name)) {}

void JClass::CallStaticVoid(const std::string& method, const std::vector<JValue>& args) const {
  Runtime::Instance().InvokeStatic(name_, method, args, Returns::Nothing);
}

JValue JClass::InvokeStatic(const std::string& method, const std::vector<JValue>& args, Returns requested) const {
  return Runtime::Instance().InvokeStatic(name_, method, args, requested);
}

JValue JClass::GetStaticValue(const std::string& field) const {
  return Runtime::Instance().GetStaticValue(name_, field);
}

void JClass::SetStatic(const std::string& field, JValue value) const {
  Runtime::Instance().SetStatic(name_, field, std::move(value));
}

JObject JClass::New(const std::vector<JValue>& args) const { return Runtime::Instance().New(name_, args); }

JObject JClass::ClassObject() const { return Runtime::Instance().ClassObject(name_); }

std::optional<JClass> JClass::FromClassObject(const JObject& object) {
  if (object.ClassName() != ClassClassName) return std::nullopt;
  // A matching class name is not enough: JObject::Create can make such an object without state,
  // and the result is then absent.
  auto named = object.State<detail::ClassObjectName>();
  if (!named) return std::nullopt;
  return JClass(named->name);
}

}  // namespace bridge
