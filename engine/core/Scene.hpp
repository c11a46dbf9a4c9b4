#pragma once

#include "engine/core/GameObject.hpp"

#include <memory>
#include <string>
#include <string_view>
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

    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitComponents<T>(includeInactive, [&found](T* c) {
            found.push_back(c);
            return true;
        });
        return found;
    }

    std::size_t objectCount() const { return m_objects.size(); }

  private:
    friend class GameObject;

    // Calls visit for each live component of type T in creation order while
    // it returns true.
    template <typename T, typename Visit>
    void VisitComponents(bool includeInactive, Visit visit) const {
        for (const auto& weak : m_order) {
            auto c = weak.lock();
            if (!c || c->isDestroyed()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(c.get());
                typed != nullptr && (includeInactive || c->isActiveAndEnabled()) && !visit(typed)) {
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
};

} // namespace engine
