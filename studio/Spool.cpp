/*
 * Keeps accepted rows in numbered segment files. Add appends to the open segment, Oldest hands out
 * the front of the closed queue, and Done deletes that file and takes it off the queue. The mutex
 * guards the queue, the open segment and the byte count, which covers closed and open segments
 * alike. OpenSegment and CloseSegment do not lock: their callers already hold the mutex.
 */
#include "studio/Spool.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace studio {
namespace {

constexpr std::string_view kPrefix = "segment-";
constexpr std::string_view kSuffix = ".jsonl";

std::optional<std::uint64_t> NumberOf(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // All of the middle must be digits that fit 64 bits: "segment-12x.jsonl" stops at the x and is
    // passed over.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt; // not one of ours
    }
    return number;
}

// A write cut short by a crash leaves a last line without its end; it was
// never acknowledged, so it goes.
std::uint64_t CutPartialLine(const std::filesystem::path& path) {
    std::error_code error;
    const std::uint64_t size = std::filesystem::file_size(path, error);
    if (error || size == 0) {
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(size, '\0');
    in.read(text.data(), static_cast<std::streamsize>(size));
    const std::size_t last = text.rfind('\n');
    // In six bytes whose only line end is at index 2, the first three are kept. With no line end
    // at all nothing is kept, and the constructor removes the file.
    const std::uint64_t keep = last == std::string::npos ? 0 : last + 1;
    if (keep != size) {
        engine::Log::Warning("spool: {} ends in a line cut short; {} bytes dropped", path.string(),
                             size - keep);
        std::filesystem::resize_file(path, keep, error);
    }
    return keep;
}

} // namespace

Spool::Spool(Options options) : m_options(std::move(options)) {
    std::error_code error;
    std::filesystem::create_directories(m_options.folder, error);
    std::vector<std::pair<std::uint64_t, std::filesystem::path>> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_options.folder, error)) {
        if (const auto number = NumberOf(entry.path())) {
            found.emplace_back(*number, entry.path());
        }
    }
    if (error) {
        engine::Log::Error("spool: cannot use {}: {}", m_options.folder.string(), error.message());
        return;
    }
    // A directory lists its files in no set order; sorting by number puts the oldest first.
    std::sort(found.begin(), found.end());
    for (const auto& [number, path] : found) {
        // Raised even for files removed below, so a new segment gets a number above all those
        // found.
        m_number = std::max(m_number, number + 1);
        const std::uint64_t bytes = CutPartialLine(path);
        if (bytes == 0) {
            std::filesystem::remove(path, error);
            continue;
        }
        m_closed.push_back({path, bytes});
        m_bytes += bytes;
    }
    if (!m_closed.empty()) {
        engine::Log::Info("spool: {} segments ({} bytes) left to send from an earlier run", m_closed.size(),
                          m_bytes);
    }
    // Set last: if the folder cannot be used, it stays false and Add refuses every row.
    m_ok = true;
}

Spool::~Spool() {
    std::lock_guard lock(m_mutex);
    // Rows in the open segment are already in its file, which the next run finds by name.
    CloseSegment();
}

void Spool::OpenSegment() {
    // Twenty digits hold any 64-bit number, so names sort in the order of their numbers.
    m_open.path = m_options.folder / fmt::format("{}{:020}{}", kPrefix, m_number++, kSuffix);
    m_open.bytes = 0;
    // O_APPEND matters after a failed write: once the file is cut back, the next write lands at
    // the new end and leaves no gap.
    m_fd = ::open(m_open.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    m_openedAt = std::chrono::steady_clock::now();
    if (m_fd < 0) {
        engine::Log::Error("spool: cannot create {}: {}", m_open.path.string(), std::strerror(errno));
    }
}

void Spool::CloseSegment() {
    if (m_fd < 0) {
        return;
    }
    ::close(m_fd);
    m_fd = -1;
    std::error_code error;
    // An empty segment, left when its first write failed, is deleted and not queued.
    if (m_open.bytes > 0) {
        m_closed.push_back(m_open);
    } else {
        std::filesystem::remove(m_open.path, error);
    }
    m_open = {};
}

Spool::Append Spool::Add(std::string_view lines) {
    std::lock_guard lock(m_mutex);
    if (!m_ok) {
        return Append::Failed;
    }
    // With a capacity of 100 and 95 bytes held, 5 more fit and 6 are Full.
    if (m_bytes + lines.size() > m_options.capacityBytes) {
        return Append::Full;
    }
    if (m_fd < 0) {
        OpenSegment();
        if (m_fd < 0) {
            return Append::Failed;
        }
    }
    std::size_t written = 0;
    // A write may take only part of the data, so the loop goes on from where it stopped.
    while (written < lines.size()) {
        const ssize_t n = ::write(m_fd, lines.data() + written, lines.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            engine::Log::Error("spool: cannot write {}: {}", m_open.path.string(), std::strerror(errno));
            // What was written of these rows is cut off: they are refused.
            if (::ftruncate(m_fd, static_cast<off_t>(m_open.bytes)) != 0) {
                // The file may now end in part of a refused batch, so nothing more is appended in
                // this run.
                m_ok = false;
            }
            return Append::Failed;
        }
        written += static_cast<std::size_t>(n);
    }
    // Counted only after the whole batch is written; until then m_open.bytes is the length that
    // ftruncate goes back to.
    m_open.bytes += lines.size();
    m_bytes += lines.size();
    // Checked after the write, so a batch is never split and a segment may pass the limit by part
    // of one.
    if (m_open.bytes >= m_options.segmentBytes) {
        CloseSegment();
    }
    return Append::Stored;
}

std::optional<Spool::Segment> Spool::Oldest(bool now) {
    std::lock_guard lock(m_mutex);
    // The open segment is considered only when no closed one waits. Its age runs from its opening,
    // not from the last write.
    if (m_closed.empty() && m_fd >= 0 && m_open.bytes > 0 &&
        (now || std::chrono::steady_clock::now() - m_openedAt >= m_options.segmentAge)) {
        CloseSegment();
    }
    if (m_closed.empty()) {
        return std::nullopt;
    }
    // It stays queued, so each call returns the same segment until Done, and a failed insert can
    // be tried again.
    return m_closed.front();
}

void Spool::Done(const Segment& segment) {
    std::lock_guard lock(m_mutex);
    std::error_code error;
    std::filesystem::remove(segment.path, error);
    if (error) {
        engine::Log::Warning("spool: cannot remove {}: {}", segment.path.string(), error.message());
    }
    // Only the front is taken off, so a second Done for the same segment does not lower the byte
    // count twice.
    if (!m_closed.empty() && m_closed.front().path == segment.path) {
        m_closed.pop_front();
        m_bytes -= std::min(m_bytes, segment.bytes);
    }
}

std::uint64_t Spool::bytes() const {
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

} // namespace studio
