#pragma once

#include "engine/core/GameObject.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// Owns every GameObject and runs the component lifecycle in creation order.
class Scene {
  public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene the game runs in (the most recently created one still alive).
    static Scene* Active();

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);

    // Destroys at the end of the frame (FlushDestroys), children included.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Runs the pending destroys now.
    void FlushDestroys();
    // Destroys every object that does not survive a scene change.
    void Unload();

    // Start (once) and Update of every enabled component on an active object.
    void RunUpdate();
    void RunLateUpdate();

    // The first active object with this name (any depth).
    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> RootObjects() const;

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents<T>(includeInactive, [&found](T* c) {
            found = c;
            return false;
        });
        return found;
    }

    // The first active one for which accept(T*) is true.
    template <typename T, typename Accept>
    T* FindFirstOfType(Accept accept) const {
        T* found = nullptr;
        VisitComponents<T>(false, [&found, &accept](T* c) {
            if (!accept(c)) {
                return true;
            }
            found = c;
            return false;
        });
        return found;
    }

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectObjectsOfType(found, includeInactive);
        return found;
    }

    // The same into a list the caller keeps, so a walk every frame allocates nothing.
    template <typename T>
    void CollectObjectsOfType(std::vector<T*>& found, bool includeInactive = false) const {
        found.clear();
        VisitComponents<T>(includeInactive, [&found](T* c) {
            found.push_back(c);
            return true;
        });
    }

    std::size_t objectCount() const { return m_objects.size(); }

  private:
    friend class GameObject;

    // The components that are a T, in creation order, each with its T
    // pointer: made at the first search for T, then kept up to date as
    // components come and go, so a search walks only its own kind.
    struct TypeRegistry {
        void* (*cast)(Component*) = nullptr; // the component as a T, or null
        std::vector<std::pair<std::weak_ptr<Component>, void*>> members;
    };
    template <typename T>
    static void* CastTo(Component* component) {
        return dynamic_cast<T*>(component);
    }
    const TypeRegistry& RegistryOf(std::type_index type, void* (*cast)(Component*)) const;

    // Calls visit for each live component of type T in creation order while
    // it returns true.
    template <typename T, typename Visit>
    void VisitComponents(bool includeInactive, Visit visit) const {
        const TypeRegistry& registry = RegistryOf(typeid(T), &CastTo<T>);
        for (std::size_t i = 0; i < registry.members.size(); ++i) {
            const auto& [weak, typed] = registry.members[i];
            auto c = weak.lock();
            if (!c || c->isDestroyed()) {
                continue;
            }
            if ((includeInactive || c->isActiveAndEnabled()) && !visit(static_cast<T*>(typed))) {
                return;
            }
        }
    }

    void Register(const std::shared_ptr<Component>& component);
    void Compact();
    void DestroyNow(GameObject& object);

    std::vector<std::shared_ptr<GameObject>> m_objects;
    // Every component in creation order; the lifecycle walks this list.
    std::vector<std::weak_ptr<Component>> m_order;
    std::vector<std::weak_ptr<GameObject>> m_pendingObjects;
    std::vector<std::weak_ptr<Component>> m_pendingComponents;
    mutable std::unordered_map<std::type_index, TypeRegistry> m_registries;
};

} // namespace engine
