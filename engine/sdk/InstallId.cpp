/*
 * Makes, checks and keeps the random id that marks one install. LoadOrCreateInstallId returns the
 * stored id if IsInstallId accepts it; otherwise it draws one with NewInstallId and hands it out
 * only once it is on disk.
 */
#include "engine/sdk/InstallId.hpp"

#include "engine/core/Log.hpp"

#include <fstream>
#include <random>

namespace engine {

bool IsInstallId(std::string_view text) {
    if (text.size() != 32) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string NewInstallId() {
    std::random_device device;
    constexpr const char* kDigits = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        // Each 32-bit draw yields eight digits, lowest four bits first: 0x1234abcd becomes
        // "dcba4321". Four draws give the 32 digits IsInstallId demands.
        std::uint32_t bits = device();
        for (int i = 0; i < 8; ++i, bits >>= 4) {
            id.push_back(kDigits[bits & 0xF]);
        }
    }
    return id;
}

std::string LoadOrCreateInstallId(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file);
        std::string text;
        std::getline(in, text);
        if (IsInstallId(text)) {
            return text;
        }
        Log::Warning("analytics: {} does not hold an install id; a new one is made", file.string());
    }
    const std::string id = NewInstallId();
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << id << '\n';
        if (!out.flush()) {
            Log::Warning("analytics: cannot write {}; uploads wait until it can be", temporary.string());
            return {};
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        Log::Warning("analytics: cannot keep the install id in {}: {}", file.string(), error.message());
        // An id that was not kept is not returned, since the next run would draw a different one.
        return {};
    }
    return id;
}

} // namespace engine
