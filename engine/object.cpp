#include "engine/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object()
    : id_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)),
      life_(std::make_shared<const char>(0)) {}

// A copy is a new thing: it gets its own identity and lifetime.
Object::Object(const Object&) : Object() {}

Object::~Object() = default;

}  // namespace engine
