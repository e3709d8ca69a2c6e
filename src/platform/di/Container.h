// One dependency container per scene: shared plain instances, new scene components, references
// to designer-placed objects, each optionally under a name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/di/Injectable.h"

namespace di {

class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class BindingKind { SharedInstance, NewComponent, SceneReference };

class Container {
public:
    explicit Container(engine::Scene& scene) : scene_(&scene) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // The container of a scene, if its root made one.
    static Container* Of(const engine::Scene* scene);

    // A designer-placed object (scene reference).
    template <class Req, class Impl>
        requires std::is_convertible_v<Impl*, Req*>
    void BindInstance(Impl* instance, std::string name = {}) {
        Binding b;
        b.kind = BindingKind::SceneReference;
        b.typeName = engine::TypeName<Req>();
        if (instance) b.cell = AsObjectCell(instance);
        b.make = [instance](Container& c) -> void* {
            if (!instance) throw ResolveError("no object was set for this reference");
            c.Track(instance);
            return static_cast<Req*>(instance);
        };
        Add<Req>(std::move(name), std::move(b));
    }

    // One plain instance for the whole scene; `factory` receives the container (constructor
    // injection), `init` runs after the fields are injected.
    template <class Req, class Impl = Req>
        requires std::is_convertible_v<Impl*, Req*>
    void BindShared(std::string name = {}, std::function<std::shared_ptr<Impl>(Container&)> factory = {},
                    void (Impl::*init)() = nullptr) {
        Binding b;
        b.kind = BindingKind::SharedInstance;
        b.typeName = engine::TypeName<Req>();
        b.make = [factory, init](Container& c) -> void* {
            std::shared_ptr<Impl> instance = factory ? factory(c) : Construct<Impl>(c);
            Impl* raw = instance.get();
            c.owned_.push_back(instance);
            if constexpr (std::is_base_of_v<IInjectable, Impl>) c.InjectInto(*raw);
            if (init) (raw->*init)();
            c.Track(raw);
            return static_cast<Req*>(raw);
        };
        Add<Req>(std::move(name), std::move(b));
    }

    // A new scene object of the container's scene carrying one `Impl`, injected before it awakes.
    template <class Req, class Impl = Req>
        requires std::is_convertible_v<Impl*, Req*>
    void BindNewComponent(std::string name = {}) {
        Binding b;
        b.kind = BindingKind::NewComponent;
        b.typeName = engine::TypeName<Req>();
        b.make = [](Container& c) -> void* {
            auto go = engine::GameObject::Create(engine::TypeName<Impl>());
            Impl& component = go->template AddComponent<Impl>();
            if constexpr (std::is_base_of_v<IInjectable, Impl>) c.InjectInto(component);
            engine::World::Current().Attach(std::move(go), *c.scene_);
            c.Track(&component);
            return static_cast<Req*>(&component);
        };
        Add<Req>(std::move(name), std::move(b));
    }

    template <class T>
    T& Resolve(std::string_view name = {}) {
        return *static_cast<T*>(ResolveRaw(std::type_index(typeid(T)), name, engine::TypeName<T>()));
    }
    template <class T>
    bool Has(std::string_view name = {}) const {
        return bindings_.contains({std::type_index(typeid(T)), std::string(name)});
    }
    std::size_t size() const { return bindings_.size(); }
    BindingKind KindOf(const std::type_info& type, std::string_view name = {}) const;

    // Creates every new-scene-component binding not yet resolved, in binding order, so that
    // services that nobody asks for still run.
    void CreateComponents();

    // A field that cannot be filled fails naming the type that asked, before what it asked for
    // (each asker of a chain of creations in turn).
    void InjectInto(IInjectable& target) {
        Injector in(*this);
        try {
            target.InjectFields(in);
        } catch (const ResolveError& e) {
            throw ResolveError(engine::TypeName(typeid(target)) + " asks: " + e.what());
        }
    }

    // Disposes what it resolved, in reverse order of resolution; the container is unusable after.
    void Dispose();

    // Forwarded by the container's driver component on the root object.
    void SendFrame();
    void SendFixedFrame();
    void SendLateFrame();
    void SendFocus(bool focused);
    void SendPause(bool paused);
    void SendQuit();

private:
    struct Binding {
        BindingKind kind;
        std::string typeName;
        std::function<void*(Container&)> make;
        void* instance = nullptr;
        bool resolving = false;
        std::shared_ptr<engine::Object*> cell;  // scene objects: null once destroyed
    };
    using Key = std::pair<std::type_index, std::string>;

    template <class Req>
    void Add(std::string name, Binding b) {
        Key key{std::type_index(typeid(Req)), std::move(name)};
        if (bindings_.contains(key))
            throw ResolveError("bound twice: " + b.typeName + (key.second.empty() ? "" : " \"" + key.second + "\""));
        order_.push_back(key);
        bindings_.emplace(std::move(key), std::move(b));
    }
    template <class Impl>
    static std::shared_ptr<Impl> Construct(Container& c) {
        if constexpr (std::is_constructible_v<Impl, Container&>) return std::make_shared<Impl>(c);
        else return std::make_shared<Impl>();
    }
    template <class T>
    static std::shared_ptr<engine::Object*> AsObjectCell(T* p) {
        const engine::Object* o;
        if constexpr (std::is_base_of_v<engine::Object, T>) o = p;
        else o = dynamic_cast<const engine::Object*>(p);
        return o ? o->Cell() : nullptr;
    }
    template <class T>
    void Track(T* instance) {
        Resolved r;
        if constexpr (std::is_polymorphic_v<T>) {
            r.disposable = dynamic_cast<IDisposable*>(instance);
            r.frame = dynamic_cast<IFrameHandler*>(instance);
            r.fixed = dynamic_cast<IFixedFrameHandler*>(instance);
            r.late = dynamic_cast<ILateFrameHandler*>(instance);
            r.app = dynamic_cast<IApplicationHandler*>(instance);
            r.cell = AsObjectCell(instance);
        }
        resolved_.push_back(r);
    }
    void* ResolveRaw(std::type_index type, std::string_view name, const std::string& typeName);
    friend void* ResolveErased(Container&, std::type_index, std::string_view, const std::string&);

    struct Resolved {
        IDisposable* disposable = nullptr;
        IFrameHandler* frame = nullptr;
        IFixedFrameHandler* fixed = nullptr;
        ILateFrameHandler* late = nullptr;
        IApplicationHandler* app = nullptr;
        std::shared_ptr<engine::Object*> cell;  // set for scene objects, which may die first
        bool Alive() const { return !cell || *cell; }
    };

    engine::Scene* scene_;
    std::map<Key, Binding> bindings_;
    std::vector<Key> order_;
    std::vector<Resolved> resolved_;
    std::vector<std::shared_ptr<void>> owned_;
    bool disposed_ = false;
};

}  // namespace di
