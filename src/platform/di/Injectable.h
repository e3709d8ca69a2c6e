// What the container knows of the objects it fills: fields to inject, disposal, and the engine
// notifications it forwards to the instances it resolved.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>

#include "platform/core/ObjRef.h"

namespace di {

class Container;
// The container's look-up without its template machinery (defined with the container).
void* ResolveErased(Container& container, std::type_index type, std::string_view name, const std::string& typeName);

// Handed to InjectFields: `in(field)` fills one field from the container, `in(field, "name")`
// from the binding of that name.
class Injector {
public:
    explicit Injector(Container& container) : container_(container) {}
    template <class T>
    void operator()(T*& field, std::string_view name = {}) {
        field = static_cast<T*>(ResolveErased(container_, std::type_index(typeid(T)), name, engine::TypeName<T>()));
    }
    template <class T>
    void operator()(engine::ObjRef<T>& field, std::string_view name = {}) {
        T* raw = nullptr;
        (*this)(raw, name);
        field = raw;
    }
    Container& container() { return container_; }

private:
    Container& container_;
};

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFields(Injector& in) = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

// Engine notifications for plain instances that the container resolved.
class IFrameHandler {
public:
    virtual ~IFrameHandler() = default;
    virtual void OnFrame() = 0;
};
class IFixedFrameHandler {
public:
    virtual ~IFixedFrameHandler() = default;
    virtual void OnFixedFrame() = 0;
};
class ILateFrameHandler {
public:
    virtual ~ILateFrameHandler() = default;
    virtual void OnLateFrame() = 0;
};
class IApplicationHandler {
public:
    virtual ~IApplicationHandler() = default;
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
};

}  // namespace di
