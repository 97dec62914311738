/*
 * Connects a C++ object with named handlers to a Java object that may outlive it. The Java object
 * holds the shared core, not the proxy, and the core's target pointer says whether the proxy is
 * still there. A caller that gets a target from Enter must call Leave afterwards, because Detach
 * waits for the calls of other threads to leave.
 */
#include "bridge/jproxy.h"

#include <algorithm>
#include <utility>

#include "bridge/java_exception.h"
#include "bridge/runtime_internals.h"

namespace bridge {

namespace detail {

JProxy* ProxyCore::Enter() {
  std::lock_guard<std::mutex> lock(mutex);
  if (target == nullptr) return nullptr;
  running.push_back(std::this_thread::get_id());
  return target;
}

void ProxyCore::Leave() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Removes one entry only: a thread in nested calls is listed once per call.
    auto it = std::find(running.begin(), running.end(), std::this_thread::get_id());
    if (it != running.end()) running.erase(it);
  }
  idle.notify_all();
}

void ProxyCore::Detach() {
  std::unique_lock<std::mutex> lock(mutex);
  // Cleared before the wait so that Enter adds no more calls and the list can only shrink. If
  // threads A, B and A are listed and A detaches, it waits for B alone.
  target = nullptr;
  // A proxy released from inside one of its own calls must not wait for
  // itself; calls on other threads are finished before the proxy goes away.
  const std::thread::id self = std::this_thread::get_id();
  idle.wait(lock, [&] { return std::all_of(running.begin(), running.end(), [&](auto id) { return id == self; }); });
}

}  // namespace detail

// The lambda reads interfaceName_ and core_, so both must be initialized before javaObject_, which
// follows the order of the member declarations.
JProxy::JProxy(std::string interfaceName)
    : interfaceName_(std::move(interfaceName)),
      core_(std::make_shared<detail::ProxyCore>()),
      javaObject_([this] {
        auto data = detail::NewObjectData(interfaceName_);
        data->proxy = core_;
        return JObject(std::move(data));
      }()) {
  core_->target = this;
}

JProxy::~JProxy() { Detach(); }

void JProxy::Detach() { core_->Detach(); }

JValue JProxy::Invoke(const std::string& methodName, const std::vector<JValue>& args) {
  std::shared_ptr<const Handler> handler;
  {
    std::lock_guard<std::mutex> lock(handlersMutex_);
    auto it = handlers_.find(methodName);
    if (it != handlers_.end()) handler = it->second;
  }
  if (!handler) {
    throw JavaException(JavaException::NoSuchMethod, interfaceName_ + "." + methodName + " is not implemented");
  }
  // Runs without the lock, so a handler may itself call SetHandler; the shared pointer keeps it
  // alive even if it is replaced while running.
  return (*handler)(args);
}

bool JProxy::Implements(const std::string& methodName) const {
  std::lock_guard<std::mutex> lock(handlersMutex_);
  return handlers_.count(methodName) != 0;
}

void JProxy::SetHandler(std::string methodName, Handler handler) {
  auto shared = std::make_shared<const Handler>(std::move(handler));
  std::lock_guard<std::mutex> lock(handlersMutex_);
  handlers_[std::move(methodName)] = std::move(shared);
}

}  // namespace bridge
