#pragma once

#include "engine/core/Log.hpp"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// Runs `play` in a forked child that kills itself with SIGKILL when `play`
// returns true (at the moment it was waiting for), then checks the kill came:
// what the child stored is what a player's killed game leaves behind.
inline void KilledWhile(const std::function<bool()>& play) {
    constexpr int kChildGoneWrong = 3;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        engine::Log::SetStderr(false);
        if (play()) {
            raise(SIGKILL);
        }
        _exit(kChildGoneWrong);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not get to its kill";
}

} // namespace test_support
