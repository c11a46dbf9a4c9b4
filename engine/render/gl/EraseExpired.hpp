#pragma once

namespace engine {

// The GPU caches keep an entry per CPU object they hold a copy of, watched
// through a weak pointer: entries whose object is gone are freed and erased.
template <typename Entries, typename Expired, typename Free>
void EraseExpired(Entries& entries, Expired expired, Free free) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (expired(it->second)) {
            free(it->second);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
