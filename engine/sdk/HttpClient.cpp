#include "engine/sdk/HttpClient.hpp"

#include "engine/sdk/HttpHeaders.hpp"

#include <curl/curl.h>
#include <memory>
#include <mutex>
#include <string_view>

namespace engine {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::string body;
    std::size_t limit = 0;
    bool truncated = false;
    std::chrono::seconds retryAfter{0};
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->truncated = true;
        return 0; // makes curl fail the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (const auto delay = RetryAfterFrom(std::string_view(data, size * count))) {
        transfer->retryAfter = *delay;
    }
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    return transfer->cancel != nullptr && transfer->cancel->load() ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, bool post) {
    HttpResponse response;
    if (!HasWebScheme(request.url)) {
        response.error = "not an http or https URL";
        return response;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.error = "could not start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.limit = request.maxResponseBytes;
    transfer.cancel = request.cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    // Settings come from a file: a URL there must not reach files or other protocols.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L); // worker threads: no SIGALRM for DNS timeouts
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    if (post) {
        const std::string contentType = "Content-Type: " + request.contentType;
        headers.reset(curl_slist_append(nullptr, contentType.c_str()));
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK) {
        response.outcome = HttpResponse::Outcome::Answered;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer.body);
        response.retryAfter = transfer.retryAfter;
        return response;
    }
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.outcome = HttpResponse::Outcome::Canceled;
        response.error = "canceled";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.outcome = HttpResponse::Outcome::TimedOut;
        response.error = "timed out";
    } else if (transfer.truncated) {
        response.error = "answer longer than " + std::to_string(request.maxResponseBytes) + " bytes";
    } else {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
    }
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
