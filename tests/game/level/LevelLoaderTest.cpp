/*
 * Checks that a level descriptor and the files it names are loaded, or refused with errors that
 * tell the author where to look. Most tests start from LevelFixture, a valid level on disk, change
 * its JSON or its files, and run LoadLevel on the result. BrokenDescriptor does this for a table
 * of cases, filled by two instantiations that share one test body. Others cover texel counting,
 * bad JSON text, warnings for unknown fields, bonus levels and a write-and-parse round trip.
 */
#include "game/level/LevelLoader.hpp"

#include "LevelFixture.hpp"
#include "engine/core/Log.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace spritz::test {
namespace {

using nlohmann::json;

TEST(LevelLoader, LoadsAValidLevelWithItsDirtCount) {
    LevelFixture fixture;
    engine::AssetErrors errors;
    const std::optional<LoadedLevel> level = LoadLevel(fixture.DescriptorPath(), errors);
    ASSERT_TRUE(level) << (errors.empty() ? "" : errors.front().ToString());
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(level->surfaces.size(), 1u);
    // The target is 16 x 16 with its left 8 columns white, so 8 in each of 16 rows, 128 in all.
    EXPECT_EQ(level->surfaces[0].dirtCount, 16 * 8);
    EXPECT_EQ(level->dirtCount, 16 * 8);
    EXPECT_EQ(level->model.nodes[static_cast<std::size_t>(level->surfaces[0].node)].name, "Plate");
    ASSERT_EQ(level->finalNodes.size(), 1u);
    // Both entries name "Plate", so they must resolve to the same index into the model's nodes.
    EXPECT_EQ(level->finalNodes[0], level->surfaces[0].node);
    ASSERT_EQ(level->descriptor.keys.size(), 1u);
    EXPECT_FLOAT_EQ(level->descriptor.keys[0].position.y, 0.2f);
    // Values the descriptor leaves out take the level component's defaults.
    EXPECT_EQ(level->descriptor.brushSize, 20);
    EXPECT_FLOAT_EQ(level->descriptor.rotateSpeed, 30.0f);
}

TEST(LevelLoader, CountsOnlyTexelsWhoseColourIsFullWhite) {
    // 4 x 4 texels with the two left columns white: 8 dirt texels before the changes below.
    LevelImage target = HalfDirtTarget(4);
    target.At(0, 0)[2] = 254; // nearly white is not dirt
    target.At(3, 3)[3] = 0;   // alpha plays no part
    // This texel is in the clean half, so it adds one while (0, 0) takes one away: 8 - 1 + 1 is 8
    // again.
    target.At(3, 3)[0] = target.At(3, 3)[1] = target.At(3, 3)[2] = 255;
    EXPECT_EQ(CountDirtPixels(target), 8 - 1 + 1);
}

// One way to break the fixture's level, with what the loader must say about it. The damage may
// edit the JSON, the files in the level's folder, or both.
struct BrokenCase {
    const char* name;
    std::function<void(json&, const std::filesystem::path&)> damage;
    const char* field;   // expected in the error's field
    const char* message; // expected in the error's message
};

// gtest finds this by its argument type, so a failure shows the case's name and not the bytes of
// the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenDescriptor : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDescriptor, IsRefusedWithAnErrorNamingFileAndField) {
    LevelFixture fixture;
    // Working on JSON instead of the descriptor struct lets a case write wrong types, unknown
    // values and missing fields that the struct could not hold.
    json descriptor = json::parse(WriteLevelDescriptor(fixture.descriptor));
    // Runs after the fixture has written its files and before the descriptor is written again, so
    // both kinds of damage are in place when the level is loaded.
    GetParam().damage(descriptor, fixture.folder.path());
    WriteText(fixture.DescriptorPath(), descriptor.dump());
    engine::AssetErrors errors;
    EXPECT_FALSE(LoadLevel(fixture.DescriptorPath(), errors));
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const engine::AssetError& error : errors) {
        // Even when the model or an image is at fault, the error names the descriptor, and its
        // field tells which reference failed.
        EXPECT_EQ(error.file, fixture.DescriptorPath().string());
        // The field must match exactly and the message only in part. One matching error is enough,
        // since a single damage may cause further errors.
        found = found || (error.field == GetParam().field &&
                          error.message.find(GetParam().message) != std::string::npos);
    }
    EXPECT_TRUE(found) << "first error: " << errors.front().ToString();
}

void RemoveFile(const std::filesystem::path& file) {
    std::filesystem::remove(file);
}

// Each case starts from a fresh valid level. Three kinds of damage appear: files removed or
// overwritten, JSON values of a wrong type or range, and paths that lead out of the level folder.
// Expected fields use the path within the JSON, with list indexes counted from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDescriptor,
    ::testing::Values(
        BrokenCase{"missing_model_file", [](json&, const auto& dir) { RemoveFile(dir / "model.glb"); },
                   "model", "file not found"},
        BrokenCase{"missing_target_file",
                   [](json&, const auto& dir) { RemoveFile(dir / "plate_target.png"); }, "surfaces[0].target",
                   "file not found"},
        BrokenCase{"missing_texture_file",
                   [](json&, const auto& dir) { RemoveFile(dir / "plate_clean.png"); },
                   "surfaces[0].material.textures._MainTex", "file not found"},
        BrokenCase{"unknown_surface_node",
                   [](json& d, const auto&) {
                       // Both places get the new name, so the surface and the final object still
                       // agree and the name missing from the model is what is wrong.
                       d["surfaces"][0]["node"] = "Lid";
                       d["finalObjects"][0]["node"] = "Lid";
                   },
                   "surfaces[0].node", "no node \"Lid\""},
        BrokenCase{"unknown_final_node",
                   [](json& d, const auto&) {
                       // Here the surface keeps its good node. The final object gets a material of
                       // its own, which the fixture's entry lacks, so its node name is left as the
                       // problem.
                       d["finalObjects"][0] = {{"node", "Lid"}, {"material", json::object()}};
                   },
                   "finalObjects[0].node", "no node \"Lid\""},
        BrokenCase{"brush_size_of_wrong_type", [](json& d, const auto&) { d["brushSize"] = "large"; },
                   "brushSize", "whole number"},
        BrokenCase{"soft_edge_out_of_range", [](json& d, const auto&) { d["softEdge"] = 1.5; }, "softEdge",
                   "between 0 and 1"},
        BrokenCase{"colour_flag_of_wrong_type", [](json& d, const auto&) { d["isColorLevel"] = 1; },
                   "isColorLevel", "true or false"},
        BrokenCase{"no_surfaces", [](json& d, const auto&) { d["surfaces"] = json::array(); }, "surfaces",
                   "at least one"},
        BrokenCase{"surfaces_not_a_list", [](json& d, const auto&) { d["surfaces"] = "Plate"; }, "surfaces",
                   "must be a list"},
        BrokenCase{"target_escapes_folder",
                   [](json& d, const auto&) { d["surfaces"][0]["target"] = "../secret.png"; },
                   "surfaces[0].target", "inside the level folder"},
        BrokenCase{"absolute_model_path", [](json& d, const auto&) { d["model"] = "/etc/passwd"; }, "model",
                   "inside the level folder"},
        BrokenCase{"unknown_type", [](json& d, const auto&) { d["type"] = "sweep"; }, "type",
                   "\"clean\", \"paint\" or \"bonus\""},
        BrokenCase{"future_format", [](json& d, const auto&) { d["format"] = 7; }, "format", "not supported"},
        BrokenCase{"paint_without_colours", [](json& d, const auto&) { d["type"] = "paint"; }, "colorList",
                   "is missing"},
        BrokenCase{"colour_with_three_numbers_out_of_range",
                   [](json& d, const auto&) {
                       // A list of one colour whose second channel is 2.0, hence the index pair
                       // [0][1] in the expected field.
                       d["colorList"] = {{1.0, 2.0, 0.0}};
                   },
                   "colorList[0][1]", "between 0 and 1"},
        BrokenCase{"colour_level_without_water_colour",
                   [](json& d, const auto&) {
                       d["isColorLevel"] = true;
                       // The fixture's final object has no material of its own, so with the
                       // surface's colours gone no water colour is left. The error is reported on
                       // the final object's colour, not on the surface that was edited.
                       d["surfaces"][0]["material"].erase("colors");
                   },
                   "finalObjects[0].material.colors._Color", "water colour"},
        BrokenCase{"target_without_dirt",
                   [](json&, const auto& dir) {
                       // The image stays a readable PNG of 64 black texels, so the refusal comes
                       // from the dirt count and not from reading the file.
                       LevelImage clean = HalfDirtTarget(8);
                       std::fill(clean.pixels.begin(), clean.pixels.end(), std::uint8_t{0});
                       WriteLevelImage(dir / "plate_target.png", clean);
                   },
                   "surfaces[0].target", "no dirt texel"},
        BrokenCase{"target_not_a_png",
                   [](json&, const auto& dir) { WriteText(dir / "plate_target.png", "not an image"); },
                   "surfaces[0].target", "not a readable PNG"},
        BrokenCase{"model_not_gltf", [](json&, const auto& dir) { WriteText(dir / "model.glb", "glTF? no"); },
                   "model", "not a readable glTF"},
        BrokenCase{"key_without_position", [](json& d, const auto&) { d["keys"][0].erase("position"); },
                   "keys[0].position", "is missing"},
        BrokenCase{"bonus_without_picture", [](json& d, const auto&) { d["type"] = "bonus"; }, "bonus",
                   "needs a picture"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// Paint levels that could never be finished, and bonus pictures with no
// diamond or too many to place.
LevelImage BackgroundPicture(int side) {
    // Used only for an image of the right size; the loop below overwrites the colour of both
    // halves.
    LevelImage picture = HalfDirtTarget(side);
    // A texel is four bytes, so a side of 6 gives 36 texels and i runs from 0 to 140.
    for (std::size_t i = 0; i < picture.pixels.size(); i += 4) {
        std::copy(std::begin(kBonusBackground), std::end(kBonusBackground),
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return picture;
}

void MakeBonus(json& d, const std::filesystem::path& dir, const LevelImage& picture) {
    WriteLevelImage(dir / "picture.png", picture);
    // Replaces the whole descriptor, so the fixture's model, surfaces and keys are gone; format,
    // type and picture are all that a bonus level needs.
    d = {{"format", 1}, {"type", "bonus"}, {"bonus", {{"picture", "picture.png"}}}};
}

// A second set of cases for the same test body. Its prefix must differ from the first one, because
// gtest builds the test names from it.
INSTANTIATE_TEST_SUITE_P(
    PaintAndBonus, BrokenDescriptor,
    ::testing::Values(BrokenCase{"paint_with_a_brush_of_no_radius",
                                 [](json& d, const auto&) {
                                     d["type"] = "paint";
                                     // A valid colour keeps the missing colour list, which has its
                                     // own case above, from being the error.
                                     d["colorList"] = {{1.0, 0.0, 0.0}};
                                     // A clean level without this field gets a brush of 20, but a
                                     // paint level does not: it is left with a radius below 1 and
                                     // refused.
                                     d.erase("brushSize");
                                 },
                                 "brushSize", "at least 1 texel"},
                      BrokenCase{"bonus_picture_all_background",
                                 [](json& d, const auto& dir) { MakeBonus(d, dir, BackgroundPicture(6)); },
                                 "bonus.picture", "no diamond pixel"},
                      BrokenCase{"bonus_picture_too_large",
                                 [](json& d, const auto& dir) {
                                     // One texel over the limit: the message gives 48, so the
                                     // picture is 49 a side. Its white half would count as
                                     // diamonds, so the size is the only fault.
                                     MakeBonus(d, dir, HalfDirtTarget(kMaxBonusPictureSide + 1));
                                 },
                                 "bonus.picture", "at most 48 a side"}),
    [](const ::testing::TestParamInfo<BrokenCase>& param) { return std::string(param.param.name); });

// Cut short, or a number no double holds (which the JSON reader reports
// another way than bad syntax): refused with one error, never a crash.
TEST(LevelLoader, RefusesTextThatIsNotJson) {
    // The first text is cut off; the other two are well formed but hold numbers beyond a double's
    // range, one inside an object and one in a bare list.
    for (const char* text : {"{\"format\": 1, ", "{\"format\": 1, \"scale\": 1e400}", "[-1e999]"}) {
        LevelFixture fixture;
        WriteText(fixture.DescriptorPath(), text);
        engine::AssetErrors errors;
        EXPECT_FALSE(LoadLevel(fixture.DescriptorPath(), errors)) << text;
        // Exactly one error: once the text fails to parse, no missing fields are reported on top.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].message.find("not valid JSON"), std::string::npos) << text;
    }
}

TEST(LevelLoader, AMisspeltFieldIsNamedInAWarningAndTheLevelStillLoads) {
    LevelFixture fixture;
    json descriptor = json::parse(WriteLevelDescriptor(fixture.descriptor));
    // Two letters are swapped, so the value 30 belongs to no known field and must not reach the
    // brush size.
    descriptor["brushSzie"] = 30;
    WriteText(fixture.DescriptorPath(), descriptor.dump());
    std::vector<std::string> warnings;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    engine::AssetErrors errors;
    const std::optional<LoadedLevel> level = LoadLevel(fixture.DescriptorPath(), errors);
    // The sink refers to the local list and a failed ASSERT leaves the test at once, so it is
    // removed before the checks.
    engine::Log::RemoveSink(sink);
    ASSERT_TRUE(level);
    // Still 20 and not 30: the misspelt field is reported but its value is not used.
    EXPECT_EQ(level->descriptor.brushSize, 20);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"brushSzie\""), std::string::npos) << warnings[0];
}

TEST(LevelLoader, MissingDescriptorIsAnErrorNotACrash) {
    TempFolder folder;
    engine::AssetErrors errors;
    // The folder in the path does not exist either, not just the file.
    EXPECT_FALSE(LoadLevel(folder.path() / "nowhere" / "level.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "file not found");
}

TEST(LevelLoader, ReportsEveryBadFieldAtOnce) {
    LevelFixture fixture;
    json descriptor = json::parse(WriteLevelDescriptor(fixture.descriptor));
    // The right type but out of range, while the next field has the wrong type. Both must be
    // reported, so the loader may not stop at the first error.
    descriptor["brushSize"] = -3;
    descriptor["rotateSpeed"] = "fast";
    WriteText(fixture.DescriptorPath(), descriptor.dump());
    engine::AssetErrors errors;
    EXPECT_FALSE(LoadLevel(fixture.DescriptorPath(), errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].field, "brushSize");
    EXPECT_EQ(errors[1].field, "rotateSpeed");
}

TEST(LevelLoader, BonusLevelLoadsItsPicture) {
    TempFolder folder;
    // Half of the 6 x 6 picture is white, which differs from the background colour and so gives
    // the level diamonds to place.
    WriteLevelImage(folder.path() / "picture.png", HalfDirtTarget(6));
    WriteText(folder.path() / "level.json",
              R"({"format": 1, "type": "bonus", "bonus": {"picture": "picture.png"}})");
    engine::AssetErrors errors;
    const std::optional<LoadedLevel> level = LoadLevel(folder.path() / "level.json", errors);
    ASSERT_TRUE(level);
    ASSERT_TRUE(level->bonusPicture);
    EXPECT_EQ(level->bonusPicture->width, 6);
    // The descriptor leaves this field out, so the value shows what a bonus level gets by default:
    // everything must be finished.
    EXPECT_FLOAT_EQ(level->descriptor.percentToFinish, 1.0f);
}

TEST(LevelDescriptor, WritingAndParsingGiveTheSameValues) {
    LevelDescriptor level;
    level.name = "Vase";
    level.kind = LevelKind::Paint;
    level.model = "vase.glb";
    // Values such as 9 here and 45 for the rotate speed differ from the defaults of 20 and 30, so
    // a field lost in writing or parsing would not pass unnoticed.
    level.brushSize = 9;
    level.softEdge = 0.25f;
    level.percentToFinish = 0.95f;
    level.rotateSpeed = 45.0f;
    // The second colour has an alpha of 0.5, which shows below that the fourth channel survives
    // too.
    level.colorList = {{1.0f, 0.5f, 0.25f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f}};
    level.shiningTime = 2.0f;
    level.shineWidth = 0.5f;
    level.surfaces.push_back({"Body", "body_target.png", {}});
    level.surfaces[0].material.floats["_Glossiness"] = 0.75f;
    level.finalObjects.push_back({"Body", std::nullopt});
    level.diamonds.push_back({engine::Vec3(1, 2, 3), engine::Vec3(10, 20, 30), 0.5f});
    engine::AssetErrors errors;
    // Parsing works on text alone: "vase.json" serves only as a name, and neither the model nor
    // the target named above exists on disk.
    const std::optional<LevelDescriptor> parsed =
        ParseLevelDescriptor(WriteLevelDescriptor(level), "vase.json", errors);
    ASSERT_TRUE(parsed) << errors.front().ToString();
    EXPECT_EQ(parsed->kind, LevelKind::Paint);
    EXPECT_EQ(parsed->brushSize, 9);
    EXPECT_FLOAT_EQ(parsed->softEdge, 0.25f);
    EXPECT_FLOAT_EQ(parsed->percentToFinish, 0.95f);
    EXPECT_FLOAT_EQ(parsed->rotateSpeed, 45.0f);
    ASSERT_EQ(parsed->colorList.size(), 2u);
    EXPECT_FLOAT_EQ(parsed->colorList[1].w, 0.5f);
    EXPECT_FLOAT_EQ(parsed->shiningTime, 2.0f);
    EXPECT_FLOAT_EQ(parsed->shineWidth, 0.5f);
    EXPECT_FLOAT_EQ(parsed->surfaces[0].material.floats.at("_Glossiness"), 0.75f);
    ASSERT_EQ(parsed->diamonds.size(), 1u);
    // Checking the last of three different angles shows that the components are neither swapped
    // nor cut short.
    EXPECT_FLOAT_EQ(parsed->diamonds[0].rotation.z, 30.0f);
}

} // namespace
} // namespace spritz::test
