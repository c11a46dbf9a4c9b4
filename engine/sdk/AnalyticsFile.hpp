#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The events of the player's data folder, one JSON line each, and how far
// the collector has accepted them: "<file>.sent" holds the byte offset and
// the sequence number of the line there. Lines are numbered from the first
// the install ever logged, so a batch sent again carries the same numbers and
// the studio keeps it once. Each line
// is handed to the system in one write as it comes, so a crash of the game
// loses nothing already logged. Not locked: its owner serialises calls.
class AnalyticsFile {
  public:
    // Longer lines are refused: a batch must always hold at least one line.
    static constexpr std::size_t kMaxLineBytes = 16 * 1024;

    // Opens (creating) the file; a line cut short by a crash is ended first
    // so the next one starts on a line of its own. Logs when it cannot.
    explicit AnalyticsFile(std::filesystem::path path);
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;
    ~AnalyticsFile();

    bool isOpen() const { return m_fd >= 0; }
    const std::filesystem::path& path() const { return m_path; }

    bool Append(std::string_view line);

    struct Batch {
        std::vector<std::string> lines;
        std::uint64_t end = 0;           // offset just past the last line returned
        std::uint64_t firstSequence = 0; // of lines[0]; the rest follow one by one
    };
    // Up to maxLines whole lines starting at the sent offset; a stretch with
    // no line end (damage) comes as one line, so a reader always moves on.
    Batch ReadUnsent(std::size_t maxLines) const;
    bool HasUnsent() const;

    std::uint64_t sentOffset() const { return m_sent; }
    std::uint64_t nextSequence() const { return m_sequence; }
    // Records that the collector accepted the batch; once that is the whole
    // file, the file is emptied.
    void MarkSent(const Batch& batch);

    // Keeps a batch the collector refused for good in "<file>.refused" (up
    // to 1 MiB), so that it stops holding back the lines after it and is
    // still there to look at; false when it could not be kept.
    bool SetAside(const Batch& batch);
    static constexpr std::uint64_t kMaxRefusedBytes = 1 << 20;

  private:
    std::uint64_t Size() const;
    void StoreSentOffset();

    std::filesystem::path m_path;
    std::filesystem::path m_sentPath;
    int m_fd = -1;
    std::uint64_t m_sent = 0;
    std::uint64_t m_sequence = 0; // of the line at m_sent
};

} // namespace engine
