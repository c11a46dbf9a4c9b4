#include "game/ui/UIPlayer.hpp"

#include "engine/core/Scene.hpp"
#include "game/core/PlayerInfo.hpp"

#include <memory>

namespace spritz {

PlayerInfo* CurrentPlayer() {
    // Weak, so a record destroyed with its scene is never reached again.
    static std::weak_ptr<engine::Component> cached;
    if (auto live = cached.lock(); live && !live->isDestroyed()) {
        return static_cast<PlayerInfo*>(live.get());
    }
    cached.reset();
    engine::Scene* scene = engine::Scene::Active();
    if (scene == nullptr) {
        return nullptr;
    }
    PlayerInfo* found = scene->FindObjectOfType<PlayerInfo>(true);
    if (found != nullptr) {
        cached = found->weak_from_this();
    }
    return found;
}

} // namespace spritz
