#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// A named object of the scene with a transform and an ordered list of
// components. Objects are owned by their scene; hold a std::weak_ptr (from
// weak()) to notice destruction.
class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }
    std::weak_ptr<GameObject> weak() { return weak_from_this(); }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Kept when the scene changes (Scene::Unload).
    bool survivesSceneChange() const { return m_survivesSceneChange; }
    void SetSurvivesSceneChange(bool survives) { m_survivesSceneChange = survives; }

    // Destroy was requested for this object or a parent (it happens at the
    // end of the frame, to whatever is below the destroyed object then).
    bool isDestroyed() const;
    // Counts the times this object went inactive; sequences started on it
    // compare it to notice a deactivation in between.
    std::uint64_t deactivations() const { return m_deactivations; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : m_components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->m_destroyed) {
                return typed;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        ForEachComponent<T>([&found](T* typed) { found.push_back(typed); });
        return found;
    }

    // Calls each(T*) for every live component that is a T, in order, with
    // no list made for them (walks done every frame).
    template <typename T, typename Each>
    void ForEachComponent(Each each) const {
        for (const auto& c : m_components) {
            if (auto* typed = dynamic_cast<T*>(c.get()); typed != nullptr && !c->m_destroyed) {
                each(typed);
            }
        }
    }

    // Depth first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : m_transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // The first direct child with this name, or null.
    GameObject* FindChild(std::string_view name) const;

    const std::vector<std::shared_ptr<Component>>& components() const { return m_components; }

  private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (T* c : GetComponents<T>()) {
            found.push_back(c);
        }
        for (Transform* child : m_transform.children()) {
            child->gameObject().CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::shared_ptr<Component> component);
    // Runs OnEnable/OnDisable down the subtree after activity may have changed.
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    void PropagateActivity(bool nowActive);

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    Transform m_transform;
    std::vector<std::shared_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_survivesSceneChange = false;
    bool m_destroyPending = false;
    bool m_destroyed = false;
    std::uint64_t m_deactivations = 0;
};

} // namespace engine
