// Feeds any bytes to the level descriptor parser (level.json: content a
// designer, a modder or a broken download hands the game) and checks what the
// loader relies on: a refused descriptor says why, an accepted one says
// nothing against itself, and writing an accepted descriptor back gives text
// that reads as the same descriptor (the level tools and the game agree).
#include "engine/assets/AssetError.hpp"
#include "engine/core/Log.hpp"
#include "fuzz/FuzzInput.hpp"
#include "game/level/LevelDescriptor.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

using spritz::fuzz::AsText;
using spritz::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    engine::AssetErrors errors;
    const auto parsed = spritz::ParseLevelDescriptor(AsText(data, size), "level.json", errors);
    if (!parsed) {
        Check(!errors.empty());
        return 0;
    }
    Check(errors.empty());
    const std::string written = spritz::WriteLevelDescriptor(*parsed);
    const auto again = spritz::ParseLevelDescriptor(written, "written.json", errors);
    Check(again.has_value() && errors.empty());
    Check(spritz::WriteLevelDescriptor(*again) == written);
    return 0;
}
