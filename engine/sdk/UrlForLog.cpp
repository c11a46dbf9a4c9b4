/*
 * Strips the query, fragment and login from a URL before it is logged.
 */
#include "engine/sdk/HttpClient.hpp"

namespace engine {

std::string UrlForLog(std::string_view url) {
    const std::size_t schemeEnd = url.find("://");
    const std::size_t hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    std::string_view rest = url.substr(hostStart);
    rest = rest.substr(0, rest.find_first_of("?#"));
    // Only the part before the first slash is searched, since an @ in the path is no login. Taking
    // the last @ also removes a password that contains one.
    if (const std::size_t at = rest.substr(0, rest.find('/')).rfind('@'); at != std::string_view::npos) {
        rest = rest.substr(at + 1);
    }
    return std::string(url.substr(0, hostStart)) + std::string(rest);
}

} // namespace engine
