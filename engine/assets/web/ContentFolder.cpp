// A page's content comes in two parts (tools/web/page.sh): the package loaded
// before main, and one pack per folder the start does not need (each level's,
// the tools'), fetched here the first time the folder is read. The package
// keeps the folder's files as empty stand-ins beside a marker ("packed")
// holding the pack's digest; the pack lies beside the page at the folder's
// path under the content root, as "<folder>.pack?v=<digest>". A pack is a
// header line naming its digest, then for each file its name and size on two
// lines and its bytes. A pack of another digest belongs to another build of
// the game and is refused.
#include "engine/assets/ContentFolder.hpp"

#include "engine/core/Log.hpp"

#include <charconv>
#include <chrono>
#include <emscripten/emscripten.h>
#include <emscripten/threading.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view kContentRoot = "/content/";
constexpr std::string_view kMarker = "packed";
constexpr std::string_view kHeader = "spritz-pack 1 ";
constexpr std::chrono::seconds kRetryPause{5};
constexpr std::chrono::seconds kPatience{300};

// Fetches URL synchronously into the calling thread's JavaScript, returning
// its size (-1 on failure); TakeFetched copies it out. A worker may wait for
// a request; the main thread may too, but only for text, so bytes come as
// characters there. (No === here: the preprocessor makes the body a string
// and splits it into "== =".)
// clang-format off (JavaScript)
EM_JS(int, FetchSynchronously, (const char* url), {
    var request = new XMLHttpRequest();
    request.open("GET", UTF8ToString(url), false);
    var binary = typeof WorkerGlobalScope != "undefined";
    if (binary) {
        request.responseType = "arraybuffer";
    } else {
        request.overrideMimeType("text/plain; charset=x-user-defined");
    }
    try {
        request.send(null);
    } catch (error) {
        return -1;
    }
    if (request.status != 200) {
        return -1;
    }
    var bytes;
    if (binary) {
        bytes = new Uint8Array(request.response);
    } else {
        var text = request.responseText;
        bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++) {
            bytes[i] = text.charCodeAt(i) & 0xff;
        }
    }
    Module.spritzFetched = bytes;
    return bytes.length;
});

EM_JS(void, TakeFetched, (unsigned char* into), {
    HEAPU8.set(Module.spritzFetched, into);
    Module.spritzFetched = null;
});
// clang-format on

std::optional<std::vector<unsigned char>> Fetch(const std::string& url) {
    const int size = FetchSynchronously(url.c_str());
    if (size < 0) {
        return std::nullopt;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    TakeFetched(bytes.data());
    return bytes;
}

// Reads one line of the pack at `at`, moving past it.
std::optional<std::string_view> Line(std::string_view pack, std::size_t& at) {
    const std::size_t end = pack.find('\n', at);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view line = pack.substr(at, end - at);
    at = end + 1;
    return line;
}

bool SafeName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..";
}

std::optional<std::string> ReadMarker(const std::filesystem::path& marker) {
    std::ifstream in(marker, std::ios::binary);
    std::string digest;
    if (!in || !std::getline(in, digest) || digest.empty()) {
        return std::nullopt;
    }
    return digest;
}

enum class Unpacked { Done, Damaged, OtherBuild };

// Writes the pack's files into `folder`.
Unpacked Unpack(std::string_view pack, std::string_view digest, const std::filesystem::path& folder) {
    std::size_t at = 0;
    const auto header = Line(pack, at);
    if (!header || !header->starts_with(kHeader)) {
        return Unpacked::Damaged;
    }
    if (header->substr(kHeader.size()) != digest) {
        return Unpacked::OtherBuild;
    }
    while (at < pack.size()) {
        const auto name = Line(pack, at);
        const auto sizeText = Line(pack, at);
        std::size_t size = 0;
        if (!name || !sizeText || !SafeName(*name) ||
            std::from_chars(sizeText->data(), sizeText->data() + sizeText->size(), size).ec != std::errc{} ||
            size > pack.size() - at) {
            return Unpacked::Damaged;
        }
        std::ofstream out(folder / std::string(*name), std::ios::binary | std::ios::trunc);
        out.write(pack.data() + at, static_cast<std::streamsize>(size));
        if (!out) {
            return Unpacked::Damaged;
        }
        at += size;
    }
    return Unpacked::Done;
}

} // namespace

bool FetchContentFolder(const std::filesystem::path& folder) {
    // Two levels of one folder may be read at once; the second waits for the first.
    static std::mutex fetching;
    const std::lock_guard lock(fetching);
    std::error_code error;
    const std::filesystem::path marker = folder / kMarker;
    if (!std::filesystem::exists(marker, error)) {
        return true; // in the package, or fetched already
    }
    const std::string path = folder.lexically_normal().generic_string();
    const std::optional<std::string> digest = ReadMarker(marker);
    if (!path.starts_with(kContentRoot) || !digest) {
        Log::Error("content: {} has no pack to fetch", path);
        return false;
    }
    const std::string url = path.substr(kContentRoot.size()) + ".pack?v=" + *digest;
    if (emscripten_is_main_runtime_thread()) {
        Log::Warning("content: {} is fetched on the main thread: nothing read it ahead", url);
    }
    auto pack = Fetch(url);
    // Offline, a worker reading ahead waits a while for the connection to
    // come back; the main thread cannot wait.
    for (auto waited = kRetryPause; !pack && !emscripten_is_main_runtime_thread() && waited <= kPatience;
         waited += kRetryPause) {
        if (waited == kRetryPause) {
            Log::Info("content: {} could not be downloaded; trying again for {} s", url, kPatience.count());
        }
        std::this_thread::sleep_for(kRetryPause);
        pack = Fetch(url);
    }
    if (!pack) {
        Log::Error("content: {} could not be downloaded", url);
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(pack->data()), pack->size());
    switch (Unpack(bytes, *digest, folder)) {
    case Unpacked::Done:
        break;
    case Unpacked::Damaged:
        Log::Error("content: {} is damaged", url);
        return false;
    case Unpacked::OtherBuild:
        Log::Error("content: {} belongs to another version of the game: reload the page", url);
        return false;
    }
    std::filesystem::remove(marker, error);
    return true;
}

bool FetchContentFile(const std::filesystem::path& file) {
    std::error_code error;
    // A stand-in is empty; a file of the package never is.
    if (!std::filesystem::exists(file.parent_path() / kMarker, error) ||
        std::filesystem::file_size(file, error) != 0) {
        return true;
    }
    return FetchContentFolder(file.parent_path());
}

void FetchContentFolderAhead(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::exists(folder / kMarker, error)) {
        std::thread([folder] { FetchContentFolder(folder); }).detach();
    }
}

} // namespace engine
