/*
 * Keeps the scene's objects alive and drives their components through Start, Update, LateUpdate
 * and teardown. Objects are held by shared pointer, while the component lists hold weak ones, so
 * each walk locks an entry before using it. Destroy only marks and queues; FlushDestroys later
 * runs the handlers, drops the objects and compacts the lists. Searches by type go through
 * registries that are filled at the first search and extended by Register.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/CurrentOf.hpp"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

// Depth first, parent before children, which is also the order in which DestroyNow calls the
// handlers.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

} // namespace

Scene::Scene() {
    CurrentOf<Scene>::Join(this);
}

Scene::~Scene() {
    // Everyone hears OnDisable before anyone hears OnDestroy, so teardown
    // code may still reach other objects.
    const auto objects = m_objects;
    // The walk uses a copy of the list, so a handler that creates an object can't invalidate it.
    for (const auto& object : objects) {
        for (const auto& c : object->m_components) {
            c->RunDisable();
        }
    }
    for (const auto& object : objects) {
        for (const auto& c : object->m_components) {
            // A component that never awoke gets no OnDestroy. The flag is set before the call, so
            // the handler already sees its component as destroyed.
            if (c->m_awoken && !c->m_destroyed) {
                c->m_destroyed = true;
                c->OnDestroy();
            }
        }
    }
    for (const auto& object : objects) {
        object->m_destroyed = true;
    }
    // Left last, so the scene stays joined while the handlers above run.
    CurrentOf<Scene>::Leave(this);
}

Scene* Scene::Active() {
    return CurrentOf<Scene>::Get();
}

// The reference stays valid when m_objects grows, since the vector moves only the pointers. With a
// parent, local values are kept, so the new object is placed relative to it.
GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    m_objects.push_back(object);
    if (parent != nullptr) {
        object->transform().SetParent(parent, false);
    }
    return *object;
}

// Extends only registries that exist already; a type not yet searched for is filled from m_order
// by RegistryOf.
void Scene::Register(const std::shared_ptr<Component>& component) {
    m_order.push_back(component);
    for (auto& [type, registry] : m_registries) {
        if (void* typed = registry.cast(component.get())) {
            registry.members.emplace_back(component, typed);
        }
    }
}

// Walking m_order gives the members creation order. The returned reference survives later
// insertions, as unordered_map doesn't move its elements, so a visitor may search for another
// type.
const Scene::TypeRegistry& Scene::RegistryOf(std::type_index type, void* (*cast)(Component*)) const {
    auto [it, made] = m_registries.try_emplace(type);
    TypeRegistry& registry = it->second;
    if (made) {
        registry.cast = cast;
        for (const auto& weak : m_order) {
            if (auto c = weak.lock(); c && !c->m_destroyed) {
                if (void* typed = cast(c.get())) {
                    registry.members.emplace_back(c, typed);
                }
            }
        }
    }
    return registry;
}

void Scene::Destroy(GameObject& object) {
    if (object.isDestroyed()) {
        return;
    }
    // Only the root is marked: children count as destroyed through it, and a
    // child moved out before the end of the frame is spared.
    object.m_destroyPending = true;
    m_pendingObjects.push_back(object.weak());
}

void Scene::Destroy(Component& component) {
    if (component.isDestroyed()) {
        return;
    }
    component.m_destroyPending = true;
    m_pendingComponents.push_back(component.weak_from_this());
}

// Tests m_destroyed and not isDestroyed(), because an object that comes from the queue is already
// pending and would be skipped. An object queued along with its parent is destroyed once: the
// second visit finds it marked or gone.
void Scene::DestroyNow(GameObject& object) {
    if (object.m_destroyed) {
        return;
    }
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        for (const auto& c : o->m_components) {
            c->RunDisable();
        }
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->m_components) {
            if (!c->m_destroyed) {
                c->m_destroyed = true;
                if (c->m_awoken) {
                    c->OnDestroy();
                }
            }
        }
    }
    for (GameObject* o : subtree) {
        o->m_destroyed = true;
    }
    // Only the root is cut loose, so the surviving parent keeps no pointer to it; links inside the
    // subtree go away together.
    object.transform().Detach();
    const std::unordered_set<GameObject*> doomed(subtree.begin(), subtree.end());
    // Keep the objects alive until this function returns: handlers above us
    // may still hold references.
    std::vector<std::shared_ptr<GameObject>> keep;
    keep.reserve(subtree.size());
    std::erase_if(m_objects, [&](const std::shared_ptr<GameObject>& o) {
        if (doomed.contains(o.get())) {
            keep.push_back(o);
            return true;
        }
        return false;
    });
}

void Scene::FlushDestroys() {
    // OnDestroy handlers may destroy more; loop until nothing is pending.
    while (!m_pendingObjects.empty() || !m_pendingComponents.empty()) {
        // The queue is taken out first, so whatever a handler destroys lands in a fresh list for
        // the next round and the loop below isn't disturbed.
        auto components = std::move(m_pendingComponents);
        m_pendingComponents.clear();
        for (const auto& weak : components) {
            auto c = weak.lock();
            if (!c || c->m_destroyed) {
                continue;
            }
            c->RunDisable();
            c->m_destroyed = true;
            if (c->m_awoken) {
                c->OnDestroy();
            }
            // The local c still holds the component while it leaves its object's list.
            std::erase(c->m_gameObject->m_components, c);
        }
        auto objects = std::move(m_pendingObjects);
        m_pendingObjects.clear();
        for (const auto& weak : objects) {
            if (auto o = weak.lock()) {
                DestroyNow(*o);
            }
        }
    }
    Compact();
}

// Only roots are asked whether they survive; a child shares the fate of its root.
void Scene::Unload() {
    for (GameObject* root : RootObjects()) {
        if (!root->survivesSceneChange()) {
            Destroy(*root);
        }
    }
    FlushDestroys();
}

// Drops entries that have expired or are marked destroyed but still held by someone. The order of
// the rest is kept, which the lifecycle relies on.
void Scene::Compact() {
    const auto gone = [](const std::weak_ptr<Component>& weak) {
        auto c = weak.lock();
        return !c || c->m_destroyed;
    };
    std::erase_if(m_order, gone);
    for (auto& [type, registry] : m_registries) {
        std::erase_if(registry.members, [&gone](const auto& member) { return gone(member.first); });
    }
}

void Scene::RunUpdate() {
    // Start every component that is ready before anyone's Update, as a
    // component's Update may rely on another's Start.
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        // Indexed, with the size read anew each time, because Start may add components; those are
        // reached by this same loop and started in this frame.
        auto c = m_order[i].lock();
        if (c && !c->m_started && !c->isDestroyed() && c->isActiveAndEnabled()) {
            // Set before the call, so a nested pass can't start the component twice.
            c->m_started = true;
            c->Start();
        }
    }
    // Components created during this pass wait for the next frame.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto c = m_order[i].lock();
        if (!c || c->isDestroyed() || !c->isActiveAndEnabled()) {
            continue;
        }
        if (!c->m_started) {
            // Activated during this pass.
            c->m_started = true;
            c->Start();
            // Start may have disabled its own component or object, and then Update must not
            // follow.
            if (!c->isActiveAndEnabled()) {
                continue;
            }
        }
        c->Update();
    }
}

// Starts nothing: a component enabled after its turn in RunUpdate gets its first LateUpdate only
// once a later RunUpdate has started it.
void Scene::RunLateUpdate() {
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto c = m_order[i].lock();
        if (c && c->m_started && !c->isDestroyed() && c->isActiveAndEnabled()) {
            c->LateUpdate();
        }
    }
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : m_objects) {
        if (o->name() == name && o->activeInHierarchy() && !o->isDestroyed()) {
            return o.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : m_objects) {
        // Roots still waiting for their destroy are included; only those already destroyed are
        // left out.
        if (o->transform().parent() == nullptr && !o->m_destroyed) {
            roots.push_back(o.get());
        }
    }
    return roots;
}

} // namespace engine
