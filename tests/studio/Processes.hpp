/*
 * Starts a child process and turns its end into one number: Spawn returns at once, and its pid
 * goes to WaitFor, which blocks and reaps the child.
 */
#pragma once

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace test_support {

// Starts a program with its output to a file.
inline pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv needs the closing null, and a path in argv[0], since it does not search PATH.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        // Reached only when execv fails.
        _exit(127);
    }
    return pid;
}

inline int WaitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace test_support
