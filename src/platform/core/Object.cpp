#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdlib>
#include <unordered_map>

namespace engine {
namespace {

std::unordered_map<int, Object*>& LiveObjects() {
    static std::unordered_map<int, Object*> objects;
    return objects;
}

int NextId() {
    static int next = 0;
    auto& live = LiveObjects();
    do {
        next = next == 0x7fffffff ? 1 : next + 1;
    } while (live.contains(next));
    return next;
}

}  // namespace

Object::Object() : id_(NextId()), cell_(std::make_shared<Object*>(this)) { LiveObjects().emplace(id_, this); }

Object::~Object() {
    *cell_ = nullptr;
    LiveObjects().erase(id_);
}

Object* Object::FindByInstanceID(int id) {
    auto& live = LiveObjects();
    auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Namespaces say nothing a designer needs to read.
    if (auto pos = result.rfind("::"); pos != std::string::npos && result.find('<') == std::string::npos)
        result = result.substr(pos + 2);
    return result;
}

}  // namespace engine
