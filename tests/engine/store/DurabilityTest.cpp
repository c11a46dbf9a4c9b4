#include "engine/store/KeyValueStore.hpp"
#include "tests/engine/store/StoreTestSupport.hpp"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// A child process that opens the store and sets "value<i>" = i for i = 0, 1,
// ..., telling the parent through a pipe after each set has returned. The
// parent kills it with SIGKILL at a moment of its choosing: no destructor, no
// close, no checkpoint runs in the child.
class SettingChild {
  public:
    explicit SettingChild(const std::filesystem::path& file) {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            RunChild(file, fds[1]);
        }
        close(fds[1]);
        m_reports = fds[0];
    }
    SettingChild(const SettingChild&) = delete;
    SettingChild& operator=(const SettingChild&) = delete;
    ~SettingChild() {
        Kill();
        if (m_reports >= 0) {
            close(m_reports);
        }
    }

    bool started() const { return m_pid > 0 && m_reports >= 0; }

    // Waits for the child to report n more committed sets.
    bool WaitForSets(int n) {
        for (int i = 0; i < n; ++i) {
            char report = 0;
            if (read(m_reports, &report, 1) != 1 || report != 's') {
                return false;
            }
        }
        return true;
    }

    // SIGKILL and reap; true when the child died of that signal.
    bool Kill() {
        if (m_pid <= 0) {
            return false;
        }
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

  private:
    [[noreturn]] static void RunChild(const std::filesystem::path& file, int reports) {
        KeyValueStore store = KeyValueStore::Open(file);
        for (int i = 0;; ++i) {
            const char report = store.backing() == KeyValueStore::Backing::File &&
                                        store.SetInt("value" + std::to_string(i), i) &&
                                        store.SetString("text" + std::to_string(i), std::to_string(i * 7))
                                    ? 's'
                                    : 'f';
            if (write(reports, &report, 1) != 1 || report == 'f') {
                _exit(1);
            }
        }
    }

    pid_t m_pid = -1;
    int m_reports = -1;
};

TEST(StoreDurabilityTest, EverySetThatReturnedSurvivesSigkill) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    // Kill at different moments: right after the first set, and later on,
    // when the WAL holds many commits (and may have been checkpointed).
    for (const int committed : {1, 2, 5, 30, 200, 1200}) {
        SCOPED_TRACE("killed after " + std::to_string(committed) + " sets");
        std::filesystem::remove(file);
        std::filesystem::remove(folder / "prefs.sqlite-wal");
        std::filesystem::remove(folder / "prefs.sqlite-shm");

        SettingChild child(file);
        ASSERT_TRUE(child.started());
        ASSERT_TRUE(child.WaitForSets(committed));
        ASSERT_TRUE(child.Kill());

        const KeyValueStore store = KeyValueStore::Open(file);
        ASSERT_EQ(store.backing(), KeyValueStore::Backing::File);
        EXPECT_TRUE(store.movedAsidePath().empty()) << "a killed writer must leave a sound file";
        for (int i = 0; i < committed; ++i) {
            ASSERT_EQ(store.GetInt("value" + std::to_string(i), -1), i) << "value" << i;
            ASSERT_EQ(store.GetString("text" + std::to_string(i), ""), std::to_string(i * 7)) << "text" << i;
        }
    }
}

TEST(StoreDurabilityTest, AValueOverwrittenBeforeTheKillReadsItsLastSet) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    for (int round = 1; round <= 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            KeyValueStore store = KeyValueStore::Open(file);
            const int before = store.GetInt("key_money", 0);
            store.SetInt("key_money", before + 5);
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(KeyValueStore::Open(file).GetInt("key_money", 0), round * 5);
    }
}

} // namespace
} // namespace engine
