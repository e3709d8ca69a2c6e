/*
 * Ties each object's lifetime to a liveness cell and an entry in one process-wide id table.
 * Construction sets up both; destruction nulls the cell, which outlives the object while handles
 * share it, and then frees the id. Object memory comes from the shared pool.
 */
#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/LiveObjectTable.h"
#include "platform/core/ObjectPool.h"

namespace engine {
namespace {

LiveObjectTable& LiveObjects() {
    static LiveObjectTable objects;
    return objects;
}

}  // namespace

Object::Object() : cell_(std::allocate_shared<Object*>(ObjectPoolAllocator<Object*>(), this)) {
    id_ = LiveObjects().Register(this);
}

Object::~Object() {
    *cell_ = nullptr;
    LiveObjects().Erase(id_);
}

void* Object::operator new(std::size_t size) { return ObjectPool::Shared().Allocate(size); }

void Object::operator delete(void* block, std::size_t size) { ObjectPool::Shared().Deallocate(block, size); }

Object* Object::FindByInstanceID(int id) {
    return LiveObjects().Find(id);
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled text is malloc'd, hence the free below, which accepts null too.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Namespaces say nothing a designer needs to read.
    if (auto pos = result.rfind("::"); pos != std::string::npos && result.find('<') == std::string::npos)
        result = result.substr(pos + 2);
    // Template names stay whole, since the last "::" may sit inside an argument.
    return result;
}

}  // namespace engine
