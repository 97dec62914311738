#pragma once
// JProxy: a C++ object that implements a Java interface by name. Java code
// holds its Java face (`JavaObject()`, or simply pass the proxy as a JValue)
// and calls its methods by name with an argument list; the runtime turns each
// call into `Invoke(methodName, args)`.
//
// Java may call from any thread (the ads library calls listeners from its
// own worker threads). An exception thrown by a proxy method never reaches
// the calling Java thread: the runtime catches it, reports one error line
// through the runtime's log sink, and the Java caller receives null.
//
// Lifetime: the Java side holds only a link to the proxy, never the proxy
// itself. Once the proxy is detached (its destructor does it at the latest),
// Java calls find nothing to call: they report one line and give null.
// Detaching waits for calls still running on other threads. A derived class
// whose methods use its own members must call `Detach()` first in its own
// destructor, so that no call runs while those members are destroyed.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "bridge/jobject.h"
#include "bridge/jvalue.h"

namespace bridge {

/// The C++ side of a Java interface implemented by name.
class JProxy {
 public:
  /// A handler for one interface method: the Java arguments in, the result out
  /// (null for a void method).
  using Handler = std::function<JValue(const std::vector<JValue>& args)>;

  /// A proxy for the Java interface `interfaceName` (fully qualified).
  explicit JProxy(std::string interfaceName);
  /// Detaches (see the file comment).
  virtual ~JProxy();
  JProxy(const JProxy&) = delete;
  JProxy& operator=(const JProxy&) = delete;

  /// The Java interface name.
  const std::string& InterfaceName() const { return interfaceName_; }
  /// The Java object that Java code holds and calls; the same object for the
  /// whole life of the proxy, usable from the constructor on.
  JObject JavaObject() const { return javaObject_; }

  /// Answers the Java call `methodName`. The default looks the name up among
  /// the handlers given to `Implement`; override it to dispatch differently.
  /// Called on the caller's thread, never under a bridge lock.
  /// @throws JavaException (NoSuchMethodError) for a name with no handler.
  virtual JValue Invoke(const std::string& methodName, const std::vector<JValue>& args);

  /// True when `methodName` has a handler.
  bool Implements(const std::string& methodName) const;

 protected:
  /// Sets the handler of `methodName` (replacing an earlier one). A handler
  /// returning void answers Java with null. Thread-safe.
  template <class F>
  void Implement(std::string methodName, F&& handler) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, const std::vector<JValue>&>>) {
      SetHandler(std::move(methodName), Handler([fn = std::forward<F>(handler)](const std::vector<JValue>& args) {
                   fn(args);
                   return JValue();
                 }));
    } else {
      SetHandler(std::move(methodName), Handler(std::forward<F>(handler)));
    }
  }

  /// Stops Java calls from reaching this object and waits until calls running
  /// on other threads have returned (a call running on this thread, the one
  /// detaching, is not waited for). Idempotent.
  void Detach();

 private:
  void SetHandler(std::string methodName, Handler handler);

  std::string interfaceName_;
  std::shared_ptr<detail::ProxyCore> core_;
  JObject javaObject_;
  mutable std::mutex handlersMutex_;
  std::map<std::string, std::shared_ptr<const Handler>> handlers_;
};

}  // namespace bridge
