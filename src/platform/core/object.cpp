/*
 * Numbers objects from one atomic counter and clears the liveness flag on destruction.
 */
#include "platform/core/object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
  *alive_ = false;
}

}  // namespace engine
