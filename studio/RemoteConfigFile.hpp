#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace studio {

// The remote-configuration document the game fetches, served from a file the
// studio edits: read again when it changes, checked (a JSON object of whole
// numbers), with an ETag of its text. A broken edit is logged and the last
// good document stays served.
class RemoteConfigFile {
  public:
    explicit RemoteConfigFile(std::filesystem::path path) : m_path(std::move(path)) {}

    struct Document {
        std::string text;
        std::string etag; // quoted, as the header carries it
        std::map<std::string, std::int64_t> values;
    };
    // Null while no good document was ever read.
    std::optional<Document> Current();

  private:
    std::filesystem::path m_path;
    std::mutex m_mutex;
    std::filesystem::file_time_type m_readTime{};
    std::uintmax_t m_readSize = 0;
    std::optional<Document> m_document;
};

} // namespace studio
