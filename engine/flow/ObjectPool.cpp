/*
 * Hands out objects built by named factories and takes them back for reuse. Each entry lists its
 * resting copies, while a second table, keyed by address, records the name and state of each copy
 * made. Spawn and Preload call Forget to drop dead copies before they take or make one; Return
 * uses the address to find the way back. References held here are weak, so the pool keeps no
 * object alive.
 */
#include "engine/flow/ObjectPool.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>
#include <exception>

namespace engine {
namespace {

bool Usable(const std::shared_ptr<GameObject>& object) {
    return object && !object->isDestroyed();
}

} // namespace

void ObjectPool::Register(std::string name, Factory factory, bool survivesSceneChange) {
    if (!factory) {
        Log::Error("Pool '{}' registered without a factory; ignored", name);
        return;
    }
    // An existing entry keeps its resting list: copies from the old factory are spawned before the
    // new one is used, and the survival flag reaches only copies made later.
    Entry& entry = m_entries[std::move(name)];
    entry.factory = std::move(factory);
    entry.survivesSceneChange = survivesSceneChange;
}

bool ObjectPool::IsRegistered(std::string_view name) const {
    return m_entries.find(name) != m_entries.end();
}

GameObject* ObjectPool::Make(const std::string& name, Entry& entry) {
    GameObject* object = nullptr;
    try {
        object = &entry.factory(*m_scene);
    } catch (const std::exception& e) {
        Log::Error("Pool '{}' could not make a copy: {}", name, e.what());
        return nullptr;
    }
    object->SetSurvivesSceneChange(entry.survivesSceneChange);
    // Assignment replaces any record left by a dead object that had the same address.
    m_copies[object] = Copy{name, object->weak(), false};
    return object;
}

void ObjectPool::Forget() {
    std::erase_if(m_copies, [](const auto& item) { return !Usable(item.second.object.lock()); });
    for (auto& [name, entry] : m_entries) {
        std::erase_if(entry.resting, [](const auto& weak) { return !Usable(weak.lock()); });
    }
}

void ObjectPool::Preload(std::string_view name, int count) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        Log::Error("Pool '{}' is not registered; nothing preloaded", name);
        return;
    }
    Forget();
    for (int i = 0; i < count; ++i) {
        GameObject* object = Make(found->first, found->second);
        // The first failure ends the preload; copies made before it stay resting.
        if (object == nullptr) {
            return;
        }
        object->SetActive(false);
        m_copies[object].resting = true;
        found->second.resting.push_back(object->weak());
    }
}

GameObject* ObjectPool::Spawn(std::string_view name, Vec3 position, Quat rotation) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        Log::Error("Pool '{}' is not registered; nothing spawned", name);
        return nullptr;
    }
    Forget();
    Entry& entry = found->second;
    GameObject* object = nullptr;
    if (!entry.resting.empty()) {
        // Forget has just removed expired entries, so lock() cannot give null here. The copy
        // returned last is reused first.
        object = entry.resting.back().lock().get();
        entry.resting.pop_back();
    } else {
        // A new copy rests first like every other, so that its OnEnable too
        // sees the spawn placement.
        object = Make(found->first, entry);
        if (object == nullptr) {
            return nullptr;
        }
        object->SetActive(false);
    }
    // Cleared before activation, so an OnEnable that returns the copy at once is not mistaken for
    // a repeated Return.
    m_copies[object].resting = false;
    // Placed before activation, so OnEnable sees where the copy is.
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->SetActive(true);
    return object;
}

void ObjectPool::Return(GameObject& object) {
    const auto found = m_copies.find(&object);
    // The address alone proves nothing, since a new object may sit where a dead copy was; the weak
    // reference must lead to this very object.
    if (found == m_copies.end() || found->second.object.lock().get() != &object) {
        Log::Warning("Object '{}' was not made by the pool; deactivated only", object.name());
        object.SetActive(false);
        return;
    }
    Copy& copy = found->second;
    if (copy.resting) {
        return;
    }
    if (object.isDestroyed()) {
        return; // the scene is taking it; Forget drops it
    }
    const auto entry = m_entries.find(copy.name);
    // Set before SetActive, so a nested Return from code run by the deactivation stops at the
    // check above.
    copy.resting = true;
    object.SetActive(false);
    object.transform().SetParent(nullptr, false);
    if (entry != m_entries.end()) {
        entry->second.resting.push_back(object.weak());
    }
}

std::size_t ObjectPool::restingCount(std::string_view name) const {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) {
        return 0;
    }
    // Being const, this cannot call Forget, so it leaves dead copies out while counting.
    return static_cast<std::size_t>(std::count_if(found->second.resting.begin(), found->second.resting.end(),
                                                  [](const auto& weak) { return Usable(weak.lock()); }));
}

std::size_t ObjectPool::totalCount(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(m_copies.begin(), m_copies.end(), [&](const auto& item) {
        return item.second.name == name && Usable(item.second.object.lock());
    }));
}

} // namespace engine
