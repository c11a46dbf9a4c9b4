/*
 * Turns changes of activity into lifecycle calls, with flags that let Awake run once and make
 * OnEnable and OnDisable alternate. SetEnabled records the setting, but runs a hook only while the
 * object is active in the hierarchy.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

Scene& Component::scene() const {
    return m_gameObject->scene();
}

bool Component::isDestroyed() const {
    return m_destroyPending || m_destroyed || (m_gameObject != nullptr && m_gameObject->isDestroyed());
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    if (m_destroyed || !m_gameObject->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        RunEnable();
    } else {
        RunDisable();
    }
}

void Component::RunAwake() {
    if (!m_awoken) {
        m_awoken = true;
        Awake();
    }
}

void Component::RunEnable() {
    if (!m_live && !m_destroyed) {
        // Set before the hook, so a component that disables itself inside OnEnable still gets its
        // OnDisable.
        m_live = true;
        OnEnable();
    }
}

void Component::RunDisable() {
    if (m_live) {
        m_live = false;
        OnDisable();
    }
}

} // namespace engine
