/*
 * Takes one token per allowed request from the address's bucket, topped up from the time since its
 * last request, all under one lock.
 */
#include "studio/RateLimiter.hpp"

#include <algorithm>

namespace studio {

bool RateLimiter::Allow(const std::string& address, Clock::time_point now) {
    std::lock_guard lock(m_mutex);
    if (now - m_lastSweep > std::chrono::seconds(60)) {
        // A bucket that has refilled holds nothing worth keeping.
        std::erase_if(m_buckets, [&](const auto& entry) {
            // At 2 tokens a second and a burst of 10, five idle seconds refill any bucket, and a
            // new one starts just as full.
            return std::chrono::duration<double>(now - entry.second.last).count() * m_perSecond >= m_burst;
        });
        m_lastSweep = now;
    }
    auto [bucket, added] = m_buckets.try_emplace(address, Bucket{m_burst, now});
    Bucket& b = bucket->second;
    if (!added) {
        const double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.tokens = std::min(m_burst, b.tokens + elapsed * m_perSecond);
        b.last = now;
    }
    if (b.tokens < 1.0) {
        return false;
    }
    b.tokens -= 1.0;
    return true;
}

} // namespace studio
