#pragma once
// Internal to the bridge: what a JObject handle points at, the link between a
// proxy's Java face and the proxy, and a registered class. Not for use
// outside bridge/.

#include <any>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/class_builder.h"
#include "bridge/jvalue.h"

namespace bridge {
class JProxy;
}

namespace bridge::detail {

/// One Java object.
struct ObjectData {
  std::string className;
  uint64_t id = 0;
  /// Set only for the Java face of a proxy.
  std::shared_ptr<ProxyCore> proxy;
  mutable std::mutex stateMutex;
  std::any state;
};

/// The link from a proxy's Java face to the proxy. Java holds this (through
/// ObjectData), never the proxy, so a released proxy is simply not found.
struct ProxyCore {
  std::mutex mutex;
  std::condition_variable idle;
  JProxy* target = nullptr;
  /// One entry per call running in the proxy, by calling thread.
  std::vector<std::thread::id> running;

  /// The proxy to call, registered as running on this thread; null when the
  /// proxy is detached. Pair with `Leave`.
  JProxy* Enter();
  void Leave();
  /// Forgets the proxy and waits for calls running on other threads.
  void Detach();
};

/// The state a "java.lang.Class" object carries: the class it stands for.
struct ClassObjectName {
  std::string name;
};

struct StaticMethodEntry {
  Returns returns = Returns::Nothing;
  StaticMethodFn fn;
};

struct InstanceMethodEntry {
  Returns returns = Returns::Nothing;
  InstanceMethodFn fn;
};

/// One registered class. Read and written only under the runtime's mutex;
/// the callables are shared so a call can keep them past the lock.
struct ClassEntry {
  std::map<std::string, std::shared_ptr<const StaticMethodEntry>> staticMethods;
  std::map<std::string, std::shared_ptr<const InstanceMethodEntry>> methods;
  std::shared_ptr<const ConstructorFn> constructor;
  std::shared_ptr<const FallbackFn> fallback;
  std::map<std::string, JValue> staticFields;
  std::map<std::string, std::shared_ptr<const StaticFieldFn>> staticFieldGetters;
};

/// A new object record with a fresh id.
std::shared_ptr<ObjectData> NewObjectData(std::string className);

}  // namespace bridge::detail
