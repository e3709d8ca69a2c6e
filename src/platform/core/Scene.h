// A loaded scene: its root objects and what lives as long as it does (its container, say).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }

    std::vector<GameObject*> GetRootGameObjects() const;
    // The roots in place, those marked for destruction included: for walks made every frame,
    // which must not copy the list.
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    std::size_t rootCount() const { return roots_.size(); }

    // Something the scene keeps until it is unloaded; `dispose` runs first, in reverse order
    // of attachment, while the scene's objects still exist.
    void Attach(std::shared_ptr<void> item, std::function<void()> dispose = {});
    template <class T>
    T* Find() const {
        for (auto& a : attachments_)
            if (a.type == &typeid(T)) return static_cast<T*>(a.item.get());
        return nullptr;
    }
    template <class T>
    void Attach(std::shared_ptr<T> item, std::function<void()> dispose = {}) {
        attachments_.push_back({std::static_pointer_cast<void>(item), std::move(dispose), &typeid(T)});
    }

private:
    friend class World;
    friend class GameObject;
    struct Attachment {
        std::shared_ptr<void> item;
        std::function<void()> dispose;
        const std::type_info* type = nullptr;
    };
    std::string name_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Attachment> attachments_;
};

}  // namespace engine
