/*
 * Sends statements and rows to ClickHouse as HTTP POSTs. Run puts the SQL in the body; Insert
 * needs the body for the rows, so its statement travels percent-encoded in the URL. Both append
 * their parameters straight to m_base and report failure through Result.
 */
#include "studio/ClickHouse.hpp"

#include "engine/sdk/HttpClient.hpp"

namespace studio {
namespace {

std::string UrlEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char letter : text) {
        // Unsigned first: where char is signed, a byte such as 0xC3 would be negative and index
        // outside kHex. A space, 0x20, becomes %20.
        const auto c = static_cast<unsigned char>(letter);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.') {
            out.push_back(static_cast<char>(c));
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

ClickHouse::Result Post(const std::string& url, std::string body) {
    engine::HttpRequest request;
    request.url = url;
    request.body = std::move(body);
    request.contentType = "text/plain";
    request.timeout = std::chrono::milliseconds(60'000);
    request.maxResponseBytes = 1ull << 30;
    const engine::HttpResponse response = engine::HttpPost(request);
    if (response.ok()) {
        return {true, response.body};
    }
    // A reply with a failing status carries the server's own error text; without a reply there is
    // only the transport error.
    if (response.outcome == engine::HttpResponse::Outcome::Answered) {
        return {false, "status " + std::to_string(response.status) + ": " + response.body};
    }
    return {false, response.error};
}

} // namespace

ClickHouse::Result ClickHouse::Run(std::string_view sql) const {
    // The setting keeps 64-bit integers as JSON numbers instead of quoted strings.
    return Post(m_base + "?output_format_json_quote_64bit_integers=0", std::string(sql));
}

ClickHouse::Result ClickHouse::Insert(std::string_view table, std::string rows) const {
    const std::string query = "INSERT INTO " + std::string(table) + " FORMAT JSONEachRow";
    // A Distributed table hands the rows to their shards before answering,
    // so an acknowledged insert is on a shard, not in a queue of this server.
    return Post(m_base + "?insert_distributed_sync=1&query=" + UrlEncoded(query), std::move(rows));
}

bool ClickHouse::Ping() const {
    const Result result = Run("SELECT 1");
    return result.ok && result.body == "1\n";
}

} // namespace studio
