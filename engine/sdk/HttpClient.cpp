#include "engine/sdk/HttpClient.hpp"

#include "engine/core/Log.hpp"
#include "engine/sdk/HttpHeaders.hpp"

#include <curl/curl.h>
#include <dlfcn.h>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {
namespace {

// libcurl is opened when the first request goes out, on the worker that
// sends it, so the two dozen libraries it brings (TLS, Kerberos, LDAP, ...)
// cost the start nothing. The ABI these headers describe, named as the
// system installs it.
constexpr const char* kCurlLibrary = "libcurl.so.4";

// The pointer types are taken from curl's own declarations, so the compiler checks calls through
// the table as it would direct ones.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_perform) easyPerform = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;
};

// Gives a full table or nothing, so callers need not test single functions. The library is not
// closed after success because the pointers lead into it.
std::optional<Curl> LoadCurl() {
    void* library = dlopen(kCurlLibrary, RTLD_LAZY | RTLD_LOCAL);
    if (library == nullptr) {
        Log::Error("HTTP: {} cannot be opened ({}); every request fails as if offline", kCurlLibrary,
                   dlerror());
        return std::nullopt;
    }
    Curl curl;
    bool complete = true;
    // Carries on after a missing function, so one run logs all the names that are absent.
    const auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (function == nullptr) {
            Log::Error("HTTP: {} has no {}; every request fails as if offline", kCurlLibrary, name);
            complete = false;
        }
    };
    bind(curl.globalInit, "curl_global_init");
    bind(curl.easyInit, "curl_easy_init");
    bind(curl.easyCleanup, "curl_easy_cleanup");
    bind(curl.easySetopt, "curl_easy_setopt");
    bind(curl.easyPerform, "curl_easy_perform");
    bind(curl.easyGetinfo, "curl_easy_getinfo");
    bind(curl.easyStrerror, "curl_easy_strerror");
    bind(curl.slistAppend, "curl_slist_append");
    bind(curl.slistFreeAll, "curl_slist_free_all");
    if (!complete) {
        return std::nullopt;
    }
    // Must come before the first easy handle. It is reached once, through the static in OpenCurl.
    curl.globalInit(CURL_GLOBAL_DEFAULT);
    return curl;
}

// Opened once, by whichever thread asks first, and kept to the end: a
// request may go out until the program ends. Null without it.
const Curl* OpenCurl() {
    // A failure is remembered too: later requests get null at once, with no second attempt to open
    // the library.
    static const std::optional<Curl> curl = LoadCurl();
    return curl ? &*curl : nullptr;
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
    // Tested before appending, so the body never grows past the limit. With a limit of 65536 and
    // 60000 bytes held, a piece of 16384 is refused whole; an answer of exactly 65536 bytes
    // passes.
    if (transfer->body.size() + bytes > transfer->limit) {
        transfer->truncated = true;
        return 0; // makes curl fail the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // The data has no terminating zero, so its length goes along. Redirect answers pass through
    // here as well, and the last matching header wins.
    if (const auto delay = RetryAfterFrom(std::string_view(data, size * count))) {
        transfer->retryAfter = *delay;
    }
    // Any other number would make curl fail the transfer, so lines of no interest are also
    // reported as taken.
    return size * count;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<Transfer*>(user);
    // A nonzero result makes curl stop with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
    // Canceled.
    return transfer->cancel != nullptr && transfer->cancel->load() ? 1 : 0;
}

HttpResponse Perform(const HttpRequest& request, bool post) {
    HttpResponse response;
    if (!HasWebScheme(request.url)) {
        response.error = "not an http or https URL";
        return response;
    }
    const Curl* api = OpenCurl();
    if (api == nullptr) {
        response.error = std::string("no HTTP library (") + kCurlLibrary + ")";
        return response;
    }
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(api->easyInit(), api->easyCleanup);
    if (!curl) {
        response.error = "could not start a transfer";
        return response;
    }
    Transfer transfer;
    transfer.limit = request.maxResponseBytes;
    transfer.cancel = request.cancel;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    api->easySetopt(handle, CURLOPT_URL, request.url.c_str());
    // Settings come from a file: a URL there must not reach files or other protocols.
    api->easySetopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api->easySetopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    api->easySetopt(handle, CURLOPT_MAXREDIRS, 3L);
    api->easySetopt(handle, CURLOPT_NOSIGNAL, 1L); // worker threads: no SIGALRM for DNS timeouts
    api->easySetopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    api->easySetopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    api->easySetopt(handle, CURLOPT_ERRORBUFFER, errorText);
    api->easySetopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
    api->easySetopt(handle, CURLOPT_WRITEDATA, &transfer);
    api->easySetopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
    api->easySetopt(handle, CURLOPT_HEADERDATA, &transfer);
    api->easySetopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    api->easySetopt(handle, CURLOPT_XFERINFODATA, &transfer);
    api->easySetopt(handle, CURLOPT_NOPROGRESS, 0L);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, api->slistFreeAll);
    const auto addHeader = [&](const std::string& line) {
        curl_slist* list = api->slistAppend(headers.get(), line.c_str());
        if (list != nullptr) {
            headers.release();
            headers.reset(list);
        }
    };
    for (const std::string& line : request.headers) {
        addHeader(line);
    }
    if (post) {
        addHeader("Content-Type: " + request.contentType);
        api->easySetopt(handle, CURLOPT_POST, 1L);
        api->easySetopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        api->easySetopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (headers) {
        api->easySetopt(handle, CURLOPT_HTTPHEADER, headers.get());
    }

    const CURLcode code = api->easyPerform(handle);
    if (code == CURLE_OK) {
        response.outcome = HttpResponse::Outcome::Answered;
        api->easyGetinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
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
        response.error = errorText[0] != '\0' ? errorText : api->easyStrerror(code);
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
