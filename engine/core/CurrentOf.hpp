#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// The one way to have "the current X" (the scene, the runtime, the renderer,
// the event system; the game's Singleton<T> too): an object joins when it
// comes into being (or is enabled) and leaves when it goes, and the current
// one is the newest still there, so an older one answers again once a newer
// goes. A test that makes its own scene or runtime inside a running one
// therefore gets it for its lifetime and gives the outer one back. Main
// thread only.
template <class T>
class CurrentOf {
  public:
    static T* Get() { return s_members.empty() ? nullptr : s_members.back(); }
    // The newest member for which `usable(member)` holds, or null.
    template <class Usable>
    static T* Newest(Usable usable) {
        for (auto it = s_members.rbegin(); it != s_members.rend(); ++it) {
            if (usable(*it)) {
                return *it;
            }
        }
        return nullptr;
    }
    static void Join(T* member) { s_members.push_back(member); }
    static void Leave(T* member) { std::erase(s_members, member); }
    // Oldest first.
    static const std::vector<T*>& Members() { return s_members; }

  private:
    static inline std::vector<T*> s_members;
};

} // namespace engine
