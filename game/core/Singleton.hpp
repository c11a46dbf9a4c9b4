#pragma once

#include "engine/core/Scene.hpp"
#include "engine/flow/Behaviour.hpp"

#include <memory>

namespace spritz {

// A component reached through T::Instance(): the first access looks the
// component up in the active scene and keeps it until it is destroyed. There
// is no registration and no duplicate check; a scene without one gives null.
template <class T>
class Singleton : public engine::Behaviour {
  public:
    static T* Instance() {
        if (auto live = instance.lock(); live && !live->isDestroyed()) {
            return live.get();
        }
        instance.reset();
        engine::Scene* scene = engine::Scene::Active();
        if (scene == nullptr) {
            return nullptr;
        }
        T* found = scene->FindObjectOfType<T>();
        if (found != nullptr) {
            instance = std::static_pointer_cast<T>(found->shared_from_this());
        }
        return found;
    }

  private:
    // Weak, so a destroyed scene never leaves a dangling pointer behind.
    static inline std::weak_ptr<T> instance;
};

} // namespace spritz
