#pragma once

#include <algorithm>
#include <vector>

namespace spritz {

// The game's one way to be a single instance: a component class derives from
// its component base and from Singleton<itself>, and is reached through
// T::Instance(). An instance registers itself when it is created and leaves
// when it is freed, so there is nothing to set in Awake and nothing to clear
// in OnDestroy. Instance() gives the oldest one that is not being destroyed,
// or null: a service kept across a scene change stays the one, and a copy
// made by a later scene is not.
// Main thread only, like every component.
template <class T>
class Singleton {
  public:
    static T* Instance() {
        for (Singleton* registered : m_Instances) {
            T* instance = static_cast<T*>(registered);
            if (!instance->isDestroyed()) {
                return instance;
            }
        }
        return nullptr;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  protected:
    // The base pointer is kept, not T*: T is not yet built while this runs.
    Singleton() { m_Instances.push_back(this); }
    ~Singleton() { std::erase(m_Instances, this); }

  private:
    static inline std::vector<Singleton*> m_Instances;
};

} // namespace spritz
