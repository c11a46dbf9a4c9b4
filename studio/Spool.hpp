#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace studio {

// Rows accepted from the game wait here, on disk, until the store has them:
// a collector that is stopped keeps them for its next run, and a store that
// is down only makes the spool grow. Rows go to the open segment file; a
// segment is closed when it is large or old enough and then sent to the store
// whole (one insert per segment), and deleted once the store has it.
class Spool {
  public:
    struct Options {
        std::filesystem::path folder;
        std::uint64_t capacityBytes = 1ull << 30; // beyond it the collector answers 503
        std::uint64_t segmentBytes = 8ull << 20;
        std::chrono::milliseconds segmentAge{500};
    };
    enum class Append { Stored, Full, Failed };

    // Segments left by an earlier run are kept for sending; a last line cut
    // short by a crash (never acknowledged) is cut off.
    explicit Spool(Options options);
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;
    ~Spool();

    // The rows as lines, in one write; Stored once the system has them.
    Append Add(std::string_view lines);

    struct Segment {
        std::filesystem::path path;
        std::uint64_t bytes = 0;
    };
    // The oldest closed segment; the open one is closed first when it has
    // rows and is old enough (or `now` asks for it).
    std::optional<Segment> Oldest(bool now = false);
    // The store has it: the file goes.
    void Done(const Segment& segment);

    std::uint64_t bytes() const;
    bool ok() const { return m_ok; }

  private:
    void OpenSegment();
    void CloseSegment();

    const Options m_options;
    mutable std::mutex m_mutex;
    std::deque<Segment> m_closed;
    Segment m_open;
    int m_fd = -1;
    std::chrono::steady_clock::time_point m_openedAt;
    std::uint64_t m_number = 0;
    std::uint64_t m_bytes = 0;
    bool m_ok = false;
};

} // namespace studio
