#pragma once

#include <memory>

namespace engine {

class GameObject;
class Transform;
class Scene;

// A behaviour attached to a GameObject. The scene calls the lifecycle steps:
// Awake at creation (or first activation), OnEnable/OnDisable as activity
// changes, Start once before the first Update, Update and LateUpdate each
// frame, OnDestroy when the object or component is destroyed.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // Destroy was called on this component or its object.
    bool isDestroyed() const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Scene;

    void RunAwake();
    void RunEnable();
    void RunDisable();

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_live = false; // OnEnable ran and OnDisable has not yet
    bool m_destroyPending = false;
    bool m_destroyed = false;
};

} // namespace engine
