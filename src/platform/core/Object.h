// Base of everything that lives in a scene: an instance id and a liveness cell that handles
// (ObjRef) consult, so a destroyed object is recognised instead of dereferenced.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique among live objects and never 0.
    int GetInstanceID() const { return id_; }
    // A component's name is its game object's, so only game objects hold one.
    virtual const std::string& name() const = 0;
    virtual void SetName(std::string name) = 0;

    // Shared with every ObjRef to this object; holds nullptr once the object is gone.
    const std::shared_ptr<Object*>& Cell() const { return cell_; }

    // The live object with this id, or nullptr.
    static Object* FindByInstanceID(int id);

    // Every kind of scene object is made from the shared pool (see ObjectPool); the virtual
    // destructor hands the sized delete the size of the dynamic type.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

protected:
    Object();

private:
    std::shared_ptr<Object*> cell_;
    // Last, so that a derived class's first small member fills the padding after it.
    int id_;
};

// Readable class name of a dynamic type ("ControllerAsyncLoader").
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() { return TypeName(typeid(T)); }

}  // namespace engine
