/*
 * Keeps a scene object's components in step with whether the object is active. An object counts as
 * active only when it and its ancestors are all switched on, so both state queries climb the
 * parent chain for their answer. SetActive compares that answer before and after the change and,
 * on a difference, walks down the subtree to wake, enable or disable components.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    if (!m_activeSelf || m_destroyed) {
        return false;
    }
    const Transform* parent = m_transform.parent();
    return parent == nullptr || parent->gameObject().activeInHierarchy();
}

bool GameObject::isDestroyed() const {
    if (m_destroyPending || m_destroyed) {
        return true;
    }
    const Transform* parent = m_transform.parent();
    return parent != nullptr && parent->gameObject().isDestroyed();
}

void GameObject::SetActive(bool active) {
    if (active == m_activeSelf) {
        return;
    }
    // Sampled before the flag changes: under an inactive parent it is false both times, so nothing
    // is propagated.
    const bool was = activeInHierarchy();
    m_activeSelf = active;
    OnHierarchyChanged(was);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    const bool now = activeInHierarchy();
    if (now != wasActiveInHierarchy) {
        PropagateActivity(now);
    }
}

void GameObject::PropagateActivity(bool nowActive) {
    if (!nowActive) {
        ++m_deactivations;
    }
    // A handler may add or remove components; walk a copy.
    const auto components = m_components;
    for (const auto& c : components) {
        if (c->m_destroyed) {
            continue;
        }
        if (nowActive) {
            c->RunAwake();
            // Awake may have switched the component or an object above it off, so both are checked
            // again.
            if (c->m_enabled && activeInHierarchy()) {
                c->RunEnable();
            }
        } else {
            c->RunDisable();
        }
    }
    const auto children = m_transform.children();
    for (Transform* child : children) {
        // A child that is switched off itself was inactive before and stays so, with its whole
        // subtree.
        if (child->gameObject().m_activeSelf) {
            child->gameObject().PropagateActivity(nowActive);
        }
    }
}

void GameObject::Attach(std::shared_ptr<Component> component) {
    // Handlers may run below, so the owner is set and the scene knows the component first.
    component->m_gameObject = this;
    m_components.push_back(component);
    m_scene->Register(component);
    if (activeInHierarchy()) {
        component->RunAwake();
        if (component->m_enabled && activeInHierarchy()) {
            component->RunEnable();
        }
    }
}

GameObject* GameObject::FindChild(std::string_view name) const {
    Transform* child = m_transform.Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

} // namespace engine
