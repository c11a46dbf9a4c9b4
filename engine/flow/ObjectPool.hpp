#pragma once

#include "engine/core/Math.hpp"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Reusable copies of templates, by name. Spawn activates a resting copy (or
// makes a new one when none rests); Return deactivates it, detaches it from
// any parent (so the parent's destruction cannot take it) and keeps it for
// the next Spawn. Copies that the scene destroys (a scene change, unless the
// template was registered to survive it) are forgotten.
class ObjectPool {
  public:
    using Factory = std::function<GameObject&(Scene&)>;

    explicit ObjectPool(Scene& scene) : m_scene(&scene) {}

    // Registering a name again replaces its factory; copies already made stay.
    void Register(std::string name, Factory factory, bool survivesSceneChange = false);
    bool IsRegistered(std::string_view name) const;

    // Makes `count` resting copies ahead of need.
    void Preload(std::string_view name, int count);
    // Null, with a log line, for a name never registered.
    GameObject* Spawn(std::string_view name, Vec3 position, Quat rotation = kIdentity);
    // An object the pool did not make is only deactivated (with a log line);
    // returning a resting copy again changes nothing.
    void Return(GameObject& object);

    std::size_t restingCount(std::string_view name) const;
    // Resting and spawned copies still alive.
    std::size_t totalCount(std::string_view name) const;

  private:
    struct Entry {
        Factory factory;
        bool survivesSceneChange = false;
        std::vector<std::weak_ptr<GameObject>> resting;
    };
    struct Copy {
        std::string name;
        std::weak_ptr<GameObject> object;
        bool resting = false;
    };

    GameObject* Make(const std::string& name, Entry& entry);
    void Forget();

    Scene* m_scene;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::unordered_map<const GameObject*, Copy> m_copies;
};

} // namespace engine
