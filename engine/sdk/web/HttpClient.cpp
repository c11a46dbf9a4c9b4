// HTTP in the browser: the page's fetch, through the toolchain's fetch API.
// The calls block, as the desktop's do; they come from the workers of the
// remote-config and analytics clients, where a synchronous fetch is allowed.
// A transfer under way cannot be abandoned from outside: `cancel` is checked
// before it starts and after it ends.
#include "engine/sdk/HttpClient.hpp"

#include "engine/sdk/HttpHeaders.hpp"

#include <cstring>
#include <emscripten/fetch.h>
#include <memory>
#include <string_view>

namespace engine {
namespace {

struct FetchClose {
    void operator()(emscripten_fetch_t* fetch) const { emscripten_fetch_close(fetch); }
};

std::chrono::seconds RetryAfterOf(emscripten_fetch_t* fetch) {
    const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
    std::string headers(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    std::string_view rest(headers.c_str());
    std::chrono::seconds delay{0};
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (const auto found = RetryAfterFrom(rest.substr(0, end))) {
            delay = *found;
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
    return delay;
}

bool Canceled(const HttpRequest& request) {
    return request.cancel != nullptr && request.cancel->load();
}

HttpResponse Perform(const HttpRequest& request, bool post) {
    HttpResponse response;
    if (!HasWebScheme(request.url)) {
        response.error = "not an http or https URL";
        return response;
    }
    if (Canceled(request)) {
        response.outcome = HttpResponse::Outcome::Canceled;
        response.error = "canceled";
        return response;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, post ? "POST" : "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeout.count());
    const char* headers[] = {"Content-Type", request.contentType.c_str(), nullptr};
    if (post) {
        attr.requestHeaders = headers;
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    const auto started = std::chrono::steady_clock::now();
    const std::unique_ptr<emscripten_fetch_t, FetchClose> fetch(emscripten_fetch(&attr, request.url.c_str()));
    if (!fetch) {
        response.error = "could not start a transfer";
        return response;
    }
    if (Canceled(request)) {
        response.outcome = HttpResponse::Outcome::Canceled;
        response.error = "canceled";
        return response;
    }
    if (fetch->status == 0) {
        // The browser says no more than that nothing came (no server, a
        // refused cross-origin answer, the time ran out).
        if (std::chrono::steady_clock::now() - started >= request.timeout) {
            response.outcome = HttpResponse::Outcome::TimedOut;
            response.error = "timed out";
        } else {
            response.error = "no answer";
        }
        return response;
    }
    if (static_cast<std::size_t>(fetch->numBytes) > request.maxResponseBytes) {
        response.error = "answer longer than " + std::to_string(request.maxResponseBytes) + " bytes";
        return response;
    }
    response.outcome = HttpResponse::Outcome::Answered;
    response.status = fetch->status;
    response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
    response.retryAfter = RetryAfterOf(fetch.get());
    return response;
}

} // namespace

HttpResponse HttpGet(const HttpRequest& request) {
    return Perform(request, false);
}
HttpResponse HttpPost(const HttpRequest& request) {
    return Perform(request, true);
}

} // namespace engine
