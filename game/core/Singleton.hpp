#pragma once

#include "engine/core/CurrentOf.hpp"

namespace spritz {

// The game's one way to be a single instance: a component class derives from
// its component base and from Singleton<itself>, and is reached through
// T::Instance(). An instance registers itself when it is created and leaves
// when it is freed, so there is nothing to set in Awake and nothing to clear
// in OnDestroy. Instance() gives the newest one that is not being destroyed
// (an older one answers again once a newer goes), or null. A copy that must
// not take over (a service kept across a scene change meeting the next
// scene's) steps aside. Main thread only, like every component. The list is
// the engine's "current X" list (engine::CurrentOf), the same for both.
template <class T>
class Singleton {
  public:
    static T* Instance() {
        return static_cast<T*>(Instances::Newest(
            [](Singleton* registered) { return !static_cast<T*>(registered)->isDestroyed(); }));
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  protected:
    // The base pointer is kept, not T*: T is not yet built while this runs.
    Singleton() { Instances::Join(this); }
    ~Singleton() { Instances::Leave(this); }

    // Whether a live instance was created before this one.
    bool HasOlder() const {
        for (Singleton* registered : Instances::Members()) {
            if (registered == this) {
                return false;
            }
            if (!static_cast<T*>(registered)->isDestroyed()) {
                return true;
            }
        }
        return false;
    }
    // Leaves Instance() to the others for good.
    void StepAside() { Instances::Leave(this); }

  private:
    using Instances = engine::CurrentOf<Singleton>;
};

} // namespace spritz
