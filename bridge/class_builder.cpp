/*
 * Registers a class's methods, constructor, static fields and fallback with the bridge runtime.
 * Callables are first wrapped in shared, immutable objects; the step then takes the runtime's
 * mutex, gets the class entry through EntryForUpdate and swaps the new member in. Registering the
 * same name again therefore replaces the earlier member. Every step returns the builder, so calls
 * can be chained.
 */
#include "bridge/class_builder.h"

#include <stdexcept>
#include <utility>

#include "bridge/runtime.h"
#include "bridge/runtime_internals.h"

namespace bridge {

namespace {

// `Any` is only ever asked for; a method declares what it gives.
void RequireDeclarable(Returns returns) {
  if (returns == Returns::Any) throw std::invalid_argument("a method cannot declare an 'any' result");
}

}  // namespace

// Each step replaces the member under the runtime's lock; what it replaces is
// released after the lock, since a replaced lambda's captures are user code.

ClassBuilder& ClassBuilder::StaticMethod(const std::string& name, Returns returns, StaticMethodFn fn) {
  // Checked before anything is allocated or locked, so a refused declaration leaves the class
  // entry as it was.
  RequireDeclarable(returns);
  auto entry = std::make_shared<const detail::StaticMethodEntry>(detail::StaticMethodEntry{returns, std::move(fn)});
  // Declared outside the locked block so that its destructor runs after the mutex is released. It
  // stays null for a new name, because operator[] creates an empty slot.
  std::shared_ptr<const detail::StaticMethodEntry> old;
  {
    std::lock_guard<std::mutex> lock(runtime_->mutex_);
    old = std::exchange(runtime_->EntryForUpdate(className_)->staticMethods[name], std::move(entry));
  }
  return *this;
}

ClassBuilder& ClassBuilder::Method(const std::string& name, Returns returns, InstanceMethodFn fn) {
  RequireDeclarable(returns);
  auto entry =
      std::make_shared<const detail::InstanceMethodEntry>(detail::InstanceMethodEntry{returns, std::move(fn)});
  std::shared_ptr<const detail::InstanceMethodEntry> old;
  {
    std::lock_guard<std::mutex> lock(runtime_->mutex_);
    old = std::exchange(runtime_->EntryForUpdate(className_)->methods[name], std::move(entry));
  }
  return *this;
}

ClassBuilder& ClassBuilder::Constructor(ConstructorFn fn) {
  auto shared = std::make_shared<const ConstructorFn>(std::move(fn));
  std::shared_ptr<const ConstructorFn> old;
  {
    std::lock_guard<std::mutex> lock(runtime_->mutex_);
    old = std::exchange(runtime_->EntryForUpdate(className_)->constructor, std::move(shared));
  }
  return *this;
}

ClassBuilder& ClassBuilder::StaticField(const std::string& name, JValue value) {
  JValue old;
  std::shared_ptr<const StaticFieldFn> oldGetter;
  {
    std::lock_guard<std::mutex> lock(runtime_->mutex_);
    auto entry = runtime_->EntryForUpdate(className_);
    old = std::exchange(entry->staticFields[name], std::move(value));
    // A name has either a fixed value or a getter, so setting the value drops the getter. Moving
    // it out before the erase keeps its captures alive until the lock is gone.
    auto getter = entry->staticFieldGetters.find(name);
    if (getter != entry->staticFieldGetters.end()) {
      oldGetter = std::move(getter->second);
      entry->staticFieldGetters.erase(getter);
    }
  }
  return *this;
}

ClassBuilder& ClassBuilder::StaticFieldGetter(const std::string& name, StaticFieldFn fn) {
  auto shared = std::make_shared<const StaticFieldFn>(std::move(fn));
  std::shared_ptr<const StaticFieldFn> old;
  {
    std::lock_guard<std::mutex> lock(runtime_->mutex_);
    auto entry = runtime_->EntryForUpdate(className_);
    // The counterpart of the erase in StaticField: whichever of the two was called last for a name
    // decides how it is read.
    entry->staticFields.erase(name);
    old = std::exchange(entry->staticFieldGetters[name], std::move(shared));
  }
  return *this;
}

ClassBuilder& ClassBuilder::Fallback(FallbackFn fn) {
  // An empty function becomes a null pointer, so passing one removes the current fallback instead
  // of storing something that cannot be called.
  auto shared = fn ? std::make_shared<const FallbackFn>(std::move(fn)) : nullptr;
  std::shared_ptr<const FallbackFn> old;
  {
    std::lock_guard<std::mutex> lock(runtime_->mutex_);
    old = std::exchange(runtime_->EntryForUpdate(className_)->fallback, std::move(shared));
  }
  return *this;
}

}  // namespace bridge
