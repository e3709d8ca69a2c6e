// A handle to a scene object or component that can tell when its target has been destroyed.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/Object.h"

namespace engine {

template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(T* target) : ptr_(target) {
        if (target) cell_ = AsObject(target)->Cell();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ObjRef(const ObjRef<U>& other) : cell_(other.RawCell()), ptr_(other.get()) {}

    // nullptr once the target is destroyed.
    T* get() const { return cell_ && *cell_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    template <class U>
    bool operator==(const ObjRef<U>& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    // True for a handle that was set once, even if its target is gone.
    bool WasSet() const { return cell_ != nullptr; }
    void Reset() { cell_.reset(); ptr_ = nullptr; }

    const std::shared_ptr<Object*>& RawCell() const { return cell_; }

private:
    static const Object* AsObject(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) return p;
        else return dynamic_cast<const Object*>(p);
    }
    std::shared_ptr<Object*> cell_;
    T* ptr_ = nullptr;
};

}  // namespace engine
