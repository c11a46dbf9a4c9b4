/*
 * Checks that content paths resolve only within their folder, first for paths as written and then
 * for symbolic links. Each test builds its own temporary folder, so no real content is involved.
 */
#include "engine/assets/ContentPath.hpp"

#include "tests/support/ContentFiles.hpp"
#include "tests/support/TempFolder.hpp"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using ::test_support::TempFolder;
using ::test_support::WriteText;

struct PathCase {
    const char* written;
    bool allowed;
};

class ContentPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ContentPath, StaysInsideTheContentFolder) {
    TempFolder folder;
    // Only the subfolder is created, not the files, so an allowed path need not name an existing
    // file.
    std::filesystem::create_directories(folder.path() / "textures");
    EXPECT_EQ(ResolveInside(folder.path(), GetParam().written).has_value(), GetParam().allowed)
        << GetParam().written;
}

// The path "textures/../../model.glb" goes down one level and up two, so it ends outside although
// it starts with a valid folder.
INSTANTIATE_TEST_SUITE_P(Cases, ContentPath,
                         ::testing::Values(PathCase{"model.glb", true}, PathCase{"textures/body.png", true},
                                           PathCase{"./textures/body.png", true},
                                           PathCase{"../model.glb", false},
                                           PathCase{"textures/../../model.glb", false},
                                           PathCase{"/etc/passwd", false}, PathCase{"", false}));

TEST(ContentPathLinks, ASymbolicLinkLeadingOutsideIsRefused) {
    TempFolder outside;
    const std::filesystem::path level = outside.path() / "level";
    std::filesystem::create_directories(level);
    WriteText(outside.path() / "secret.png", "x");
    std::filesystem::create_symlink(outside.path() / "secret.png", level / "target.png");
    EXPECT_FALSE(ResolveInside(level, "target.png"));
    // The link itself lies in the level folder, so comparing names would accept it; the check has
    // to follow it to its target.
    EXPECT_FALSE(IsInside(level, level / "target.png"));
    EXPECT_TRUE(IsInside(level, level / "fine.png"));
}

} // namespace
} // namespace engine::test
