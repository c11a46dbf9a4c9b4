#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace spritz {

// What the level controller instantiates: a named factory that builds one
// level object (root at the origin, with the level's own rotation) in a scene.
struct LevelTemplate {
    std::string name;
    std::function<engine::GameObject&(engine::Scene&)> create;
    // Starts reading the level's files ahead, off the main thread, so that
    // `create` finds them ready; true once it would (it never waits). Empty
    // when `create` reads nothing worth waiting for.
    std::function<bool()> prepare = {};
};

} // namespace spritz
