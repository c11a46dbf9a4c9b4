#include "engine/sdk/AnalyticsFile.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Enough for several whole lines (each at most kMaxLineBytes), small enough
// that the main thread never waits long for the lock around it.
constexpr std::size_t kReadChunk = 64 * 1024;
static_assert(kReadChunk > AnalyticsFile::kMaxLineBytes + 1);

struct Position {
    std::uint64_t offset = 0;
    std::uint64_t sequence = 0;
};

// A missing file means nothing was sent yet; a file of one number comes from
// a build that did not number lines, whose lines start at 0. A file that
// holds anything else (it was edited) cannot say how far the upload got:
// every line is sent again, which at-least-once delivery allows, and the log
// says so.
Position ReadPosition(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        return {};
    }
    Position position;
    std::string rest;
    if (in >> position.offset) {
        if (!(in >> position.sequence)) {
            in.clear();
            position.sequence = 0;
        }
        if (!(in >> rest)) {
            return position;
        }
    }
    Log::Warning("analytics: the upload position in {} is damaged; every line is sent again", file.string());
    return {};
}

} // namespace

AnalyticsFile::AnalyticsFile(std::filesystem::path path) : m_path(std::move(path)) {
    m_sentPath = m_path;
    m_sentPath += ".sent";
    m_fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        Log::Warning("analytics: cannot open {}: {}; events are only logged", m_path.string(),
                     std::strerror(errno));
        return;
    }
    const std::uint64_t size = Size();
    if (size > 0) {
        char last = '\n';
        if (::pread(m_fd, &last, 1, static_cast<off_t>(size - 1)) == 1 && last != '\n') {
            Log::Warning("analytics: {} ended in a partial line; it is closed and skipped", m_path.string());
            Append({});
        }
    }
    const Position position = ReadPosition(m_sentPath);
    m_sent = position.offset;
    m_sequence = position.sequence;
    if (m_sent > Size()) {
        // The file was emptied after an upload but the offset was not yet reset.
        m_sent = 0;
        StoreSentOffset();
    }
}

AnalyticsFile::~AnalyticsFile() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool AnalyticsFile::Append(std::string_view line) {
    if (m_fd < 0) {
        return false;
    }
    if (line.size() > kMaxLineBytes) {
        Log::Warning("analytics: event line of {} bytes is longer than {}; not kept", line.size(),
                     kMaxLineBytes);
        return false;
    }
    std::string whole(line);
    whole.push_back('\n');
    std::size_t written = 0;
    while (written < whole.size()) {
        const ssize_t n = ::write(m_fd, whole.data() + written, whole.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            Log::Warning("analytics: cannot write to {}: {}", m_path.string(), std::strerror(errno));
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

AnalyticsFile::Batch AnalyticsFile::ReadUnsent(std::size_t maxLines) const {
    Batch batch;
    batch.end = m_sent;
    batch.firstSequence = m_sequence;
    if (m_fd < 0) {
        return batch;
    }
    const std::uint64_t size = Size();
    if (size <= m_sent) {
        return batch;
    }
    std::string chunk(static_cast<std::size_t>(std::min<std::uint64_t>(kReadChunk, size - m_sent)), '\0');
    const ssize_t n = ::pread(m_fd, chunk.data(), chunk.size(), static_cast<off_t>(m_sent));
    if (n <= 0) {
        return batch;
    }
    chunk.resize(static_cast<std::size_t>(n));
    std::size_t start = 0;
    while (batch.lines.size() < maxLines) {
        const std::size_t newline = chunk.find('\n', start);
        if (newline == std::string::npos) {
            break; // a line still being written, or none left
        }
        batch.lines.push_back(chunk.substr(start, newline - start));
        start = newline + 1;
    }
    if (batch.lines.empty()) {
        // No line end at all: not something this class wrote (its lines are
        // whole and shorter than a chunk). Handed on as one line, so the
        // reader can skip it and move past.
        batch.lines.push_back(std::move(chunk));
        start = batch.lines.back().size();
    }
    batch.end = m_sent + start;
    return batch;
}

bool AnalyticsFile::HasUnsent() const {
    return m_fd >= 0 && Size() > m_sent;
}

void AnalyticsFile::MarkSent(const Batch& batch) {
    m_sent = batch.end;
    m_sequence = batch.firstSequence + batch.lines.size();
    // Stored before the file is emptied, so the numbering survives a crash
    // in between: that leaves an offset past the end, which opening undoes.
    StoreSentOffset();
    if (m_sent == Size() && m_sent > 0) {
        if (::ftruncate(m_fd, 0) == 0) {
            m_sent = 0;
            StoreSentOffset();
        } else {
            Log::Warning("analytics: cannot empty {}: {}", m_path.string(), std::strerror(errno));
        }
    }
}

bool AnalyticsFile::SetAside(const Batch& batch) {
    std::filesystem::path refused = m_path;
    refused += ".refused";
    std::error_code error;
    const std::uint64_t kept =
        std::filesystem::exists(refused, error) ? std::filesystem::file_size(refused, error) : 0;
    std::string text;
    for (const std::string& line : batch.lines) {
        text += line;
        text += '\n';
    }
    if (kept + text.size() > kMaxRefusedBytes) {
        Log::Warning("analytics: {} is full; {} refused lines are not kept", refused.string(),
                     batch.lines.size());
        return false;
    }
    std::ofstream out(refused, std::ios::binary | std::ios::app);
    out << text;
    return static_cast<bool>(out.flush());
}

std::uint64_t AnalyticsFile::Size() const {
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        return 0;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

void AnalyticsFile::StoreSentOffset() {
    std::filesystem::path temporary = m_sentPath;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << m_sent << ' ' << m_sequence << '\n';
        if (!out.flush()) {
            Log::Warning("analytics: cannot write {}", temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, m_sentPath, error);
    if (error) {
        Log::Warning("analytics: cannot replace {}: {}", m_sentPath.string(), error.message());
    }
}

} // namespace engine
