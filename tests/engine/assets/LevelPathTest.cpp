/*
 * Checks that a path written in a level is accepted only if it stays inside the level's folder. A
 * table covers plain, dotted, climbing and absolute paths, and a separate test covers a link whose
 * own location is inside but whose target is not.
 */
#include "engine/assets/LevelPath.hpp"

#include "LevelFixture.hpp"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

struct PathCase {
    const char* written;
    bool allowed;
};

class LevelPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(LevelPath, StaysInsideTheLevelFolder) {
    TempFolder folder;
    // Only the directory is made and none of the named files, so the accepted cases also show that
    // a file need not exist to be resolved.
    std::filesystem::create_directories(folder.path() / "textures");
    EXPECT_EQ(ResolveInside(folder.path(), GetParam().written).has_value(), GetParam().allowed)
        << GetParam().written;
}

// Climbing is judged by where the path ends: "textures/../../model.glb" goes one down and two up,
// so it ends beside the level folder.
INSTANTIATE_TEST_SUITE_P(Cases, LevelPath,
                         ::testing::Values(PathCase{"model.glb", true}, PathCase{"textures/body.png", true},
                                           PathCase{"./textures/body.png", true},
                                           PathCase{"../model.glb", false},
                                           PathCase{"textures/../../model.glb", false},
                                           PathCase{"/etc/passwd", false}, PathCase{"", false}));

TEST(LevelPathLinks, ASymbolicLinkLeadingOutsideIsRefused) {
    TempFolder outside;
    // The level sits one step below the temporary folder, so a file next to it is outside the
    // level.
    const std::filesystem::path level = outside.path() / "level";
    std::filesystem::create_directories(level);
    WriteText(outside.path() / "secret.png", "x");
    std::filesystem::create_symlink(outside.path() / "secret.png", level / "target.png");
    EXPECT_FALSE(ResolveInside(level, "target.png"));
    EXPECT_FALSE(IsInside(level, level / "target.png"));
    // No such file exists, yet its place is inside.
    EXPECT_TRUE(IsInside(level, level / "fine.png"));
}

} // namespace
} // namespace engine::test
