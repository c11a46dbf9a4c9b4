// Feeds any bytes to the remote-config parser and checks what the client
// relies on: a refused document says why and gives nothing; an accepted one
// holds only integers inside their key's range, and a key is either taken or
// named as rejected, never both.
#include "engine/sdk/RemoteConfigDocument.hpp"
#include "fuzz/FuzzInput.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using spritz::fuzz::AsText;
using spritz::fuzz::Check;

namespace {

const engine::ConfigRanges kRanges = {
    {"daily_collection_min_level", engine::ConfigDefault{8, 0, 100'000}},
    {"enable_hard_level", engine::ConfigDefault{0}},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view document = AsText(data, size);
    std::string error;
    const auto parsed = engine::ParseRemoteConfig(document, kRanges, error);
    if (!parsed) {
        Check(!error.empty());
        return 0;
    }
    Check(parsed->rejected.size() <= parsed->problems.size());
    for (const auto& [key, value] : parsed->values) {
        Check(!key.empty() && key.size() <= 100);
        Check(!parsed->rejected.contains(key));
        const auto range = kRanges.find(key);
        const engine::ConfigDefault limits = range == kRanges.end() ? engine::ConfigDefault{} : range->second;
        Check(value >= limits.min && value <= limits.max);
    }
    return 0;
}
