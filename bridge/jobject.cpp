/*
 * Implements the object handle: copies of a handle share one data block with the class name, id,
 * state and, for proxies, the proxy core. Calls pass the handle itself to the process-wide
 * runtime. State is kept as a std::any under the block's own mutex, while the name and id are read
 * without locking.
 */
#include "bridge/jobject.h"

#include <atomic>
#include <utility>

#include "bridge/runtime.h"
#include "bridge/runtime_internals.h"

namespace bridge {

namespace detail {

std::shared_ptr<ObjectData> NewObjectData(std::string className) {
  // Ids start at 1, and plain objects and proxies draw from the same counter. Relaxed order is
  // enough because only uniqueness matters.
  static std::atomic<uint64_t> nextId{1};
  auto data = std::make_shared<ObjectData>();
  data->className = std::move(className);
  data->id = nextId.fetch_add(1, std::memory_order_relaxed);
  return data;
}

}  // namespace detail

JObject::JObject(std::shared_ptr<detail::ObjectData> data) : data_(std::move(data)) {}

JObject JObject::Create(std::string className) { return JObject(detail::NewObjectData(std::move(className))); }

const std::string& JObject::ClassName() const { return data_->className; }

uint64_t JObject::Id() const { return data_->id; }

std::string JObject::ToString() const { return data_->className + "@" + std::to_string(data_->id); }

bool JObject::IsProxy() const { return data_->proxy != nullptr; }

void JObject::CallVoid(const std::string& method) const { CallVoid(method, std::vector<JValue>{}); }

void JObject::CallVoid(const std::string& method, const std::vector<JValue>& args) const {
  Runtime::Instance().Invoke(*this, method, args, Returns::Nothing);
}

JValue JObject::Invoke(const std::string& method, const std::vector<JValue>& args, Returns requested) const {
  return Runtime::Instance().Invoke(*this, method, args, requested);
}

// Returns a copy, so State can check the type without the lock, and the pointer it gives out
// survives a later SetState.
std::any JObject::AnyState() const {
  std::lock_guard<std::mutex> lock(data_->stateMutex);
  return data_->state;
}

void JObject::SetAnyState(std::any state) const {
  std::any old;
  {
    std::lock_guard<std::mutex> lock(data_->stateMutex);
    old = std::exchange(data_->state, std::move(state));
  }
  // `old` is released here, outside the lock: its destructor may be user code.
}

const std::shared_ptr<detail::ProxyCore>& JObject::Proxy() const { return data_->proxy; }

}  // namespace bridge
