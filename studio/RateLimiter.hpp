#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace studio {

// Requests per address: a bucket of `burst` tokens refilled at `perSecond`;
// a request without a token is turned away. Buckets of quiet addresses are
// forgotten, so a scan of many addresses cannot fill memory.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double perSecond, double burst) : m_perSecond(perSecond), m_burst(burst) {}

    bool Allow(const std::string& address, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point last;
    };
    const double m_perSecond;
    const double m_burst;
    std::mutex m_mutex;
    std::unordered_map<std::string, Bucket> m_buckets;
    Clock::time_point m_lastSweep;
};

} // namespace studio
