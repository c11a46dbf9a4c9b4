#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string url;                    // http:// or https:// only; any other scheme is refused
    std::string body;                   // POST only
    std::string contentType;            // POST only
    std::vector<std::string> headers{}; // whole lines, "Name: value"
    std::chrono::milliseconds timeout{10'000};
    // A longer answer is cut off and the request fails: a broken server must
    // not fill memory.
    std::size_t maxResponseBytes = 1 << 20;
    // Checked while the transfer runs; set it to abandon the request.
    const std::atomic<bool>* cancel = nullptr;
};

struct HttpResponse {
    enum class Outcome { Answered, Failed, TimedOut, Canceled };
    Outcome outcome = Outcome::Failed;
    long status = 0; // when Answered
    std::string body;
    std::string error;                  // when not Answered
    std::chrono::seconds retryAfter{0}; // from a Retry-After header in seconds
    bool ok() const { return outcome == Outcome::Answered && status >= 200 && status < 300; }
};

// Blocking HTTP(S) over libcurl; call it from a worker thread.
HttpResponse HttpGet(const HttpRequest& request);
HttpResponse HttpPost(const HttpRequest& request);

// The URL as it may appear in a log line: scheme, host and path, without
// user, password or query (where access tokens live).
std::string UrlForLog(std::string_view url);

} // namespace engine
