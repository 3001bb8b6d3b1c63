/*
 * Numbers objects from 1 with an atomic counter and ties each liveness token to its object's
 * lifetime.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::int64_t> g_NextInstanceId{1};
}

Object::Object() : m_InstanceId(g_NextInstanceId++), m_Token(std::make_shared<ObjectToken>()) {
    m_Token->object = this;
}

Object::~Object() { m_Token->object = nullptr; }

} // namespace engine
