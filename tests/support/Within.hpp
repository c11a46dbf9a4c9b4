#pragma once

#include <chrono>
#include <thread>

namespace test_support {

// Polls a condition the test makes happen on purpose, for at most `time`
// (a bound generous enough for a sanitizer build, not a timing goal).
template <typename Condition>
bool Within(std::chrono::milliseconds time, Condition condition) {
    using namespace std::chrono_literals;
    for (auto waited = 0ms; waited < time; waited += 50ms) {
        if (condition()) {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

} // namespace test_support
