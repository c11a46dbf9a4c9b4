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
    // The same object built to be looked at, not played (a collection's
    // display), where that makes a difference: a level list then keeps
    // reading ahead for the level played. Empty: `create` serves both.
    std::function<engine::GameObject&(engine::Scene&)> createShown = {};
};

} // namespace spritz
