// Damaged content files (truncated, bytes flipped) are refused or read, never
// a crash; the sanitizer build runs these too.
#include "LevelFixture.hpp"
#include "engine/assets/GltfReader.hpp"
#include "game/level/LevelLoader.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

namespace spritz::test {
namespace {

std::vector<char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<char>& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each damaged copy of the file must load or be refused with at least one error.
void ExpectNoCrash(LevelFixture& fixture, const std::string& name, int rounds) {
    const std::filesystem::path file = fixture.folder.path() / name;
    const std::vector<char> original = ReadBytes(file);
    ASSERT_FALSE(original.empty());
    std::mt19937 random(7);
    for (int round = 0; round < rounds; ++round) {
        std::vector<char> damaged = original;
        if (round % 3 == 0) {
            damaged.resize(random() % damaged.size()); // cut short
        } else {
            for (int flips = 1 + static_cast<int>(random() % 8); flips > 0; --flips) {
                damaged[random() % damaged.size()] = static_cast<char>(random());
            }
        }
        WriteBytes(file, damaged);
        engine::AssetErrors errors;
        const bool loaded = LoadLevel(fixture.DescriptorPath(), errors).has_value();
        EXPECT_TRUE(loaded || !errors.empty()) << name << " round " << round;
    }
}

TEST(DamagedFiles, ModelsAreReadOrRefused) {
    LevelFixture fixture;
    ExpectNoCrash(fixture, "model.glb", 300);
}

TEST(DamagedFiles, TargetsAreReadOrRefused) {
    LevelFixture fixture;
    ExpectNoCrash(fixture, "plate_target.png", 200);
}

TEST(DamagedFiles, DescriptorsAreReadOrRefused) {
    LevelFixture fixture;
    ExpectNoCrash(fixture, "level.json", 300);
}

} // namespace
} // namespace spritz::test
