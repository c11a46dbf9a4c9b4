/*
 * Serves the last good document from memory and reads the file again only when its time or size
 * differs from the last attempt. One mutex covers the check, the reading and the swap, and callers
 * get a copy.
 */
#include "studio/RemoteConfigFile.hpp"

#include "engine/core/Log.hpp"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace studio {
namespace {

// The cast matters: a negative char would be sign-extended and flip the upper bits of the hash.
// The text "a" gives "af63dc4c8601ec8c", quotes included.
std::string EtagOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char letter : text) {
        const auto c = static_cast<unsigned char>(letter);
        hash = (hash ^ c) * 1099511628211ull;
    }
    return fmt::format("\"{:016x}\"", hash);
}

} // namespace

std::optional<RemoteConfigFile::Document> RemoteConfigFile::Current() {
    std::lock_guard lock(m_mutex);
    std::error_code error;
    const auto time = std::filesystem::last_write_time(m_path, error);
    const auto size = error ? 0 : std::filesystem::file_size(m_path, error);
    if (error) {
        // Clearing the stamps logs the failure once, not at every call, and has the file read
        // afresh when it is back.
        if (m_readSize != 0 || m_readTime != std::filesystem::file_time_type{}) {
            engine::Log::Warning("remote config: cannot read {}: {}; the last good one stays",
                                 m_path.string(), error.message());
            m_readSize = 0;
            m_readTime = {};
        }
        return m_document;
    }
    if (time == m_readTime && size == m_readSize) {
        return m_document;
    }
    // Stamped before the check, so a broken edit is parsed and logged once, until the file changes
    // again.
    m_readTime = time;
    m_readSize = size;
    std::ifstream in(m_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, bad JSON yields a discarded value, which is_object turns down below.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    Document document{text.str(), EtagOf(text.str()), {}};
    bool good = json.is_object();
    if (good) {
        for (const auto& [key, value] : json.items()) {
            // A value of 1.0 is a float here and fails the whole document.
            if (!value.is_number_integer() || key.empty() || key.size() > 64) {
                good = false;
                break;
            }
            document.values[key] = value.get<std::int64_t>();
        }
    }
    if (!good) {
        engine::Log::Warning(
            "remote config: {} is not a JSON object of whole numbers; the last good one stays",
            m_path.string());
        return m_document;
    }
    engine::Log::Info("remote config: serving {} ({} keys, ETag {})", m_path.string(), document.values.size(),
                      document.etag);
    m_document = std::move(document);
    return m_document;
}

} // namespace studio
